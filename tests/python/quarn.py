"""A small stand-in for the runtime module that generated code imports.

Only the names and call shapes that generated modules rely on, with the simplest
behaviour that lets a test render a page and compare its HTML.
"""

import html
import inspect


class Safe(str):
    """Text that is already markup and is not escaped again."""


def safe(value):
    return Safe(value)


def escape(value):
    if isinstance(value, Safe):
        return value
    return html.escape(str(value), quote=True)


def _attribute(name, value):
    if value is True:
        return " " + name
    if value is False or value is None:
        return ""
    return f' {name}="{escape(value)}"'


def render_attr(name, value):
    return _attribute(name, value)


def render_class(value):
    if isinstance(value, dict):
        value = [name for name, wanted in value.items() if wanted]
    if isinstance(value, (list, tuple)):
        value = " ".join(str(name) for name in value if name)
    return escape(value)


def render_style(value):
    if isinstance(value, dict):
        value = "; ".join(
            f"{name}: {setting}" for name, setting in value.items() if setting is not None
        )
    return escape(value)


def _prefixed(prefix, values):
    return "".join(_attribute(prefix + name, value) for name, value in (values or {}).items())


def render_data(values):
    return _prefixed("data-", values)


def render_aria(values):
    return _prefixed("aria-", values)


def spread_attrs(values):
    return _prefixed("", values)


class Component:
    """One call of a component: its function and the arguments it was given."""

    def __init__(self, function, arguments):
        self.function = function
        self.arguments = arguments

    def render(self, stream=False):
        pieces = self.function(**self.arguments)
        if inspect.isasyncgen(pieces):
            return pieces if stream else _join_async(pieces)
        if stream:
            return _Stream(pieces)
        return "".join(pieces)


class _Stream:
    """The pieces of a component that is not async: `yield from` takes them as they
    are, and an `async def` component takes them with `async for`."""

    def __init__(self, pieces):
        self.pieces = pieces

    def __iter__(self):
        return iter(self.pieces)

    async def __aiter__(self):
        for piece in self.pieces:
            yield piece


async def _join_async(pieces):
    return "".join([piece async for piece in pieces])


def component(function=None, *, subcomponents=()):
    def decorate(function):
        def call(**arguments):
            return Component(function, arguments)

        call.__name__ = function.__name__
        call.__wrapped__ = function
        call.subcomponents = list(subcomponents)
        return call

    if function is None:
        return decorate
    return decorate(function)


def subcomponent(made):
    made.is_subcomponent = True
    return made
