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
    """One call of a component: its function and the arguments it was given.

    `render(stream=True)` returns the component's own pieces, no more than generated
    modules may rely on: the plain generator of a component that is not async, the
    async generator of one that is."""

    def __init__(self, function, arguments):
        self.function = function
        self.arguments = arguments

    def render(self, stream=False):
        pieces = self.function(**self.arguments)
        if stream:
            return pieces
        if inspect.isasyncgen(pieces):
            return _join_async(pieces)
        return "".join(pieces)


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
