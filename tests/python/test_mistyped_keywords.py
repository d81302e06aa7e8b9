"""A line that would be text but reads as a block line with a mistyped keyword, over a
deeper line, is reported: as text it would show everyone what the block guards. Prose
(capitalised, far from a keyword, with no deeper line, a ':' in a string) stays text."""

import pytest

from rendering import error_text, render, rendered

HELP = " help: Block lines use Python's keywords: if, elif, else, for, while, with, try, except, finally, match, case."


def mistyped(keyword, line_number, line):
    column = len(line) - len(line.lstrip())
    return rendered(
        f" file: <string>:{line_number}:{column + 1}",
        f"error: '{keyword}' is not a recognized block keyword.",
        "   |",
        f" {line_number} | {line}",
        "   | " + " " * column + "^" * (len(line) - column),
        "",
        HELP,
    )


IF_BODY = "ok: bool = True\n---\nif ok:\n  <p>a</p>\n"
BELOW = "\n  <p>b</p>\n"

MISTYPES = [
    pytest.param(IF_BODY + "els:" + BELOW, mistyped("els", 5, "els:"), id="els"),
    pytest.param(IF_BODY + "esle:" + BELOW, mistyped("esle", 5, "esle:"), id="swapped-letters"),
    pytest.param(IF_BODY + "elsif ok == 2:" + BELOW, mistyped("elsif", 5, "elsif ok == 2:"), id="elsif"),
    pytest.param(IF_BODY + "elseif ok == 2:" + BELOW, mistyped("elseif", 5, "elseif ok == 2:"), id="two-edits"),
    pytest.param(IF_BODY + "else if ok == 2:" + BELOW, mistyped("else if", 5, "else if ok == 2:"), id="else-if"),
    pytest.param("fro x in [1]:" + BELOW, mistyped("fro", 1, "fro x in [1]:"), id="fro"),
    pytest.param("iff ok:" + BELOW, mistyped("iff", 1, "iff ok:"), id="iff"),
    pytest.param("whiel ok:" + BELOW, mistyped("whiel", 1, "whiel ok:"), id="whiel"),
    pytest.param("try:\n  x = 1\nexept ValueError:" + BELOW, mistyped("exept", 3, "exept ValueError:"), id="exept"),
    pytest.param("iff ok:  # note" + BELOW, mistyped("iff", 1, "iff ok:  # note"), id="trailing-comment"),
    pytest.param("iff ok:\n\n  # note\n  <p>b</p>\n", mistyped("iff", 1, "iff ok:"), id="past-blank-and-comment-lines"),
    pytest.param(
        "<div>\n  fro x in [1]:\n    <p>{x}</p>\n</div>\n", mistyped("fro", 2, "  fro x in [1]:"), id="in-an-element"
    ),
    pytest.param(
        "def Card(*, ok: bool) -> Component:\n  iff ok:\n    <p>b</p>\n",
        mistyped("iff", 2, "  iff ok:"),
        id="in-a-component",
    ),
]


@pytest.mark.parametrize(("source", "text"), MISTYPES)
def test_a_mistyped_block_keyword_is_reported(source, text):
    assert error_text(source) == text


STAYS_TEXT = [
    pytest.param("Note:" + BELOW, "Note:\n  <p>b</p>", id="capitalised"),
    pytest.param("esle:\n<p>b</p>\n", "esle:\n<p>b</p>", id="no-deeper-line"),
    pytest.param("els:\n\n# note\n<p>b</p>\n", "els:<p>b</p>", id="no-deeper-line-past-a-comment"),
    pytest.param("iffy:" + BELOW, "iffy:\n  <p>b</p>", id="two-edits-from-a-short-keyword"),
    pytest.param("from:" + BELOW, "from:\n  <p>b</p>", id="a-python-keyword"),
    pytest.param('fro "a:' + BELOW, 'fro "a:\n  <p>b</p>', id="colon-in-a-string"),
    pytest.param("iff ok" + BELOW, "iff ok\n  <p>b</p>", id="no-colon"),
    pytest.param("fro-x:" + BELOW, "fro-x:\n  <p>b</p>", id="more-than-a-word"),
]


@pytest.mark.parametrize(("text", "html"), STAYS_TEXT)
def test_prose_stays_text(text, html):
    assert render("<p>a</p>\n" + text) == "<p>a</p>\n" + html
