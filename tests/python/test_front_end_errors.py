import threading

import pytest

from quarnhtml._native import transpile
from rendering import (
    DIM, HELP, RED, RESET, colored_location, error_text, nested_blocks, nested_calls,
    nested_elements, nested_slots, rendered,
)

LIMIT = 95
TOO_DEEP = (
    "error: Nesting is too deep: more than 95 levels of elements, components, slots and blocks."
)
TOO_DEEP_HELP = (
    " help: Split the template into components: move the inner part into a component of its "
    "own and call it here."
)


PLAIN = [
    # The tokenizer's errors come through unchanged.
    (
        "component Card:\n",
        rendered(
            " file: <string>:1:1",
            "error: The `component` keyword is not valid Quarn syntax.",
            "   |",
            " 1 | component Card:",
            "   | ^^^^^^^^^^^^^^^",
            "",
            " help: Use `def Name(*, prop: Type) -> Component:`.",
        ),
    ),
    (
        '<p>x</p>\n<div class="a"\n',
        rendered(
            " file: <string>:2:1",
            "error: Unclosed opening tag.",
            "   |",
            ' 2 | <div class="a"',
            "   | ^^^^^^^^^^^^^^",
            "",
            " help: Close the opening tag with '>'.",
        ),
    ),
    # A tokenizer error further down wins over a tree error above it.
    (
        "<p><div>x</div></p>\n<div class=\"a\"\n",
        rendered(
            " file: <string>:2:1",
            "error: Unclosed opening tag.",
            "   |",
            ' 2 | <div class="a"',
            "   | ^^^^^^^^^^^^^^",
            "",
            " help: Close the opening tag with '>'.",
        ),
    ),
    (
        "if a:\n<p>x</p>\nx = <b>{y</b>\n",
        rendered(
            " file: <string>:3:8",
            "error: This interpolation is never closed.",
            "   |",
            " 3 | x = <b>{y</b>",
            "   |        ^",
            "",
            " help: Close it with `}`, or write `{{` for a literal brace.",
        ),
    ),
    (
        "<div\n  if active:\n>x</div>",
        rendered(
            " file: <string>:2:3",
            "error: Python statements cannot appear inside an opening tag.",
            "   |",
            " 2 |   if active:",
            "   |   ^^^^^^^^^^",
            "",
            ' help: <div class={"active" if active else None}>',
        ),
    ),
    # Unclosed tags point at the end of the input, located at the opening tag. With a
    # final line feed the end of the input has no line of its own.
    (
        "<section>\n  <p>x</p>\n",
        rendered(
            " file: <string>:1:1",
            "error: <section> is never closed.",
            " 1 | <section>",
            "   | ^^^^^^^^^ opened here",
            "",
            " help: Close with </section> or <section />",
        ),
    ),
    (
        "<ul>\n  <li>x</LI>",
        rendered(
            " file: <string>:2:3",
            "error: `</LI>` does not close the open `<li>`.",
            "   |",
            " 2 |   <li>x</LI>",
            "   |        ^^^^^",
            " 2 |   <li>x</LI>",
            "   |   ^^^^ opened here",
            "",
            " help: Close `<li>` first, or remove this closing tag.",
        ),
    ),
    (
        "<{Card}>\n  x",
        rendered(
            " file: <string>:1:1",
            "error: <{Card}> is never closed.",
            "   |",
            " 2 |   x",
            "   |    ^",
            " 1 | <{Card}>",
            "   | ^^^^^^^^ opened here",
            "",
            " help: Close with </{Card}> or <{Card} />",
        ),
    ),
    (
        "<{...title}>\n  x\n",
        rendered(
            " file: <string>:1:1",
            "error: <{...title}> is never closed.",
            " 1 | <{...title}>",
            "   | ^^^^^^^^^^^^ opened here",
            "",
            " help: Close with </{...title}>",
        ),
    ),
    # Blocks and indentation.
    (
        "<p>x</p>\nelif a:\n  <p>y</p>\n",
        rendered(
            " file: <string>:2:1",
            "error: This branch does not match an open block.",
            "   |",
            " 2 | elif a:",
            "   | ^^^^^^^",
        ),
    ),
    (
        "for x in xs:\n  <p>{x}</p>\nelse:\n  <p>none</p>\n",
        rendered(
            " file: <string>:3:1",
            "error: This branch does not match an open block.",
            "   |",
            " 3 | else:",
            "   | ^^^^^",
        ),
    ),
    (
        "<div>\n  end\n</div>",
        rendered(
            " file: <string>:2:3",
            "error: This `end` does not match an open block.",
            "   |",
            " 2 |   end",
            "   |   ^^^",
        ),
    ),
    (
        "if a:\n  <p>x</p>\n    end\n",
        rendered(
            " file: <string>:3:5",
            "error: `end` must align with the block opener.",
            "   |",
            " 3 |     end",
            "   |     ^^^",
            "",
            " help: Indent `end` by 0 spaces.",
        ),
    ),
    (
        "<div>\n  if a:\n    <p>x</p>\n     end\n</div>",
        rendered(
            " file: <string>:4:6",
            "error: `end` must align with the block opener.",
            "   |",
            " 4 |      end",
            "   |      ^^^",
            "",
            " help: Indent `end` by 2 spaces.",
        ),
    ),
    (
        "if a:\n<p>x</p>\n",
        rendered(
            " file: <string>:2:1",
            "error: An indented block is required here.",
            "   |",
            " 2 | <p>x</p>",
            "   | ^^^",
        ),
    ),
    (
        "if a:\n",
        rendered(
            " file: <string>:2:1",
            "error: An indented block is required here.",
        ),
    ),
    (
        "if a:",
        rendered(
            " file: <string>:1:6",
            "error: An indented block is required here.",
            "   |",
            " 1 | if a:",
            "   |      ^",
        ),
    ),
    (
        "if a:\n---\n",
        rendered(
            " file: <string>:2:1",
            "error: An indented block is required here.",
            "   |",
            " 2 | ---",
            "   | ^^^",
        ),
    ),
    (
        "if a:\n    <p>x</p>\n  <p>y</p>\n",
        rendered(
            " file: <string>:3:3",
            "error: This line does not match an active indentation level.",
            "   |",
            " 3 |   <p>y</p>",
            "   |   ^^^",
        ),
    ),
    (
        "for x in(items):\n  <p>{x}</p>\n",
        rendered(
            " file: <string>:1:1",
            "error: This doesn't look like a valid for loop.",
            "   |",
            " 1 | for x in(items):",
            "   | ^^^^^^^^^^^^^^^^",
            "",
            " help: Syntax: for x in items:",
        ),
    ),
    (
        "async for item:\n  <p>{item}</p>\n",
        rendered(
            " file: <string>:1:1",
            "error: This doesn't look like a valid async for loop.",
            "   |",
            " 1 | async for item:",
            "   | ^^^^^^^^^^^^^^^",
            "",
            " help: Syntax: async for x in items:",
        ),
    ),
    # Header declarations.
    (
        "title: str\n*args: int\n---\n<p>{title}</p>",
        rendered(
            " file: <string>:2:1",
            "error: Quarn components don't support *args.",
            "   |",
            " 2 | *args: int",
            "   | ^^^^^^^^^^",
            "",
            " help: Quarn components use keyword-only arguments, so *args (which captures "
            "positional arguments) doesn't make sense. If you want to accept extra keyword "
            "arguments, use **kwargs instead.",
        ),
    ),
    # Nesting deeper than the limit fails at the opener that passes it.
    (
        "<div>\n" * LIMIT + "  <p>x</p>\n",
        rendered(
            f" file: <string>:{LIMIT + 1}:3",
            TOO_DEEP,
            "   |",
            f"{LIMIT + 1} |   <p>x</p>",
            "   |   ^^^",
            "",
            TOO_DEEP_HELP,
        ),
    ),
]


@pytest.mark.parametrize(("source", "expected"), PLAIN)
def test_front_end_error_text(source, expected):
    assert error_text(source) == expected


def test_display_name_locates_the_error():
    assert error_text("<div>", filename="pages/card.html").startswith(
        "\n file: pages/card.html:1:1\nerror: <div> is never closed.\n"
    )


# The frame of coloured diagnostics, on rows whose excerpts and messages hold nothing a
# highlighter would colour; test_highlight.py shows the highlighting itself.
COLORED = [
    (
        "if a:\n    x = b\n  y = c\n",
        rendered(
            colored_location("<string>:3:3"),
            f"{RED}error:{RESET} This line does not match an active indentation level.",
            f"{DIM}   |{RESET}",
            f"{DIM} 3 |{RESET}   y = c",
            f"{DIM}   |{RESET}   {RED}^^^^^{RESET}",
        ),
    ),
    (
        "if a:\n",
        rendered(
            colored_location("<string>:2:1"),
            f"{RED}error:{RESET} An indented block is required here.",
        ),
    ),
    (
        "*args: int\n",
        rendered(
            colored_location("<string>:1:1"),
            f"{RED}error:{RESET} Quarn components don't support *args.",
            f"{DIM}   |{RESET}",
            f"{DIM} 1 |{RESET} *args: int",
            f"{DIM}   |{RESET} {RED}^^^^^^^^^^{RESET}",
            "",
            f" {HELP}help:{RESET} Quarn components use keyword-only arguments, so *args (which "
            "captures positional arguments) doesn't make sense. If you want to accept extra "
            "keyword arguments, use **kwargs instead.",
        ),
    ),
]


@pytest.mark.parametrize(("source", "expected"), COLORED)
def test_front_end_error_text_in_color(source, expected):
    assert error_text(source, color=True) == expected


def nested_mix(depth):
    # Per block: a component call, a slot block and elements, each one level deeper.
    lines = []
    level = 0
    column = 0
    while level < depth:
        lines.append(" " * column + "if a:\n")
        column += 1
        lines.append(" " * column + "<{Card}>\n")
        lines.append(" " * column + "<{...s}>\n")
        lines.append(" " * column + "<div><span>" * 48 + "\n")
        level += 100
    return "".join(lines)


TOO_DEEP_SOURCES = {
    "elements": nested_elements(100_000),
    "components": nested_calls(100_000),
    "slots": nested_slots(100_000),
    "blocks": nested_blocks(2_000),
    "mix": nested_mix(100_000),
}

AT_LIMIT_SOURCES = {
    "elements": nested_elements(LIMIT),
    "components": nested_calls(LIMIT),
    "slots": nested_slots(LIMIT),
    "blocks": nested_blocks(LIMIT),
}


def message_line(source):
    return error_text(source).splitlines()[2]


@pytest.mark.parametrize("name", TOO_DEEP_SOURCES)
def test_deep_nesting_is_an_error(name):
    assert message_line(TOO_DEEP_SOURCES[name]) == TOO_DEEP


def run_on_small_stack(function):
    """Runs `function` on a thread with a small native stack; returns what it returned or
    the exception it raised."""
    outcome = {}

    def target():
        try:
            outcome["value"] = function()
        except BaseException as error:  # noqa: BLE001 - handed back to the test
            outcome["value"] = error

    previous = threading.stack_size(512 * 1024)
    try:
        thread = threading.Thread(target=target)
        thread.start()
    finally:
        threading.stack_size(previous)
    thread.join()
    return outcome["value"]


@pytest.mark.parametrize("name", TOO_DEEP_SOURCES)
def test_deep_nesting_is_an_error_on_a_small_stack(name):
    outcome = run_on_small_stack(lambda: message_line(TOO_DEEP_SOURCES[name]))
    assert outcome == TOO_DEEP


@pytest.mark.parametrize("name", AT_LIMIT_SOURCES)
def test_nesting_at_the_limit_compiles_on_a_small_stack(name):
    outcome = run_on_small_stack(lambda: transpile(AT_LIMIT_SOURCES[name]))
    assert isinstance(outcome, str)


MALFORMED = [
    "<",
    "<div",
    '<div class="',
    "<div {",
    "<div {**",
    "<{",
    "<{Card",
    "<{Card}",
    "<{...",
    "<{...s}",
    "</",
    "</{",
    "{",
    "{x",
    "}",
    "{{",
    "}}",
    "{'",
    "<p>{x</p>",
    '<p title="{x}>',
    "<p>\x00</p>\x00",
    "\x00",
    "\r",
    "a\rb\r<p>\rc</p>\r",
    "if a:\r    <p>x</p>\r",
    "\r\n\r\n<p>x</p>\r\n",
    "\ufeff<p>x</p>",
    "\u00e9\u65e5\u672c <p>{\u540d\u524d}</p> \U0001f600",
    "<\u00e9l\u00e9ment>x</\u00e9l\u00e9ment>",
    "\u3000if a:\n\u3000\u3000x",
    "\t\tif a:\n\t\t\tx\n\t end",
    "end",
    "else:",
    "case 1:",
    "except:",
    "match x:",
    "match x:\n  case 1:",
    "try:",
    "raw:\n  <p>",
    "<style>",
    "<script>\n  x",
    '"""',
    "'''\nx",
    "x = <p>",
    "---",
    "@",
    "#",
    "def f(",
    "class",
    "<{**x}>",
    "<{...}>",
    "</{...}>",
    "<p {...s}>x</p>",
    "(" * 1000,
    "{" * 1000,
    "<" * 1000,
    "</p>" * 1000,
    "\n" * 1000,
    " " * 1000,
    "<br>" * 1000,
]


@pytest.mark.parametrize("source", MALFORMED)
def test_malformed_input_returns_or_raises_value_error(source):
    try:
        result = transpile(source)
    except ValueError as error:
        assert str(error).startswith("\n file: <string>:")
    else:
        assert isinstance(result, str)
