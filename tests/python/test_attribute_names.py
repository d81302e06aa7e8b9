"""Attribute names as HTML reads them: every character but blanks, quotes, '<', '>', '/',
'=', braces and control characters, so `#default`, `[hidden]`, `(click)` and `*ngIf` stay
whole, in markup and as a call's props. A field right after a tag's name is refused, and
the help for an unquoted value offers braces only for a number."""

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


def unquoted(line, column, width, help_text):
    message = "An attribute value must be quoted or written in braces."
    return diagnostic(column + 1, message, line, column, width, help_text)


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
    pytest.param("<a href=/home>x</a>\n", unquoted("<a href=/home>x</a>", 3, 10, 'Write href="/home".'), id="path"),
    pytest.param(
        "<i tabindex=-1>x</i>\n",
        unquoted("<i tabindex=-1>x</i>", 3, 11, 'Write tabindex="-1" or tabindex={-1}.'),
        id="negative-number",
    ),
    pytest.param(
        "<i step=0.5>x</i>\n", unquoted("<i step=0.5>x</i>", 3, 8, 'Write step="0.5" or step={0.5}.'), id="decimal"
    ),
    # Braces would write these otherwise, or refuse them.
    pytest.param("<i step=1.50>x</i>\n", unquoted("<i step=1.50>x</i>", 3, 9, 'Write step="1.50".'), id="trailing-zero"),
    pytest.param("<i n=007>x</i>\n", unquoted("<i n=007>x</i>", 3, 5, 'Write n="007".'), id="leading-zeros"),
    pytest.param("<i n=-0>x</i>\n", unquoted("<i n=-0>x</i>", 3, 4, 'Write n="-0".'), id="negative-zero"),
    pytest.param("<i n=1e3>x</i>\n", unquoted("<i n=1e3>x</i>", 3, 5, 'Write n="1e3".'), id="exponent"),
]


@pytest.mark.parametrize(("source", "text"), DIAGNOSTICS)
def test_diagnostics(source, text):
    assert error_text(source) == text
