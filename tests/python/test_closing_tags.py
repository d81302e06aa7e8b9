"""Closing tags: each closes the innermost open element, component call or slot block of
the body it stands in, and any other is reported at itself, with the tag it met open (a
block's body and an assignment's markup stand apart from the tags around them)."""

import pytest

from rendering import error_text, render, rendered


def excerpt(line_number, line, column, width, label=""):
    carets = "   | " + " " * column + "^" * width + (f" {label}" if label else "")
    return [f" {line_number} | {line}", carets]


def mismatched(closing, opening, close_at, open_at):
    """`close_at` and `open_at`: (line number, line, column, width) of each tag."""
    line_number, _, column, _ = open_at
    return rendered(
        f" file: <string>:{line_number}:{column + 1}",
        f"error: `{closing}` does not close the open `{opening}`.",
        "   |",
        *excerpt(*close_at),
        *excerpt(*open_at, label="opened here"),
        "",
        f" help: Close `{opening}` first, or remove this closing tag.",
    )


def unopened(closing, opening, line_number, line, column):
    return rendered(
        f" file: <string>:{line_number}:{column + 1}",
        f"error: `{closing}` closes nothing: no `{opening}` is open.",
        "   |",
        *excerpt(line_number, line, column, len(closing)),
        "",
        " help: Remove this closing tag, or open the element before it.",
    )


def on_one_line(line, closing, opening, line_number=1):
    """Both tags on one line, each the first of its text there."""
    close_at = (line_number, line, line.index(closing), len(closing))
    open_at = (line_number, line, line.index(opening.rstrip(">")), len(opening))
    return mismatched(closing, opening, close_at, open_at)


CARD = "def Card() -> Component:\n  <b>{...}</b>\nend\n"
FOOTER = "def C() -> Component:\n  <p><{...}>x</{...footer}></p>\nend\n"

DIAGNOSTICS = [
    pytest.param("<span>x</div>\n", on_one_line("<span>x</div>", "</div>", "<span>"), id="typo"),
    pytest.param(
        "<div>a</span>b</div>\n", on_one_line("<div>a</span>b</div>", "</span>", "<div>"), id="inside-an-element"
    ),
    pytest.param(
        "<div>\n  <span>x\n</div>\n",
        mismatched("</div>", "<span>", (3, "</div>", 0, 6), (2, "  <span>x", 2, 6)),
        id="opened-on-an-earlier-line",
    ),
    pytest.param(
        CARD + "<{Card}>x</{Crad}>\n",
        on_one_line("<{Card}>x</{Crad}>", "</{Crad}>", "<{Card}>", 4),
        id="component-typo",
    ),
    pytest.param(
        CARD + "<{Card}><b>x</{Card}>\n",
        on_one_line("<{Card}><b>x</{Card}>", "</{Card}>", "<b>", 4),
        id="call-closed-around-an-open-element",
    ),
    pytest.param(
        "def C() -> Component:\n  <{...s}>a</{...t}>\nend\n",
        on_one_line("  <{...s}>a</{...t}>", "</{...t}>", "<{...s}>", 2),
        id="slot-block",
    ),
    # `<{...}>` that no `</{...}>` closes stays a placeholder, `{...}` is one anyway.
    pytest.param(
        FOOTER, on_one_line("  <p><{...}>x</{...footer}></p>", "</{...footer}>", "<p>", 2),
        id="named-closer-closes-no-default-slot",
    ),
    pytest.param(
        "def C() -> Component:\n  <p>{...}tail</{...}></p>\nend\n",
        on_one_line("  <p>{...}tail</{...}></p>", "</{...}>", "<p>", 2),
        id="braces-placeholder-is-no-block",
    ),
    # Names compare whole and exactly.
    pytest.param("<o:p>a</o>b</o:p>\n", on_one_line("<o:p>a</o>b</o:p>", "</o>", "<o:p>"), id="closes-by-whole-name"),
    pytest.param("<p>a</P>\n", on_one_line("<p>a</P>", "</P>", "<p>"), id="letter-case"),
    pytest.param("<p></i></p>\n", on_one_line("<p></i></p>", "</i>", "<p>"), id="stray-inside-an-element"),
    pytest.param(
        "w = <p class='a'><b>x</p>\n",
        on_one_line("w = <p class='a'><b>x</p>", "</p>", "<b>"),
        id="in-an-assignment",
    ),
    pytest.param("</div>\n", unopened("</div>", "<div>", 1, "</div>", 0), id="nothing-open"),
    pytest.param("<p>x</p></p>\n", unopened("</p>", "<p>", 1, "<p>x</p></p>", 8), id="closed-twice"),
    pytest.param("</{Card}>\n", unopened("</{Card}>", "<{Card}>", 1, "</{Card}>", 0), id="component-closer"),
    pytest.param(
        "def C() -> Component:\n  x</{...s}>\nend\n",
        unopened("</{...s}>", "<{...s}>", 2, "  x</{...s}>", 3),
        id="slot-closer",
    ),
    pytest.param("w = </i>\n", unopened("</i>", "<i>", 1, "w = </i>", 4), id="alone-in-an-assignment"),
    pytest.param(
        "<p>\n  w = </p>\n</p>\n",
        unopened("</p>", "<p>", 2, "  w = </p>", 6),
        id="an-assignment-stands-apart",
    ),
    pytest.param(
        "<ul>\n  for x in xs:\n    <li>{x}</li>\n    </ul>\n",
        unopened("</ul>", "<ul>", 4, "    </ul>", 4),
        id="a-block-body-stands-apart",
    ),
]


@pytest.mark.parametrize(("source", "text"), DIAGNOSTICS)
def test_a_closing_tag_that_closes_no_open_tag_is_reported(source, text):
    assert error_text(source) == text


@pytest.mark.parametrize(
    ("source", "html"),
    [
        pytest.param(
            "<ul>\n  for x in [1, 2]:\n    <li>{x}</li>\n  </ul>\n", "<ul><li>1</li><li>2</li></ul>",
            id="at-the-column-of-a-block-it-ends-the-body",
        ),
        pytest.param(
            CARD + "<{Card}><i>x</i></{Card}>\n<p>{...}</p>\n", "<b><i>x</i></b><p></p>", id="each-closes-its-own"
        ),
    ],
)
def test_a_closing_tag_closes_the_innermost_open_tag(source, html):
    assert render(source) == html
