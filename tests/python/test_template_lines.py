"""Which template lines are Python and which are markup: bare annotations of prose,
header lines that declare nothing, `@` lines that decorate nothing, statements left
open by a triple-quoted string, block and branch lines that run over several lines, and
the blanks after a call or a tag on a line."""

import pytest

from quarnhtml._native import transpile
from rendering import load, render

ICON = "def Icon() -> Component:\n    <i></i>\n"

RENDERS = [
    # A bare annotation of prose is text outside the header.
    pytest.param(
        "total: int\nemail: str\n---\n<div>\n    Total: {total}\n    Email: {email}\n"
        "    Phone: 555-1234\n    Status: active\n</div>\n",
        None,
        {"total": 3, "email": "a<b"},
        "<div>\n    Total: 3\n    Email: a&lt;b\n    Phone: 555-1234\n    Status: active\n</div>",
        id="labels-in-markup",
    ),
    pytest.param(
        "def Card() -> Component:\n    Total: {1 + 1}\n    total: {2 + 2}\n    Note: see below\n",
        "Card",
        {},
        "Total: 2\ntotal: 4\nNote: see below",
        id="labels-in-a-component",
    ),
    pytest.param("<p>x</p>\nPrice: 12\n", None, {}, "<p>x</p>\nPrice: 12", id="label-after-markup"),
    pytest.param(
        "<p>x</p>\nNote: prices include VAT.\n",
        None,
        {},
        "<p>x</p>\nNote: prices include VAT.",
        id="prose-after-markup",
    ),
    pytest.param(
        "def Card() -> Component:\n    Note: {1 + 1} items.\n", "Card", {}, "Note: 2 items.", id="prose-in-a-component"
    ),
    # An annotation of a lower-case name with a type stays Python.
    pytest.param(
        '<p>x</p>\nlabel: str\nitems: list[str]\nx: int | None\n_y: "Forward"\n'
        "f: Callable[[int], str]\nt: tuple[int, ...]\ns: typing.Literal['a']\n<b>y</b>\n",
        None,
        {},
        "<p>x</p><b>y</b>",
        id="type-annotations-stay-python",
    ),
    pytest.param("<p>x</p>\nn: int = 5\n<b>{n}</b>\n", None, {}, "<p>x</p><b>5</b>", id="annotated-value-stays-python"),
    pytest.param(
        "<p>x</p>\nprice: int = 12\n<b>{price}</b>\n", None, {}, "<p>x</p><b>12</b>", id="python-stays-python"
    ),
    pytest.param("<p>x</p>\nitems: list[\n    str\n]\n<b>y</b>\n", None, {}, "<p>x</p><b>y</b>", id="type-over-lines"),
    pytest.param(
        "<p>x</p>\nNote: (see\n  below)\n", None, {}, "<p>x</p>\nNote: (see\n  below)", id="prose-over-lines"
    ),
    # In the header a bare annotation still declares a prop.
    pytest.param("Status: str\n---\n<p>{Status}</p>\n", None, {"Status": "ok"}, "<p>ok</p>", id="prop-in-the-header"),
    pytest.param("note: str\n---\n<p>{note}</p>\n", None, {"note": "n"}, "<p>n</p>", id="a-header-prop-stays-one"),
    # A header line whose annotation or default is no Python expression declares nothing.
    pytest.param("Subject: Your order\n<p>x</p>\n", None, {}, "Subject: Your order\n<p>x</p>", id="prose-first-line"),
    pytest.param("Note: prices include VAT.\n", None, {}, "Note: prices include VAT.", id="prose-only-line"),
    pytest.param(
        "Subject: Your order\ntitle: str = 't'\n<p>{title}</p>\n",
        None,
        {},
        "Subject: Your order<p>t</p>",
        id="the-header-ends-before-prose",
    ),
    pytest.param("title: str = Your order\n", None, {}, "title: str = Your order", id="prose-default"),
    pytest.param("x:int\n---\n<p>{x}</p>\n", None, {"x": 1}, "<p>1</p>", id="declaration-without-blanks"),
    pytest.param("title:\n---\n<p>{title}</p>\n", None, {"title": "t"}, "<p>t</p>", id="no-annotation"),
    pytest.param("**attrs\n---\n<p>{attrs}</p>\n", None, {"a": 1}, "<p>{&#x27;a&#x27;: 1}</p>", id="catch-all"),
    # An `@` line that decorates nothing is text below the top level.
    pytest.param(
        "user: str\n---\n<div>\n    @{user}\n    @alice wrote:\n</div>\n",
        None,
        {"user": "bob"},
        "<div>\n    @bob\n    @alice wrote:\n</div>",
        id="at-lines-in-markup",
    ),
    pytest.param("<p>\n@alice\n</p>\n", None, {}, "<p>\n@alice\n</p>", id="at-line-at-column-zero"),
    pytest.param("if True:\n    @alice\n", None, {}, "@alice", id="at-line-in-a-block"),
    pytest.param(
        "<div>\n    wrap = lambda f: lambda: f() * 2\n    @wrap\n\n    # twice\n    def g():\n"
        "        return 2\n    {g()}\n</div>\n",
        None,
        {},
        "<div>4</div>",
        id="decorator-below-the-top-level",
    ),
    pytest.param(ICON + "<b>x</b>\n<{Icon} /> @ home\n", None, {}, "<b>x</b><i></i> @ home", id="after-a-call"),
    # The blank after a self-closing call is text, in a body as at the top level.
    pytest.param(
        ICON + "def Nav() -> Component:\n    <{Icon} /> Home\n", "Nav", {}, "<i></i> Home", id="blank-after-a-call"
    ),
    pytest.param(ICON + "<{Icon} /> Home\n", None, {}, "<i></i> Home", id="blank-after-a-call-at-the-top"),
    pytest.param(
        ICON + "def Nav() -> Component:\n    <a><{Icon} />\tHome</a>\n",
        "Nav",
        {},
        "<a><i></i>\tHome</a>",
        id="tab-after-a-call",
    ),
    pytest.param(
        ICON + "def Nav() -> Component:\n    <p>\n        <{Icon} />  Home  <{Icon} />\n    </p>\n",
        "Nav",
        {},
        "<p><i></i>  Home  <i></i></p>",
        id="blanks-between-calls",
    ),
    pytest.param(
        "def Nav() -> Component:\n    <style>  a{}\n    </style>\n",
        "Nav",
        {},
        "<style>  a{}\n</style>",
        id="blank-after-a-style-tag",
    ),
    # A triple-quoted string open at the end of a line continues the statement.
    pytest.param(
        'y = """a\n\nb: c\n  import os\n@d"""\n<pre>{y}</pre>\n',
        None,
        {},
        "<pre>a\n\nb: c\n  import os\n@d</pre>",
        id="string-over-lines",
    ),
    pytest.param(
        '"""Doc.\n\nExample: x\n"""\ntitle: str\n---\n<p>{title}</p>\n',
        None,
        {"title": "t"},
        "<p>t</p>",
        id="props-after-a-docstring",
    ),
    pytest.param(
        'def Card() -> Component:\n    """Card.\n\nExample:\n  <p>\n"""\n    <p>x</p>\n',
        "Card",
        {},
        "<p>x</p>",
        id="docstring-of-a-component",
    ),
    # A prop's default starts at the first '=' outside strings and brackets.
    pytest.param(
        'from typing import Literal\nx: Literal["a=b"] = "a=b"\n'
        "t: dict[str, int] = {'k=': 1}\n---\n<p>{x} {t}</p>\n",
        None,
        {},
        "<p>a=b {&#x27;k=&#x27;: 1}</p>",
        id="header-equals-in-strings-and-brackets",
    ),
    pytest.param(
        'from typing import Annotated\nn: Annotated[int, dict(a=1)] = 2\n---\n<p>{n}</p>\n',
        None,
        {},
        "<p>2</p>",
        id="header-equals-in-annotation-call",
    ),
    # A block opener continues over open brackets.
    pytest.param(
        "a: bool\nb: bool\n---\nif (a and\n    b):\n    <p>both</p>\nelse:\n    <p>not</p>\n",
        None,
        {"a": True, "b": True},
        "<p>both</p>",
        id="if-over-lines",
    ),
    pytest.param(
        "a: bool\nb: bool\n---\nif (a and  # first\n    b):  # second\n    <p>both</p>\n",
        None,
        {"a": True, "b": False},
        "",
        id="if-over-lines-with-comments",
    ),
    pytest.param("for x in (\n    1,\n    2,\n):\n    <b>{x}</b>\n", None, {}, "<b>1</b><b>2</b>", id="for-over-lines"),
    pytest.param(
        "for (a,\n     b) in [(1, 2)]:\n    <b>{a + b}</b>\n", None, {}, "<b>3</b>", id="for-target-over-lines"
    ),
    pytest.param(
        "async def numbers():\n    yield 1\nasync for x in (\n    numbers()\n):\n    <b>{x}</b>\n",
        None,
        {},
        "<b>1</b>",
        id="async-for-over-lines",
    ),
    pytest.param(
        "import contextlib\nwith (\n    contextlib.nullcontext(1) as one,\n"
        "    contextlib.nullcontext(2) as two,\n):\n    <b>{one + two}</b>\n",
        None,
        {},
        "<b>3</b>",
        id="with-over-lines",
    ),
    pytest.param(
        "n = 2\nwhile (n >\n       0):\n    n -= 1\n    <b>{n}</b>\n",
        None,
        {},
        "<b>1</b><b>0</b>",
        id="while-over-lines",
    ),
    pytest.param(
        "<div>\n    class A(\n        object,\n    ):\n        v = 3\n    {A.v}\n</div>\n",
        None,
        {},
        "<div>3</div>",
        id="class-over-lines",
    ),
    pytest.param(
        "<div>\n    @(lambda made: made)\n    class A(object,\n            ):\n        v = 3\n    {A.v}\n</div>\n",
        None,
        {},
        "<div>3</div>",
        id="decorated-class-over-lines",
    ),
    # A line left open that does not end with ':' is no block opener.
    pytest.param(
        "<p>x</p>\nfor the (best\nresults) read on\n",
        None,
        {},
        "<p>x</p>\nfor the (best\nresults) read on",
        id="prose-left-open",
    ),
    # A branch line continues over open brackets.
    pytest.param(
        "a: bool\nb: bool\n---\nif a:\n    <p>a</p>\nelif (b and\n      not a):\n    <p>b</p>\n",
        None,
        {"a": False, "b": True},
        "<p>b</p>",
        id="elif-over-lines",
    ),
    pytest.param(
        "try:\n    x = {}['k']\nexcept (ValueError,\n        KeyError):  # missing\n    <p>caught</p>\n",
        None,
        {},
        "<p>caught</p>",
        id="except-over-lines",
    ),
    pytest.param(
        "match [1, 2]:\n    case [a,\n          b]:\n        <p>{a + b}</p>\n",
        None,
        {},
        "<p>3</p>",
        id="case-over-lines",
    ),
]


@pytest.mark.parametrize(("source", "component", "props", "expected"), RENDERS)
def test_template_lines_render(source, component, props, expected):
    assert render(source, component, **props) == expected


DOCSTRING_MODULE = """\
from quarn import component


@component
def Render():
    \"\"\"Doc.

Example:
    import os
\"\"\"
    yield \"\"\"<p>x</p>\"\"\"
"""

ROOT_DECORATOR_MODULE = """\
from quarn import component


@cached
@component
def Render():
    yield \"\"\"<p>x</p>\"\"\"
"""

IF_MODULE = """\
from quarn import component


@component
def Render():
    if (a and
    b):
        yield \"\"\"<p>both</p>\"\"\"
"""

ELIF_MODULE = """\
from quarn import component


@component
def Render():
    if a:
        yield \"\"\"<p>a</p>\"\"\"
    elif (b and
      c):
        yield \"\"\"<p>b</p>\"\"\"
"""


@pytest.mark.parametrize(
    ("source", "module"),
    [
        # The docstring keeps its lines: no prop, no hoisted import.
        pytest.param('"""Doc.\n\nExample:\n    import os\n"""\n<p>x</p>\n', DOCSTRING_MODULE, id="docstring"),
        # At the top level an `@` line stays a decorator of the file's own.
        pytest.param("@cached\n<p>x</p>\n", ROOT_DECORATOR_MODULE, id="root-decorator"),
        # A block opener and a branch line keep their lines.
        pytest.param("if (a and\n    b):\n    <p>both</p>\n", IF_MODULE, id="if-over-lines"),
        pytest.param("if a:\n    <p>a</p>\nelif (b and\n      c):\n    <p>b</p>\n", ELIF_MODULE, id="elif-over-lines"),
    ],
)
def test_template_lines_give_the_module(source, module):
    assert transpile(source) == module
    compile(module, "page.py", "exec")


@pytest.mark.parametrize(("lines", "opens"), [(50, True), (51, False)])
def test_a_header_is_read_ahead_fifty_lines_at_most(lines, opens):
    source = "if (a and\n" + "    a and\n" * (lines - 1) + "    a):\n    <p>x</p>\n"
    namespace, root = load("a = True\n" + source)
    page = namespace[root]().render()
    assert (page == "<p>x</p>") == opens
    assert ("a and" in page) != opens
