"""Names, attribute values and fields of markup as HTML and Python read them: names with
'.' and ':' stay whole, a value needs quotes or braces (blanks may stand around its '='),
a component's expression steps over strings, and empty braces are refused: a field, a
spread or a component tag that holds nothing, as is a field left open."""

import pytest

from rendering import (
    ATTRIBUTE, GUTTER, STRING, TAG, carets, colored_location, error, error_text, help_text, paint,
    render, rendered, source,
)

BUTTON = "def Button(**attrs) -> Component:\n  <button {**attrs}>go</button>\nend\n"
PICK = (
    "def Icon(*, name: str = 'i') -> Component:\n  <i>{name}</i>\nend\n"
    "def pick(key):\n  return Icon\nend\n"
)


RENDERS = [
    # Attribute names keep their '.', tag names their ':'.
    pytest.param('<a @click.prevent="go()">x</a>\n', {}, '<a @click.prevent="go()">x</a>', id="dot-name"),
    pytest.param(
        '<div @click="a()" @click.outside="b()">x</div>\n', {},
        '<div @click="a()" @click.outside="b()">x</div>', id="name-and-its-dotted-form",
    ),
    pytest.param(
        '<form x-on:keydown.enter.prevent="k()" @submit.prevent="s()">f</form>\n', {},
        '<form x-on:keydown.enter.prevent="k()" @submit.prevent="s()">f</form>', id="two-modifiers",
    ),
    pytest.param("<p><o:p>x</o:p></p>\n", {}, "<p><o:p>x</o:p></p>", id="prefixed-tag"),
    pytest.param("<v:fill />\n", {}, "<v:fill></v:fill>", id="prefixed-self-closing"),
    pytest.param('<atom:link href="u" />\n', {}, '<atom:link href="u"></atom:link>', id="not-void"),
    pytest.param("<x:br>b</x:br>\n", {}, "<x:br>b</x:br>", id="not-void-with-content"),
    pytest.param("<a><x:button>y</x:button></a>\n", {}, "<a><x:button>y</x:button></a>", id="not-clickable"),
    pytest.param(
        BUTTON + '<{Button} @click.prevent="go()" x-on:keydown.enter="k()" />\n', {},
        '<button @click.prevent="go()" x-on:keydown.enter="k()">go</button>', id="call-props",
    ),
    # Blanks around '=' as in HTML.
    pytest.param('<input value = "x" />\n', {}, '<input value="x">', id="blanks-around-equals"),
    pytest.param("v: str\n---\n<input value = {v} />\n", {"v": "<"}, '<input value="&lt;">', id="blanks-before-braces"),
    pytest.param(
        '<a href="x" class\t=\n    "y">t</a>\n', {}, '<a href="x" class="y">t</a>', id="blanks-over-lines",
    ),
    pytest.param("<input disabled />\n", {}, "<input disabled>", id="bare"),
    pytest.param(
        BUTTON + '<{Button} title = "t" n = {1} />\n', {}, '<button title="t" n="1">go</button>', id="call-blanks",
    ),
    # A brace inside a string does not close a component's expression.
    pytest.param(PICK + '<{pick("{")} />\n', {}, "<i>i</i>", id="brace-in-string"),
    pytest.param(PICK + "<p><{pick('{')} name=\"n\" /></p>\n", {}, "<p><i>n</i></p>", id="within-a-line"),
    pytest.param(
        "def Box() -> Component:\n  <b>{...}</b>\nend\n"
        "def pick(key):\n  return Box\nend\n"
        '<{pick("{")}>in</{pick("{")}>\n', {}, "<b>in</b>", id="closed-by-its-expression",
    ),
    # Braces around an expression stay what they were.
    pytest.param("<p>{ {} }</p>\n", {}, "<p>{}</p>", id="empty-dict"),
    pytest.param('<p title="{{}}">{{}}</p>\n', {}, '<p title="{}">{}</p>', id="literal-braces"),
    # An interpolation that spans lines and closes is one field.
    pytest.param("n: int\n---\n<p>{n +\n  1}</p>\n", {"n": 1}, "<p>2</p>", id="open-over-lines"),
]


@pytest.mark.parametrize(("source", "props", "html"), RENDERS)
def test_renders(source, props, html):
    assert render(source, **props) == html


def unquoted(line, column, width, help_text, line_number=1):
    return rendered(
        f" file: <string>:{line_number}:{column + 1}",
        "error: An attribute value must be quoted or written in braces.",
        "   |",
        f" {line_number} | {line}",
        "   | " + " " * column + "^" * width,
        "",
        f" help: {help_text}",
    )


def empty(line, column, width, line_number=1):
    return rendered(
        f" file: <string>:{line_number}:{column + 1}",
        "error: An interpolation can't be empty.",
        "   |",
        f" {line_number} | {line}",
        "   | " + " " * column + "^" * width,
        "",
        " help: Write an expression between the braces, or {{ and }} for literal braces.",
    )


DIAGNOSTICS = [
    pytest.param(
        '<a @click.prevent="a()" @click.prevent="b()">x</a>\n',
        rendered(
            " file: <string>:1:4",
            'error: "@click.prevent" is set twice on this element.',
            "   |",
            ' 1 | <a @click.prevent="a()" @click.prevent="b()">x</a>',
            "   |                         " + "^" * 20,
            ' 1 | <a @click.prevent="a()" @click.prevent="b()">x</a>',
            "   |    " + "^" * 20 + " first use",
        ),
        id="set-twice-by-whole-name",
    ),
    pytest.param(
        "<atom:link>\n",
        rendered(
            " file: <string>:1:1",
            "error: <atom:link> is never closed.",
            " 1 | <atom:link>",
            "   | " + "^" * 11 + " opened here",
            "",
            " help: Close with </atom:link> or <atom:link />",
        ),
        id="prefixed-void-name-is-not-void",
    ),
    pytest.param(
        "<td colspan=2 class=total>x</td>\n",
        unquoted("<td colspan=2 class=total>x</td>", 4, 9, 'Write colspan="2" or colspan={2}.'),
        id="unquoted",
    ),
    pytest.param(
        '<td class="a" colspan = 2/>\n',
        unquoted('<td class="a" colspan = 2/>', 14, 11, 'Write colspan="2" or colspan={2}.'),
        id="unquoted-after-blanks",
    ),
    pytest.param(
        "<a href=/x?a=1&b=é>t</a>\n",
        unquoted("<a href=/x?a=1&b=é>t</a>", 3, 15, 'Write href="/x?a=1&b=é".'),
        id="unquoted-as-written",
    ),
    pytest.param(
        "<div\n  x = 1\n>\n",
        unquoted("  x = 1", 2, 5, 'Write x="1" or x={1}.', line_number=2),
        id="unquoted-on-a-line-of-its-own",
    ),
    pytest.param(
        BUTTON + "<{Button} n=1 />\n",
        unquoted("<{Button} n=1 />", 10, 3, 'Write n="1" or n={1}.', line_number=4),
        id="unquoted-call-prop",
    ),
    # The braces form is offered only where braces write the value back as it stands.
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
    pytest.param("<p>{}</p>\n", empty("<p>{}</p>", 3, 2), id="empty"),
    pytest.param("<p>{ }</p>\n", empty("<p>{ }</p>", 3, 3), id="blank"),
    pytest.param(
        "<p>a</p>\n<p>{ \n  }</p>\n",
        rendered(
            " file: <string>:2:4",
            "error: An interpolation can't be empty.",
            "   |",
            " 2 | <p>{ ",
            "   |    ^^",
            "",
            " help: Write an expression between the braces, or {{ and }} for literal braces.",
        ),
        id="blank-over-lines",
    ),
    pytest.param("<p>{:>3}</p>\n", empty("<p>{:>3}</p>", 3, 5), id="spec-alone"),
    pytest.param("<p>{=}</p>\n", empty("<p>{=}</p>", 3, 3), id="label-alone"),
    pytest.param("<p>{!r}</p>\n", empty("<p>{!r}</p>", 3, 4), id="conversion-alone"),
    pytest.param("<p>{:}</p>\n", empty("<p>{:}</p>", 3, 3), id="empty-spec-alone"),
    pytest.param('<p title="{ :}}">t</p>\n', empty('<p title="{ :}}">t</p>', 10, 4), id="empty-spec-in-quoted-value"),
    pytest.param(BUTTON + '<{Button} t="{:}" />\n', empty('<{Button} t="{:}" />', 13, 3, 4), id="empty-spec-in-call-prop"),
    pytest.param("x: int\n---\n<p>{x:>{}}</p>\n", empty("<p>{x:>{}}</p>", 7, 2, 3), id="nested-in-spec"),
    pytest.param('<p title="a {}">t</p>\n', empty('<p title="a {}">t</p>', 12, 2), id="in-quoted-value"),
    pytest.param("<p title={ }>t</p>\n", empty("<p title={ }>t</p>", 9, 3), id="braced-value"),
    pytest.param("<p {}>t</p>\n", empty("<p {}>t</p>", 3, 2), id="shorthand"),
    pytest.param(BUTTON + "<{Button} n={} />\n", empty("<{Button} n={} />", 12, 2, 4), id="call-prop"),
    pytest.param(BUTTON + '<{Button} t="{}" />\n', empty('<{Button} t="{}" />', 13, 2, 4), id="call-quoted-prop"),
    pytest.param(
        "<p {** }>t</p>\n",
        rendered(
            " file: <string>:1:4",
            "error: A spread attribute can't be empty.",
            "   |",
            " 1 | <p {** }>t</p>",
            "   |    ^^^^^",
            "",
            " help: Write the mapping to spread after `**`, as in {**attrs}.",
        ),
        id="empty-spread",
    ),
    pytest.param(
        "<p><{ } /></p>\n",
        rendered(
            " file: <string>:1:4",
            "error: A component tag can't be empty.",
            "   |",
            " 1 | <p><{ } /></p>",
            "   |    ^^^^",
            "",
            " help: Write the component to call between the braces, as in <{Card} />.",
        ),
        id="empty-component-tag",
    ),
]


@pytest.mark.parametrize(("source", "text"), DIAGNOSTICS)
def test_diagnostics(source, text):
    assert error_text(source) == text


def never_closed(location, line_number, line, caret_column):
    return rendered(
        f" file: <string>:{location}",
        "error: This interpolation is never closed.",
        "   |",
        f" {line_number} | {line}",
        "   | " + " " * caret_column + "^",
        "",
        " help: Close it with `}`, or write `{{` for a literal brace.",
    )


@pytest.mark.parametrize(
    ("source", "expected"),
    [
        pytest.param("<p>{name</p>\n<p>x</p>\n", never_closed("1:4", 1, "<p>{name</p>", 3), id="markup"),
        pytest.param("<p>a</p>\n<p>{x}{\n  y\n", never_closed("2:7", 2, "<p>{x}{", 6), id="last-of-a-line"),
        pytest.param("x = <b>{name</b>\n", never_closed("1:8", 1, "x = <b>{name</b>", 7), id="assignment"),
    ],
)
def test_an_interpolation_left_open_is_an_error_at_its_brace(source, expected):
    assert error_text(source) == expected


def test_an_excerpt_paints_names_whole():
    assert error_text('<o:p @click.prevent="x" a=1>\n', color=True) == rendered(
        colored_location("<string>:1:25"),
        error("An attribute value must be quoted or written in braces."),
        GUTTER,
        source(1, paint(TAG, "<o:p") + " " + paint(ATTRIBUTE, "@click.prevent") + paint(STRING, "=")
               + paint(STRING, '"x"') + " " + paint(ATTRIBUTE, "a") + paint(STRING, "=") + "1"
               + paint(TAG, ">")),
        carets(24, 3),
        *help_text('Write a="1" or a={1}.'),
    )
