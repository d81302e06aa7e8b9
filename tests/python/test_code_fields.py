"""Every place a node holds Python code is read by the passes that look at code: a NUL in
any of them is reported at the first one in the source, a runtime function called in any
evaluated one is imported, and `class` is renamed in a binding target. Rules that span two
phases hold across them: a decorator goes with the block its siblings show, and the
tokenizer's estimate of the header state agrees with the tree builder's decision."""

import pytest

from quarnhtml._native import transpile
from rendering import error_text, render, rendered

MESSAGE = "error: Python code can't hold a NUL character."
HELP = " help: Remove it, or write `\\x00` inside a string."

# Each row: the source, the place of the NUL, and the excerpt line with its caret.
NUL_IN_FIELD = [
    pytest.param("for a\0 in b:\n  <p>x</p>\nend\n", "1:6", " 1 | for a\0 in b:", "   |      ^", id="for-target"),
    pytest.param("for a in b\0:\n  <p>x</p>\nend\n", "1:11", " 1 | for a in b\0:", "   |           ^", id="for-iterable"),
    pytest.param(
        "if a:\n  <p>x</p>\nelif b\0:\n  <p>y</p>\nend\n", "3:7", " 3 | elif b\0:", "   |       ^",
        id="elif-condition",
    ),
    pytest.param("match s\0:\n  case 1:\n    <p>x</p>\nend\n", "1:8", " 1 | match s\0:", "   |        ^", id="match-subject"),
    pytest.param(
        "match s:\n  case 1\0:\n    <p>x</p>\nend\n", "2:9", " 2 |   case 1\0:", "   |         ^",
        id="case-pattern",
    ),
    pytest.param("while w\0:\n  <p>x</p>\nend\n", "1:8", " 1 | while w\0:", "   |        ^", id="while"),
    pytest.param("with w\0:\n  <p>x</p>\nend\n", "1:7", " 1 | with w\0:", "   |       ^", id="with"),
    pytest.param(
        "try:\n  <p>x</p>\nexcept E\0:\n  <p>y</p>\nend\n", "3:9", " 3 | except E\0:", "   |         ^",
        id="exception-type",
    ),
    pytest.param("def f(a\0):\n  pass\n<p/>\n", "1:8", " 1 | def f(a\0):", "   |        ^", id="def-header"),
    pytest.param("@dec\0\ndef f():\n  pass\n<p/>\n", "1:5", " 1 | @dec\0", "   |     ^", id="decorator"),
    pytest.param("na\0me: str\n---\n<p/>\n", "1:3", " 1 | na\0me: str", "   |   ^", id="prop-name"),
    pytest.param("name: st\0r\n---\n<p/>\n", "1:9", " 1 | name: st\0r", "   |         ^", id="prop-annotation"),
    pytest.param(
        "<p>{children_a\0}</p>\n", "1:15", " 1 | <p>{children_a\0}</p>", "   |               ^",
        id="slot-name",
    ),
    pytest.param("<p {x\0}>t</p>\n", "1:6", " 1 | <p {x\0}>t</p>", "   |      ^", id="element-shorthand"),
    pytest.param("<{C} {x\0} />\n", "1:8", " 1 | <{C} {x\0} />", "   |        ^", id="call-shorthand"),
    pytest.param("<{C} a={b\0} />\n", "1:10", " 1 | <{C} a={b\0} />", "   |          ^", id="call-attribute"),
    pytest.param("<p {...a\0}>t</p>\n", "1:9", " 1 | <p {...a\0}>t</p>", "   |         ^", id="slot-marker"),
    # Blanks around the '=' of a quoted value move its fields along.
    pytest.param(
        '<p title = "a {x\0}">t</p>\n', "1:17", ' 1 | <p title = "a {x\0}">t</p>', "   |                 ^",
        id="interpolated-value-after-blanks",
    ),
    pytest.param(
        '<{C} t =  "{x\0}" />\n', "1:14", ' 1 | <{C} t =  "{x\0}" />', "   |              ^",
        id="interpolated-prop-after-blanks",
    ),
    # A NUL in a block's body comes before one in the header of its next branch.
    pytest.param(
        "if a:\n  <p>{x\0}</p>\nelif b\0:\n  <p>y</p>\nend\n", "2:8", " 2 |   <p>{x\0}</p>",
        "   |        ^",
        id="body-before-next-branch",
    ),
    # One in a call's attribute comes before one in the next call's expression.
    pytest.param(
        "<{C} a={b\0} />\n<{D\0} />\n", "1:10", " 1 | <{C} a={b\0} />", "   |          ^",
        id="attribute-before-next-call",
    ),
]


@pytest.mark.parametrize("source, place, excerpt, caret", NUL_IN_FIELD)
def test_nul_in_a_code_field_is_reported_at_the_first_one(source, place, excerpt, caret):
    assert error_text(source) == rendered(
        f" file: <string>:{place}", MESSAGE, "   |", excerpt, caret, "", HELP
    )


# Each row calls a runtime function (or names a typing one) in one kind of code field; the
# module renders only when the header imports it.
CALLED_IN_FIELD = [
    pytest.param("x = safe('&amp;')\n<p>{x}</p>\n", "<p>&amp;</p>", id="statement"),
    pytest.param("def f(a=safe('&amp;')):\n    return a\n<p>{f()}</p>\n", "<p>&amp;</p>", id="def-header"),
    pytest.param(
        "def pick(v):\n    return lambda f: v\n@pick(safe('&amp;'))\ndef f():\n    pass\n<p>{f}</p>\n",
        "<p>&amp;</p>",
        id="decorator",
    ),
    pytest.param("if safe('&amp;'):\n    <p>y</p>\nend\n", "<p>y</p>", id="if-condition"),
    pytest.param("for a in [safe('&amp;')]:\n    <p>{a}</p>\nend\n", "<p>&amp;</p>", id="for-iterable"),
    pytest.param("n = 1\nwhile safe('') == '' and n:\n    n = 0\n    <p>w</p>\nend\n", "<p>w</p>", id="while"),
    pytest.param("with open('/dev/null' if safe('') == '' else '') as f:\n    <p>w</p>\nend\n", "<p>w</p>", id="with"),
    pytest.param("match safe('&amp;'):\n    case str():\n        <p>m</p>\nend\n", "<p>m</p>", id="match-subject"),
    pytest.param(
        "try:\n    raise KeyError()\nexcept (KeyError, *[e for e in () if safe(e)]):\n    <p>b</p>\nend\n",
        "<p>b</p>",
        id="exception-type",
    ),
    pytest.param(
        "def Card() -> Component:\n    <p>c</p>\nend\n<{(Card, safe(''))[0]} />\n", "<p>c</p>",
        id="call-expression",
    ),
    pytest.param("<p title={safe('&amp;')}>t</p>\n", '<p title="&amp;">t</p>', id="attribute-expression"),
    pytest.param("<p {**{'title': safe('&amp;')}}>t</p>\n", '<p title="&amp;">t</p>', id="spread"),
    pytest.param('<p title="a {safe(\'&amp;\')}">t</p>\n', '<p title="a &amp;">t</p>', id="attribute-part"),
    pytest.param("<p>{'x':{safe('>3')}}</p>\n", "<p>  x</p>", id="format-spec"),
    pytest.param("x = <b>{safe('&amp;')}</b>\n<p>{x}</p>\n", "<p><b>&amp;</b></p>", id="markup-assignment"),
    pytest.param("a: str = safe('&amp;')\n---\n<p>{a}</p>\n", "<p>&amp;</p>", id="prop-default"),
    pytest.param("a: Optional[str] = None\n---\n<p>{a}</p>\n", "<p>None</p>", id="prop-annotation"),
    pytest.param(
        "def Card() -> Component:\n    <p>{safe('&amp;')}</p>\nend\n<{Card} />\n", "<p>&amp;</p>",
        id="component-body",
    ),
    pytest.param(
        "def Card(*, a: str = safe('&amp;')) -> Component:\n    <p>{a}</p>\nend\n<{Card} />\n",
        "<p>&amp;</p>",
        id="component-prop-default",
    ),
    pytest.param(
        "def Card(*, f: Callable[[], str] = str) -> Component:\n    <p>{f()}</p>\nend\n<{Card} />\n",
        "<p></p>",
        id="component-prop-annotation",
    ),
]


@pytest.mark.parametrize("source, html", CALLED_IN_FIELD)
def test_a_function_called_in_a_code_field_is_imported(source, html):
    compile(transpile(source), "page.py", "exec")
    assert render(source) == html


def test_class_is_renamed_in_a_markup_assignment_target():
    source = "class = <b>x</b>\n<p>{class}</p>\n"
    compile(transpile(source), "page.py", "exec")
    assert render(source) == "<p><b>x</b></p>"


# A decorator is taken by the block that follows it among its siblings, past blank lines
# and comments; each row renders only when the block took it.
DECORATED = [
    pytest.param(
        "def deco(f):\n    return lambda: 'd'\n@deco\n# c\n\ndef f():\n    return 'f'\n<p>{f()}</p>\n",
        None,
        "<p>d</p>",
        id="top-level",
    ),
    pytest.param(
        "def outer():\n    def deco(f):\n        return lambda: 'd'\n    @deco\n\n    # c\n"
        "    def f():\n        return 'f'\n    return f()\n<p>{outer()}</p>\n",
        None,
        "<p>d</p>",
        id="in-a-body",
    ),
    pytest.param(
        "def deco(f):\n    f.tag = 'd'\n    return f\n\n@deco\n# c\n\n"
        "def Card() -> Component:\n    <p>{Card.tag}</p>\n",
        "Card",
        "<p>d</p>",
        id="hoisted-component",
    ),
]


@pytest.mark.parametrize("source, component, html", DECORATED)
def test_a_decorator_goes_with_the_block_after_it(source, component, html):
    compile(transpile(source), "page.py", "exec")
    assert render(source, component) == html


def test_a_decorator_that_no_block_takes_is_the_files_own():
    source = "@deco\nx = 1\ndef f():\n    return 'f'\n<p>{f()}</p>\n"
    code = transpile(source)
    compile(code, "page.py", "exec")
    assert "\n\n@deco\n@component\ndef Render():\n    x = 1\n    def f():\n" in code


# A declaration-like line that goes on below itself is read by the tokenizer's estimate of
# the header state, a line confined to itself by the tree builder's own decision; each
# row stands the first in one state, and its reading shows that the two agree: a prop in
# the header, text anywhere else.
SPANNING_LINE = "Total: (int\n  | None)\n"
AS_TEXT = "Total: (int\n  | None)"
PROP = {"Total": 3}
HEADER_STATES = [
    pytest.param(SPANNING_LINE + "---\n<p>{Total}</p>\n", PROP, "<p>3</p>", id="file-start"),
    pytest.param("# c\n\n" + SPANNING_LINE + "---\n<p>{Total}</p>\n", PROP, "<p>3</p>", id="after-comment"),
    pytest.param(
        "a: int = 1\n" + SPANNING_LINE + "---\n<p>{Total}{a}</p>\n", PROP, "<p>31</p>", id="after-prop"
    ),
    pytest.param(
        "def helper():\n    return 1\n" + SPANNING_LINE + "---\n<p>{Total}</p>\n", PROP, "<p>3</p>",
        id="after-def-body",
    ),
    pytest.param(
        "def f():\n    def g():\n        return 1\n    return g\n" + SPANNING_LINE + "---\n<p>{Total}</p>\n",
        PROP,
        "<p>3</p>",
        id="after-nested-def-bodies",
    ),
    pytest.param(
        "def Card() -> Component:\n    <p>x</p>\n" + SPANNING_LINE + "---\n<p>{Total}</p>\n", PROP, "<p>3</p>",
        id="after-component-body",
    ),
    pytest.param(
        "class A:\n    b = 1\n" + SPANNING_LINE + "---\n<p>{Total}</p>\n", PROP, "<p>3</p>",
        id="after-class-body",
    ),
    pytest.param(
        "@staticmethod\ndef helper():\n    return 1\n" + SPANNING_LINE + "---\n<p>{Total}</p>\n",
        PROP,
        "<p>3</p>",
        id="after-decorated-def",
    ),
    # The markup of an assignment ends no header.
    pytest.param(
        "x = <b>a</b>\n" + SPANNING_LINE + "---\n<p>{Total}{x}</p>\n", PROP, "<p>3<b>a</b></p>",
        id="after-markup-assignment",
    ),
    pytest.param("<p>a</p>\n" + SPANNING_LINE, {}, "<p>a</p>\n" + AS_TEXT, id="after-markup"),
    pytest.param("{1}\n" + SPANNING_LINE, {}, "1\n" + AS_TEXT, id="after-interpolation"),
    pytest.param("a: int = 1\n---\n" + SPANNING_LINE, {}, AS_TEXT, id="after-separator"),
    pytest.param(
        "def Card() -> Component:\n    <p>a</p>\n    Total: (int\n      | None)\n<{Card} />\n",
        {},
        "<p>a</p>\n" + AS_TEXT,
        id="in-def-body",
    ),
]


@pytest.mark.parametrize("source, props, html", HEADER_STATES)
def test_a_spanning_declaration_line_is_read_as_the_header_state_says(source, props, html):
    compile(transpile(source), "page.py", "exec")
    assert render(source, **props) == html
