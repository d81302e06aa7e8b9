"""A diagnostic on a long line shows the part around the marked columns, each cut
marked with `…`, and stays small however large the template is."""

import re

import pytest
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

from quarnhtml._native import transpile
from rendering import DIM, HELP, RED, RESET, TAG, colored_location, error_text, paint, rendered

UNCLOSED = "error: <div> is never closed."
UNCLOSED_HELP = ("", " help: Close with </div> or <div />")


def opened_here(indent, count=5):
    return "   | " + " " * indent + "^" * count + " opened here"


ROWS = [
    pytest.param(
        "a" * 155 + "<div>\n",
        rendered(
            " file: <string>:1:156",
            UNCLOSED,
            " 1 | " + "a" * 155 + "<div>",
            opened_here(155),
            *UNCLOSED_HELP,
        ),
        id="a line of 160 characters is shown whole",
    ),
    pytest.param(
        "a" * 200 + "<div>\n",
        rendered(
            " file: <string>:1:201",
            UNCLOSED,
            " 1 | …" + "a" * 60 + "<div>",
            opened_here(61),
            *UNCLOSED_HELP,
        ),
        id="cut on the left",
    ),
    pytest.param(
        "<div>" + "b" * 200 + "\n",
        rendered(
            " file: <string>:1:1",
            UNCLOSED,
            " 1 | <div>" + "b" * 60 + "…",
            opened_here(0),
            *UNCLOSED_HELP,
        ),
        id="cut on the right",
    ),
    pytest.param(
        "a" * 100 + "<div>" + "b" * 100,
        rendered(
            " file: <string>:1:101",
            UNCLOSED,
            "   |",
            " 1 | …" + "b" * 60,
            "   | " + " " * 61 + "^",
            " 1 | …" + "a" * 60 + "<div>" + "b" * 60 + "…",
            opened_here(61),
            *UNCLOSED_HELP,
        ),
        id="cut on both sides, and a caret just past the end of a cut line",
    ),
    pytest.param(
        "é€𝐀" * 40 + "<div>" + "ü" * 100 + "\n",
        rendered(
            " file: <string>:1:121",
            UNCLOSED,
            " 1 | …" + "é€𝐀" * 20 + "<div>" + "ü" * 60 + "…",
            opened_here(61),
            *UNCLOSED_HELP,
        ),
        id="characters of two, three and four bytes count one column each",
    ),
    pytest.param(
        "component Card:" + "x" * 300 + "\n",
        rendered(
            " file: <string>:1:1",
            "error: The `component` keyword is not valid Quarn syntax.",
            "   |",
            " 1 | component Card:" + "x" * 45 + "…",
            "   | " + "^" * 61,
            "",
            " help: Use `def Name(*, prop: Type) -> Component:`.",
        ),
        id="a mark longer than 60 columns is cut, one caret under its cut",
    ),
    pytest.param(
        '<a {0}="1" {0}="1"></a>\n'.format("x" * 300),
        rendered(
            " file: <string>:1:4",
            'error: "' + "x" * 99 + "…" + "x" * 69 + '" is set twice on this element.',
            "   |",
            ' 1 | …' + "x" * 55 + '="1" ' + "x" * 60 + "…",
            "   | " + " " * 61 + "^" * 61,
            ' 1 | <a ' + "x" * 60 + "…",
            "   |    " + "^" * 61 + " first use",
        ),
        id="a message that quotes a long name keeps both of its ends",
    ),
    pytest.param(
        "def F(a: int,\n"
        + "".join(f"      b{i:03}: int,\n" for i in range(200))
        + "      ) -> Component:\n  <p>x</p>\nend\n",
        rendered(
            " file: <string>:1:7",
            "error: Component props must be keyword-only.",
            "   |",
            " 1 | def F(a: int,",
            "   |       ^^^^^^",
            "",
            " help: Add `*,` before the first prop:",
            "       ",
            "         def F(*, a: int,",
            *(f"             b{i:03}: int," for i in range(60)),
            "       …",
        ),
        id="a help quoting a header of many lines shows the lines that fit in 1.5 KB",
    ),
]


@pytest.mark.parametrize(("source", "expected"), ROWS)
def test_long_line_excerpt(source, expected):
    assert error_text(source) == expected


def test_long_line_excerpt_in_color():
    source = "a" * 100 + "<div>" + "b" * 100 + "\n"
    ellipsis = f"{DIM}…{RESET}"
    assert error_text(source, color=True) == rendered(
        colored_location("<string>:1:101"),
        f"{RED}error:{RESET} {paint(TAG, '<div>')} is never closed.",
        f"{DIM} 1 |{RESET} {ellipsis}"
        + "a" * 60 + paint(TAG, "<div") + paint(TAG, ">") + "b" * 60 + ellipsis,
        f"{DIM}   |{RESET} " + " " * 61 + f"{DIM}^^^^^ opened here{RESET}",
        "",
        f" {HELP}help:{RESET} Close with {paint(TAG, '</div>')} or {paint(TAG, '<div />')}",
    )


@pytest.mark.parametrize("color", [False, True])
def test_a_long_file_name_keeps_both_ends_and_no_link(color):
    name = "pages/" + "n" * 300 + "/card.qh"
    text = error_text("<div>\n", filename=name, color=color)
    location = "pages/" + "n" * 94 + "…" + "n" * 92 + "/card.qh:1:1"
    file = f"{DIM}file:{RESET}" if color else "file:"
    assert text.splitlines()[1] == f" {file} {location}"


@pytest.mark.parametrize("ending", ["\r", "\r\n"])
def test_lines_of_any_length_end_at_any_line_ending(ending):
    lengths = [1, 63, 64, 65, 200, 5000, 70000, 140000, 3]
    source = "".join(chr(ord("a") + i) * length + "\n" for i, length in enumerate(lengths))
    module = transpile(source)
    compile(module, "<module>", "exec")
    assert transpile(source.replace("\n", ending)) == module


# Pieces that make errors of every kind, repeated so that lines grow long.
PIECES = [
    "<div>", "</div>", "<p>", "<{Card}>", "</{Card}>", "<{...s}>", "{...s}", "{...", "{x}",
    "{", "}", "<a b=1 b=1>", 'x="1"', "if x:", "else:", "end", "def F(*, s: int) -> Component:",
    "component ", "---", "  ", "\t", "\n", "\r", "\r\n", "é", "€", "𝐀", "'", '"', "(", ")",
]
TEMPLATE = st.lists(
    st.one_of(
        st.sampled_from(PIECES),
        st.text(max_size=4),
        st.tuples(st.sampled_from(PIECES), st.integers(1, 400)).map(lambda p: p[0] * p[1]),
    ),
    max_size=12,
).map("".join)
ESCAPE_SEQUENCE = re.compile("\x1b\\[[0-9;]*m|\x1b\\]8;;[^\x07]*\x07")
LIMIT = 4096


@settings(max_examples=300, deadline=None, suppress_health_check=[HealthCheck.too_slow])
@given(TEMPLATE, st.text(max_size=2000))
def test_a_diagnostic_stays_under_4_kb(source, filename):
    try:
        transpile(source, filename)
    except ValueError as error:
        assert len(str(error).encode()) < LIMIT
        # Colour adds its sequences to the same visible text.
        colored = error_text(source, filename=filename, color=True)
        assert len(ESCAPE_SEQUENCE.sub("", colored).encode()) < LIMIT
