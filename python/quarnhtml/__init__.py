"""Quarn template compiler: turns template source text into Python module text."""

import importlib.metadata

from quarnhtml._native import transpile, transpile_file

# The installed distribution's version: pyproject.toml is its one source.
__version__: str = importlib.metadata.version(__name__)

__all__ = ["transpile", "transpile_file"]
