"""Quarn template compiler: turns template source text into Python module text."""

from quarnhtml._native import transpile, transpile_file

__all__ = ["transpile", "transpile_file"]
