"""Templates far larger than any written by hand: one huge line of Python is refused
with a diagnostic before tree-sitter reads it, and a long line of markup compiles to the
same page as the same markup spread over many lines."""

import pytest

from rendering import error_text, render

LIMIT = 1 << 20
TOO_LONG = "error: This Python line is too long: more than 1 MiB (1048576 bytes)."
TOO_LONG_HELP = (
    " help: Split it over several lines: inside brackets a statement goes on over line "
    "breaks, so a long list, dict or call can take one item a line."
)


def numbers_line(prefix, length, suffix=""):
    """`prefix`, then `1,` repeated and spaces, then `suffix`: exactly `length` bytes."""
    filler = length - len(prefix) - len(suffix)
    return prefix + "1," * (filler // 2) + " " * (filler % 2) + suffix


def diagnostic_lines(source):
    # The excerpt repeats the whole line: only the fixed lines are compared.
    lines = error_text(source).splitlines()
    return lines[1], lines[2], lines[-2]


@pytest.mark.parametrize(
    "before, indent, prefix, suffix",
    [
        # A statement that only a parse could tell from markup.
        ("", "", "x = [", "1]"),
        # A statement that opens a bracket it does not close on the line.
        ("<p>first</p>\n", "", "x = [", ""),
        # A block line, indented inside a component.
        ("def Page() -> Component:\n", "  ", "if x in [", "1]:"),
    ],
    ids=["parsed statement", "open statement", "block line"],
)
def test_a_python_line_over_the_limit_is_refused(before, indent, prefix, suffix):
    line = indent + numbers_line(prefix, LIMIT + 1, suffix)
    where = f" file: <string>:{before.count(chr(10)) + 1}:{len(indent) + 1}"
    assert diagnostic_lines(before + line + "\n") == (where, TOO_LONG, TOO_LONG_HELP)


def test_a_python_line_at_the_limit_compiles():
    line = numbers_line("x = [", LIMIT)
    page = render(line + "\n1]\n<p>{len(x)}</p>\n")
    assert page == f"<p>{line.count('1,') + 1}</p>"


@pytest.mark.parametrize(
    "head, unit",
    [("", "<b>a</b>"), ("main", '<div class="x"><span>(1)</span> <a href="/p">a = b</a></div>')],
    ids=["tags", "text and tags"],
)
def test_a_long_markup_line_is_not_held_to_the_limit(head, unit):
    line = head + unit * (LIMIT // len(unit) + 1)
    assert render(line + "\n") == line


# A line of many tokens is read in pieces; quotes, literal braces, blank text and a
# trailing comment across the pieces read as they do on a short line.
UNIT = '<i>{n}</i> {{x}} "<b>q</b>" {{ }}'


def test_a_line_of_many_tokens_reads_as_its_short_form():
    short = render("n: int\n---\n" + UNIT + " # note\n", n=1)
    long = render("n: int\n---\n" + UNIT * 300 + " # note\n", n=1)
    assert short == '<i>1</i> {x} "<b>q</b>" { }'
    assert long == short * 300
