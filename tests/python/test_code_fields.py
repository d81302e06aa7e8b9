"""Every place a node holds Python code is read by the passes that look at code: a runtime
function called in any evaluated one is imported, and `class` is renamed in a binding
target (a NUL in each kind of field has its row in test_names_and_nul.py). Rules that span two
phases hold across them: a decorator goes with the block its siblings show, and the
tokenizer's estimate of the header state agrees with the tree builder's decision."""

import pytest

from quarnhtml._native import transpile
from rendering import render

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
