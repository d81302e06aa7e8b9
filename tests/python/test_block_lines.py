"""Lines that take no part in the block structure (comment lines, form feeds) and block
lines that lost their colon: each row renders with the test runtime or gives the exact
diagnostic."""

import pytest

from quarnhtml._native import transpile
from rendering import error_text, load, render, rendered

# A comment line takes no part in indentation: the lines around it are read as if it
# were not there.
COMMENT_RENDERS = [
    pytest.param(
        "x: bool\n---\nif x:\n    <p>a</p>\n# otherwise\nelse:\n    <p>b</p>\n",
        {"x": False},
        "<p>b</p>",
        id="column-0-comment-before-else",
    ),
    pytest.param(
        "x: bool\n---\nif x:\n    <p>a</p>\n\n# otherwise\n\nelse:\n    <p>b</p>\n",
        {"x": True},
        "<p>a</p>",
        id="comment-between-blank-lines-before-else",
    ),
    pytest.param(
        "a: bool\nb: bool\n---\nif a:\n    if b:\n        <p>ab</p>\n# inner\n    else:\n        <p>a</p>\n",
        {"a": True, "b": False},
        "<p>a</p>",
        id="else-after-comment-stays-with-the-inner-if",
    ),
    pytest.param(
        "xs: list\n---\nfor x in xs:\n        <p>{x}</p>\n    # between levels\n        <i>{x}</i>\n",
        {"xs": [1, 2]},
        "<p>1</p><i>1</i><p>2</p><i>2</i>",
        id="comment-between-two-indentation-levels",
    ),
    pytest.param(
        "xs: list\n---\nfor x in xs:\n        # deeper than the body\n    <p>{x}</p>\n",
        {"xs": [1]},
        "<p>1</p>",
        id="first-comment-fixes-no-column",
    ),
    pytest.param(
        "xs: list\n---\nfor x in xs:\n    <p>{x}</p>\n# after the loop\n<p>end</p>\n",
        {"xs": [1, 2]},
        "<p>1</p><p>2</p><p>end</p>",
        id="comment-left-of-a-dedent-is-outside",
    ),
    pytest.param(
        "x: bool\n---\nif x:\n    <p>a</p>\n# closing\nend\n<p>b</p>\n",
        {"x": True},
        "<p>a</p><p>b</p>",
        id="comment-before-end",
    ),
    pytest.param(
        "x: int\n---\nmatch x:\n# first\n    case 1:\n        <p>one</p>\n# second\n    case 2:\n        <p>two</p>\n"
        "# last\nend\n<p>after</p>\n",
        {"x": 2},
        "<p>two</p><p>after</p>",
        id="comments-around-match-arms",
    ),
    pytest.param(
        "n: int\n---\ntry:\n    <p>{1 // n}</p>\n# handled below\nexcept ZeroDivisionError:\n    <p>none</p>\n",
        {"n": 0},
        "<p>none</p>",
        id="comment-before-except",
    ),
]


@pytest.mark.parametrize(("source", "props", "expected"), COMMENT_RENDERS)
def test_a_comment_line_leaves_the_blocks_as_they_are(source, props, expected):
    assert render(source, **props) == expected


def test_a_commented_out_line_keeps_the_component_whole():
    source = "def Card() -> Component:\n    <p>a</p>\n# <p>old</p>\n    <p>b</p>\n"
    namespace, root = load(source)
    assert root is None
    assert render(source, "Card") == "<p>a</p><p>b</p>"
    assert "    # <p>old</p>\n    yield" in transpile(source)


def test_a_comment_line_in_a_component_does_not_bring_back_the_header():
    # Outside the header a prop-like line is text, also after a column-0 comment.
    source = "def Card() -> Component:\n    <p>a</p>\n# note\n    Total: {max(1,\n        2)}\n"
    assert render(source, "Card") == "<p>a</p>Total: 2"


@pytest.mark.parametrize(
    ("source", "line"),
    [
        pytest.param("if x:\n    <p>a</p>\n# otherwise\nelse:\n    <p>b</p>\n", "        # otherwise\n    else:", id="if-body"),
        pytest.param("match x:\n# first\n    case 1:\n        <p>1</p>\n", "        case 1:\n            # first\n", id="first-arm"),
    ],
)
def test_a_comment_is_written_at_the_indentation_of_its_body(source, line):
    code = transpile(source)
    assert line in code
    compile(code, "page.html", "exec")


def test_a_body_of_a_comment_left_of_it_is_missing():
    assert error_text("if x:\n# note\n<p>b</p>\n") == rendered(
        " file: <string>:3:1",
        "error: An indented block is required here.",
        "   |",
        " 3 | <p>b</p>",
        "   | ^^^",
    )


# A form feed at the start of a line counts for nothing in its indentation.
FORM_FEED_RENDERS = [
    pytest.param("xs: list\n---\nfor x in xs:\n    <p>{x}</p>\n\f\n    <i>{x}</i>\n", {"xs": [1, 2]}, id="form-feed-line-in-a-loop"),
    pytest.param("xs: list\n---\nfor x in xs:\n    <p>{x}</p>\n\f    <i>{x}</i>\n", {"xs": [1, 2]}, id="form-feed-before-a-body-line"),
    pytest.param("def Card() -> Component:\n    n = 1\n\f    m = 2\n    <p>{n + m}</p>\n<{Card} />\n", {}, id="form-feed-before-a-statement"),
    pytest.param("x: bool\n---\nif x:\n    <p>a</p>\n\felse:\n    <p>b</p>\n", {"x": False}, id="form-feed-before-else"),
    pytest.param(" \f \f<p>a</p>\n", {}, id="form-feeds-among-blanks"),
]


@pytest.mark.parametrize(("source", "props"), FORM_FEED_RENDERS)
def test_a_form_feed_renders_as_if_it_were_not_there(source, props):
    assert render(source, **props) == render(source.replace("\f", ""), **props)


def test_form_feeds_between_components_keep_a_module_of_components():
    source = "def A() -> Component:\n    <p>a</p>\n\f\n\f  \ndef B() -> Component:\n    <p>b</p>\n"
    namespace, root = load(source)
    assert root is None
    assert render(source, "A") + render(source, "B") == "<p>a</p><p>b</p>"


def missing_colon(location, line_number, line, column, width):
    return rendered(
        f" file: <string>:{location}",
        "error: This block line is missing its ':'.",
        "   |",
        f" {line_number} | {line}",
        "   | " + " " * column + "^" * width,
        "",
        " help: End the line with ':' to open the block, as in Python; to show the line as text, put it inside an element.",
    )


@pytest.mark.parametrize(
    ("source", "expected"),
    [
        pytest.param(
            'if admin\n    <a href="/admin">Admin</a>\n', missing_colon("1:1", 1, "if admin", 0, 8), id="if"
        ),
        pytest.param(
            "if a:\n    <p>a</p>\nelse\n    <p>b</p>\n", missing_colon("3:1", 3, "else", 0, 4), id="else"
        ),
        pytest.param(
            "<ul>\n  for x in xs\n    <li>{x}</li>\n</ul>\n", missing_colon("2:3", 2, "  for x in xs", 2, 11), id="for"
        ),
        pytest.param(
            "async for x in xs\n    <p>{x}</p>\n", missing_colon("1:1", 1, "async for x in xs", 0, 17), id="async-for"
        ),
        pytest.param("while n > 0\n    <p>n</p>\n", missing_colon("1:1", 1, "while n > 0", 0, 11), id="while"),
        pytest.param(
            "with open(p) as f\n    <p>x</p>\n", missing_colon("1:1", 1, "with open(p) as f", 0, 17), id="with"
        ),
        pytest.param(
            "match x\n    case 1:\n        <p>1</p>\n", missing_colon("1:1", 1, "match x", 0, 7), id="match"
        ),
        pytest.param(
            "try\n    <p>x</p>\nexcept E:\n    <p>y</p>\n", missing_colon("1:1", 1, "try", 0, 3), id="try"
        ),
        pytest.param(
            "try:\n    <p>x</p>\nfinally\n    <p>y</p>\n", missing_colon("3:1", 3, "finally", 0, 7), id="finally"
        ),
        pytest.param(
            "if admin  # admins only\n\n# the link\n    <a>x</a>\n",
            missing_colon("1:1", 1, "if admin  # admins only", 0, 23),
            id="past-blank-and-comment-lines",
        ),
    ],
)
def test_a_block_line_without_its_colon_is_an_error(source, expected):
    assert error_text(source) == expected


@pytest.mark.parametrize(
    ("source", "expected"),
    [
        pytest.param(
            "<p>\nif you want, call us\n    <b>now</b>\n</p>\n",
            "<p>\nif you want, call us\n    <b>now</b>\n</p>",
            id="prose-that-is-no-python",
        ),
        pytest.param(
            "<p>\nfor more info\n    <a>here</a>\n</p>\n", "<p>\nfor more info\n    <a>here</a>\n</p>", id="for-prose"
        ),
        pytest.param("if admin\n<p>x</p>\n", "if admin\n<p>x</p>", id="no-deeper-line"),
        pytest.param("<p>x</p>\nelse\n", "<p>x</p>\nelse", id="last-line"),
        pytest.param("try again\n    <p>x</p>\n", "try again\n    <p>x</p>", id="try-prose"),
    ],
)
def test_prose_that_begins_with_a_keyword_stays_text(source, expected):
    assert render(source) == expected
