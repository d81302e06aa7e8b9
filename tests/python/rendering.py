"""Helpers shared by the tests: transpile a template, run the module it gives against
the test runtime (tests/python/quarn.py, imported as `quarn`) and render a component,
or take the text of the error that a template raises; the body of a generated function;
the escape sequences of coloured diagnostics and the lines they make; templates nested to
a given depth."""

import asyncio
import inspect

import pytest

from quarnhtml._native import transpile, transpile_file


def run_module(code, filename="page.html"):
    """Compiles and runs a generated module; returns its namespace."""
    namespace = {"__name__": "generated"}
    exec(compile(code, filename, "exec"), namespace)
    return namespace


def load(source, filename="page.html"):
    """Transpiles `source`, runs the module and returns (namespace, root name)."""
    code, root = transpile_file(source, filename)
    return run_module(code, filename), root


def html_of(made):
    """The HTML that a made component renders, awaited where its body is async."""
    result = made.render()
    if inspect.isawaitable(result):
        result = asyncio.run(result)
    return result


def render(source, component=None, filename="page.html", **props):
    """Renders the root component (or the one named `component`) to its HTML."""
    namespace, root = load(source, filename)
    return html_of(namespace[component or root](**props))


def error_text(source, **options):
    """The message of the ValueError that transpiling `source` raises."""
    with pytest.raises(ValueError) as raised:
        transpile(source, **options)
    return str(raised.value)


def rendered(*lines):
    """The text of a rendered diagnostic: an empty line, the given lines, an empty line."""
    return "\n" + "".join(line + "\n" for line in lines) + "\n"


def body(source):
    """The lines of the first function in the module, after its signature, without the
    empty lines at the end; the module must compile."""
    code = transpile(source)
    compile(code, "page.py", "exec")
    lines = code.splitlines(keepends=True)
    start = next(
        i for i, line in enumerate(lines)
        if line.rstrip("\n").endswith(":") and line.startswith(("def ", "async def ", ")"))
    )
    return "".join(lines[start + 1:]).rstrip("\n") + "\n"


# A component that shows its one prop, for templates that call one.
SHOW = "def Show(*, t: object = None) -> Component:\n  <i>{t}</i>\nend\n"


def rendered_in(template, props):
    """Renders `template` after a header that declares each of `props` and the `Show`
    component, given `props`."""
    header = "".join(f"{name}: object = None\n" for name in props) + "---\n"
    return render(header + SHOW + template, **props)


# The escape sequences of coloured diagnostics, and the colours of the highlighters.
DIM = "\x1b[2m"
RED = "\x1b[1;31m"
HELP = "\x1b[1;38;5;73m"
RESET = "\x1b[0m"
STRING, NUMBER, BUILTIN, KEYWORD, TAG, ATTRIBUTE = 72, 73, 103, 173, 180, 250


def paint(colour, text):
    return f"\x1b[38;5;{colour}m{text}{RESET}"


def colored_location(location):
    return f" {DIM}file:{RESET} \x1b]8;;file://<string>\x07\x1b[4m{location}{RESET}\x1b]8;;\x07"


# The lines of a coloured diagnostic, piece by piece.
GUTTER = f"{DIM}   |{RESET}"


def error(message):
    return f"{RED}error:{RESET} {message}"


def source(number, line):
    return f"{DIM} {number} |{RESET} {line}"


def carets(indent, count):
    return f"{DIM}   |{RESET} {' ' * indent}{RED}{'^' * count}{RESET}"


def opened_here(count):
    return f"{DIM}   |{RESET} {DIM}{'^' * count} opened here{RESET}"


def help_text(first, *more):
    return ["", f" {HELP}help:{RESET} {first}", *(f"       {line}" for line in more)]


# Templates nested `depth` levels deep, one kind of nesting each.
def nested_elements(depth):
    return "<div>" * depth + "x" + "</div>" * depth


def nested_calls(depth):
    return "<{Card}>\n" * depth + "x\n" + "</{Card}>\n" * depth


def nested_slots(depth):
    return "<{...s}>\n" * depth + "x\n" + "</{...s}>\n" * depth


def nested_blocks(depth):
    # Each body must stand right of its opener, so the source grows with the square of
    # the depth; a few thousand levels are plenty past the limit.
    lines = [" " * level + "if a:\n" for level in range(depth)]
    return "".join(lines) + " " * depth + "x = 1\n"
