"""Attribute names as HTML reads them: every character but blanks, quotes, '<', '>', '/',
'=', braces and control characters, so `#default`, `[hidden]`, `(click)` and `*ngIf` stay
whole, in markup and as a call's props. A field right after a tag's name is refused."""

import pytest

from rendering import error_text, render, rendered

TAG = "def Tag(**attrs) -> Component:\n  <b {**attrs}>x</b>\nend\n"
V = 'v: str = "<"\n---\n'

RENDERS = [
    pytest.param("<template #default>x</template>\n", "<template #default>x</template>", id="hash"),
    pytest.param(
        '<input [hidden]="off" (click)="go()" />\n', '<input [hidden]="off" (click)="go()">', id="brackets"
    ),
    pytest.param('<li *ngFor="let x of xs">a</li>\n', '<li *ngFor="let x of xs">a</li>', id="star"),
    pytest.param("<p 1x .y>z</p>\n", "<p 1x .y>z</p>", id="digit-and-dot-first"),
    pytest.param('<p a\\b="c" d\\e>x</p>\n', '<p a\\b="c" d\\e>x</p>', id="backslash"),
    pytest.param(
        V + '<p a\\b="c" d\\e #x="{v}">{v}</p>\n', '<p a\\b="c" d\\e #x="&lt;">&lt;</p>', id="backslash-in-an-fstring"
    ),
    # The vocabulary compares whole names: `[class]` is no class, `[hidden]` no boolean.
    pytest.param(
        V + "<p [class]={v} [hidden]={v}>x</p>\n", '<p [class]="&lt;" [hidden]="&lt;">x</p>', id="whole-names"
    ),
    pytest.param(
        TAG + '<{Tag} #slot="a" (x)={1} [y] @z="{2}" />\n', '<b #slot="a" (x)="1" [y] @z="2">x</b>', id="call-props"
    ),
]


@pytest.mark.parametrize(("source", "html"), RENDERS)
def test_names_stay_whole(source, html):
    assert render(source) == html


def diagnostic(location, message, line, column, width, help_text):
    return rendered(
        f" file: <string>:1:{location}",
        f"error: {message}",
        "   |",
        f" 1 | {line}",
        "   | " + " " * column + "^" * width,
        "",
        f" help: {help_text}",
    )


TAG_NAME_HELP = (
    "Write the tag name whole and choose between elements with `if` or `match`; a shorthand "
    "attribute needs a blank before its brace."
)


def field_in_tag_name(line, column, width):
    return diagnostic(column + 1, "A tag name can't hold an interpolation.", line, column, width, TAG_NAME_HELP)


DIAGNOSTICS = [
    pytest.param(
        "<p #a #a>x</p>\n",
        rendered(
            " file: <string>:1:4",
            'error: "#a" is set twice on this element.',
            "   |",
            " 1 | <p #a #a>x</p>",
            "   |       ^^",
            " 1 | <p #a #a>x</p>",
            "   |    ^^ first use",
        ),
        id="set-twice-by-whole-name",
    ),
    pytest.param("<h{level}>Title</h{level}>\n", field_in_tag_name("<h{level}>Title</h{level}>", 2, 7), id="field"),
    pytest.param("<div{**attrs}>x</div>\n", field_in_tag_name("<div{**attrs}>x</div>", 4, 9), id="spread-without-blank"),
    pytest.param("<h{level>T\n", field_in_tag_name("<h{level>T", 2, 1), id="never-closed"),
]


@pytest.mark.parametrize(("source", "text"), DIAGNOSTICS)
def test_diagnostics(source, text):
    assert error_text(source) == text
