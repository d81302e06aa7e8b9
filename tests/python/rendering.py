"""Helpers shared by the tests: transpile a template, run the module it gives against
the test runtime (tests/python/quarn.py, imported as `quarn`) and render a component,
or take the text of the error that a template raises."""

import asyncio
import inspect

import pytest

from quarnhtml._native import transpile, transpile_file


def load(source, filename="page.html"):
    """Transpiles `source`, runs the module and returns (namespace, root name)."""
    code, root = transpile_file(source, filename)
    namespace = {"__name__": "generated"}
    exec(compile(code, filename, "exec"), namespace)
    return namespace, root


def render(source, component=None, filename="page.html", **props):
    """Renders the root component (or the one named `component`) to its HTML."""
    namespace, root = load(source, filename)
    made = namespace[component or root](**props)
    result = made.render()
    if inspect.isawaitable(result):
        result = asyncio.run(result)
    return result


def error_text(source, **options):
    """The message of the ValueError that transpiling `source` raises."""
    with pytest.raises(ValueError) as raised:
        transpile(source, **options)
    return str(raised.value)


def rendered(*lines):
    """The text of a rendered diagnostic: an empty line, the given lines, an empty line."""
    return "\n" + "".join(line + "\n" for line in lines) + "\n"
