"""Templates the front end used to read wrongly: block headers over several lines, the
blank after a call, loops nested deeper than Python allows, a `content` attribute beside
default children, and files whose lines end in a bare carriage return."""

import ast
import pathlib
import asyncio

import pytest

from quarnhtml._native import transpile
from rendering import error_text, load, render, rendered

ICON = "def Icon() -> Component:\n    <i></i>\n"

# Block openers whose header runs over lines, and the blank after a call.
RENDERS = [
    pytest.param(
        "a: bool\nb: bool\n---\nif (a and\n    b):\n    <p>both</p>\nelse:\n    <p>not</p>\n",
        {"a": True, "b": True},
        "<p>both</p>",
        id="if-over-lines",
    ),
    pytest.param(
        "a: bool\nb: bool\n---\nif (a and  # first\n    b):  # second\n    <p>both</p>\n",
        {"a": True, "b": False},
        "",
        id="if-over-lines-with-comments",
    ),
    pytest.param("for x in (\n    1,\n    2,\n):\n    <b>{x}</b>\n", {}, "<b>1</b><b>2</b>", id="for-over-lines"),
    pytest.param("for (a,\n     b) in [(1, 2)]:\n    <b>{a + b}</b>\n", {}, "<b>3</b>", id="for-target-over-lines"),
    pytest.param(
        "async def numbers():\n    yield 1\nasync for x in (\n    numbers()\n):\n    <b>{x}</b>\n",
        {},
        "<b>1</b>",
        id="async-for-over-lines",
    ),
    pytest.param(
        "import contextlib\nwith (\n    contextlib.nullcontext(1) as one,\n"
        "    contextlib.nullcontext(2) as two,\n):\n    <b>{one + two}</b>\n",
        {},
        "<b>3</b>",
        id="with-over-lines",
    ),
    pytest.param(
        "n = 2\nwhile (n >\n       0):\n    n -= 1\n    <b>{n}</b>\n", {}, "<b>1</b><b>0</b>", id="while-over-lines"
    ),
    pytest.param(
        "<div>\n    class A(\n        object,\n    ):\n        v = 3\n    {A.v}\n</div>\n",
        {},
        "<div>3</div>",
        id="class-over-lines",
    ),
    pytest.param(
        "<div>\n    @(lambda made: made)\n    class A(object,\n            ):\n        v = 3\n    {A.v}\n</div>\n",
        {},
        "<div>3</div>",
        id="decorated-class-over-lines",
    ),
    # A line left open that does not end with ':' is no block opener.
    pytest.param("<p>x</p>\nfor the (best\nresults) read on\n", {}, "<p>x</p>\nfor the (best\nresults) read on", id="prose-left-open"),
    # The blank after a self-closing call is text, in a body as at the top level.
    pytest.param(ICON + "def Nav() -> Component:\n    <{Icon} /> Home\n", {}, "<i></i> Home", id="blank-after-a-call"),
    pytest.param(ICON + "<{Icon} /> Home\n", {}, "<i></i> Home", id="blank-after-a-call-at-the-top"),
    pytest.param(ICON + "def Nav() -> Component:\n    <a><{Icon} />\tHome</a>\n", {}, "<a><i></i>\tHome</a>", id="tab-after-a-call"),
    pytest.param(
        ICON + "def Nav() -> Component:\n    <p>\n        <{Icon} />  Home  <{Icon} />\n    </p>\n",
        {},
        "<p><i></i>  Home  <i></i></p>",
        id="blanks-between-calls",
    ),
    pytest.param("def Nav() -> Component:\n    <style>  a{}\n    </style>\n", {}, "<style>  a{}\n</style>", id="blank-after-a-style-tag"),
]


@pytest.mark.parametrize(("source", "props", "expected"), RENDERS)
def test_template_renders(source, props, expected):
    component = "Nav" if "def Nav(" in source else None
    assert render(source, component, **props) == expected


IF_MODULE = """\
from quarn import component


@component
def Render():
    if (a and
    b):
        yield \"\"\"<p>both</p>\"\"\"
"""


def test_a_header_over_lines_keeps_its_lines():
    module = transpile("if (a and\n    b):\n    <p>both</p>\n")
    assert module == IF_MODULE
    compile(module, "page.py", "exec")


@pytest.mark.parametrize(("lines", "opens"), [(50, True), (51, False)])
def test_a_header_is_read_ahead_fifty_lines_at_most(lines, opens):
    source = "if (a and\n" + "    a and\n" * (lines - 1) + "    a):\n    <p>x</p>\n"
    namespace, root = load("a = True\n" + source)
    page = namespace[root]().render()
    assert (page == "<p>x</p>") == opens
    assert ("a and" in page) != opens


# Python's own count of the blocks around a statement in one function: what "too many
# statically nested blocks" counts. An async comprehension counts one, as it does once
# comprehensions are inlined.
def block_depth(node, depth=0):
    deepest = depth
    if isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef, ast.ClassDef, ast.Lambda)):
        depth = deepest = 0
    parts = []
    if isinstance(node, (ast.For, ast.AsyncFor, ast.While, ast.With, ast.AsyncWith)):
        parts = [(node.body, 1), (getattr(node, "orelse", []), 0)]
    elif isinstance(node, ast.Try):
        finally_ = 1 if node.finalbody else 0
        parts = [(node.body, 1 + (1 if node.handlers and finally_ else 0))]
        parts += [(handler.body, 2 + finally_) for handler in node.handlers]
        parts += [(node.orelse, finally_), (node.finalbody, 1)]
    elif isinstance(node, ast.comprehension) and node.is_async:
        deepest = depth + 1
    for statements, added in parts:
        for statement in statements:
            deepest = max(deepest, block_depth(statement, depth + added))
    if not parts:
        for child in ast.iter_child_nodes(node):
            deepest = max(deepest, block_depth(child, depth))
    return deepest


def wrap(kind, inner):
    """One level of `kind` around the lines `inner`."""
    body = ["    " + line for line in inner]
    return {
        "for": ["for _ in [1]:", *body],
        "while": ["while True:", *body, "    break"],
        "with": ["with nullcontext():", *body],
        "async-with": ["async with AsyncNull():", *body],
        "try-except": ["try:", *body, "except ValueError:", "    pass"],
        "try-finally": ["try:", *body, "finally:", "    pass"],
        "try-except-finally": ["try:", *body, "except ValueError:", "    pass", "finally:", "    pass"],
        "except-body": ["try:", "    raise ValueError", "except ValueError:", *body],
        "finally-body": ["try:", "    pass", "finally:", *body],
        "try-else": ["try:", "    pass", "except ValueError:", "    pass", "else:", *body],
        "try-else-finally": [
            "try:", "    pass", "except ValueError:", "    pass", "else:", *body, "finally:", "    pass"
        ],
        "call": ["<{Box}>", *body, "</{Box}>"],
        "if": ["if True:", *body],
    }[kind]


def nested(kinds, depth, inner=("<{Icon} />{...}",)):
    lines = list(inner)
    for level in range(depth):
        lines = wrap(kinds[level % len(kinds)], lines)
    return lines


# An async page whose body holds `lines`: calls and slots in it are passed on by loops.
def async_page(lines):
    return (
        "import asyncio\nfrom contextlib import nullcontext\n"
        "class AsyncNull:\n    async def __aenter__(self):\n        pass\n"
        "    async def __aexit__(self, *exc):\n        pass\n"
        + ICON
        + "def Box() -> Component:\n    {...}\n"
        + "def Page() -> Component:\n    {await asyncio.sleep(0, 'P')}\n"
        + "".join("    " + line + "\n" for line in lines)
    )


# The kinds nested, and the most levels of them a template may hold.
DEEPEST = [
    pytest.param(["for"], 18, id="for"),
    pytest.param(["while"], 18, id="while"),
    pytest.param(["with"], 18, id="with"),
    pytest.param(["async-with"], 18, id="async-with"),
    pytest.param(["try-except"], 17, id="try-except"),
    pytest.param(["try-finally"], 18, id="try-finally"),
    pytest.param(["try-except-finally"], 8, id="try-except-finally"),
    pytest.param(["except-body"], 9, id="except-bodies"),
    # Python writes a `finally` body twice, so nested ones are kept few.
    pytest.param(["finally-body", "for", "for"], 18, id="finally-bodies"),
    # An `else` body stands no deeper than its `try`, unless a `finally` follows.
    pytest.param(["try-else-finally"], 16, id="else-bodies-before-finally"),
    pytest.param(["for", "try-except", "with", "except-body"], 15, id="mixed"),
    # The content of a call is a function of its own: its loops count afresh.
    pytest.param(["for"] * 18 + ["call"] + ["for"] * 18, 37, id="loops-in-call-content"),
]

TOO_DEEP = "error: Loops and `with`/`try` blocks are nested too deeply: more than 18 levels."


@pytest.mark.parametrize(("kinds", "deepest"), DEEPEST)
def test_deepest_block_nesting_compiles_and_renders(kinds, deepest):
    source = async_page(nested(kinds, deepest))
    module = transpile(source)
    # One level stays free for the block that newer Pythons give a generator's body.
    assert block_depth(ast.parse(module)) <= 19
    namespace, _ = load(source)
    html = asyncio.run(namespace["Page"](content=["@"]).render())
    assert html == "P<i></i>@"


@pytest.mark.parametrize(("kinds", "deepest"), DEEPEST)
def test_one_block_level_more_is_refused(kinds, deepest):
    assert error_text(async_page(nested(kinds, deepest + 1))).splitlines()[2] == TOO_DEEP


def test_the_deepest_nesting_of_loops_and_ifs_compiles():
    # 18 loops around 76 `if` blocks, in the page's body: both limits at their most.
    source = async_page(nested(["if"] * 76 + ["for"] * 18, 94))
    assert block_depth(ast.parse(transpile(source))) <= 19
    namespace, _ = load(source)
    assert asyncio.run(namespace["Page"](content=["@"]).render()) == "P<i></i>@"


def test_too_deep_blocks_are_reported_at_the_opener_that_passes_the_limit():
    source = async_page(nested(["for"], 19))
    line = source.count("\n", 0, source.index(" " * 76 + "for _")) + 1
    assert error_text(source) == rendered(
        f" file: <string>:{line}:77",
        TOO_DEEP,
        "   |",
        f"{line} | " + " " * 76 + "for _ in [1]:",
        "   | " + " " * 76 + "^" * 13,
        "",
        " help: Move the inner part into a component of its own and call it here: Python "
        "limits how deeply one function nests loops, `with` and `try` blocks.",
    )


def test_a_try_is_reported_at_its_line_when_its_finally_passes_the_limit():
    # Only the `finally` of the outermost `try` shows that the bodies inside stand deeper.
    source = async_page(nested(["try-except-finally"], 9))
    assert error_text(source).splitlines()[1] == " file: <string>:14:5"


CARD = "def Card() -> Component:\n    <div>{...}{...foot}</div>\n"

ERRORS = [
    # Default children are passed as `content`: an attribute of that name would be too.
    pytest.param(
        '<{Card} content="x">kids</{Card}>\n',
        rendered(
            " file: <string>:1:1",
            "error: `content` is passed both as an attribute and as a slot fill.",
            "   |",
            ' 1 | <{Card} content="x">kids</{Card}>',
            "   | ^^^^^^^^^^^^^^^^^^^^",
            "",
            " help: Keep one of the two.",
        ),
        id="content-attribute-and-children",
    ),
    pytest.param(
        "<div>\n  <{Card} {content}>\n    <b>kids</b>\n  </{Card}>\n</div>\n",
        rendered(
            " file: <string>:2:3",
            "error: `content` is passed both as an attribute and as a slot fill.",
            "   |",
            " 2 |   <{Card} {content}>",
            "   |   ^^^^^^^^^^^^^^^^^^",
            "",
            " help: Keep one of the two.",
        ),
        id="content-shorthand-and-children",
    ),
]


@pytest.mark.parametrize(("source", "message"), ERRORS)
def test_template_is_refused(source, message):
    assert error_text(source) == message


# Blank children, or named fills alone, pass no `content`: the attribute stays alone.
@pytest.mark.parametrize(
    ("source", "expected"),
    [
        pytest.param('<{Card} content="x">\n</{Card}>\n', "<div>x</div>", id="blank-children"),
        pytest.param(
            '<{Card} content="x">\n  <{...foot}>f</{...foot}>\n</{Card}>\n', "<div>xf</div>", id="named-fill-only"
        ),
    ],
)
def test_content_attribute_without_default_children(source, expected):
    assert render(CARD + source) == expected


SITE = pathlib.Path(__file__).parent / "site"

# Templates whose blocks, branches, `end` lines and header depend on how far each line
# is indented.
INDENTED = [
    pytest.param("if a:\n    <p>x</p>\nelif b:\n    <p>y</p>\nelse:\n    <p>z</p>\n", id="branches"),
    pytest.param("<ul>\n  for i in items:\n    <li>{i}</li>\n  end\n</ul>\n", id="end-lines"),
    pytest.param("match v:\n    case 1:\n        <p>one</p>\n    case _:\n        <p>other</p>\n", id="match"),
    pytest.param("try:\n\t<p>{x}</p>\nexcept NameError:\n\t<p>none</p>\n", id="tabs"),
    # After the body of a `def` the header goes on: a prop declared over lines is one.
    pytest.param(
        "def Card() -> Component:\n    <p>x</p>\nTotal: (int\n  | None)\n---\n<p>{Total}</p>\n",
        id="header-after-a-def",
    ),
    pytest.param("<div>\n    raw:\n        <{x}>\n    end\n    {y}\n</div>\n", id="raw-block"),
    pytest.param(ICON + "def Nav() -> Component:\n    <nav>\n        <{Icon} /> Home\n    </nav>\n", id="call-in-a-body"),
]


def site_templates():
    return [pytest.param((SITE / name).read_text(), id=name) for name in sorted(p.name for p in SITE.glob("*.qh"))]


@pytest.mark.parametrize("source", INDENTED + site_templates())
def test_lines_ending_in_a_carriage_return_give_the_same_module(source):
    module = transpile(source)
    assert transpile(source.replace("\n", "\r")) == module
    compile(module, "page.py", "exec")


def test_a_misaligned_end_in_a_file_of_carriage_returns_counts_its_own_line():
    # A bare carriage return ends a line as a line feed does; the help counts the `end`
    # line's own indentation.
    lines = error_text("<div>\r    if a:\r        <p>x</p>\r      end\r</div>\r").split("\n")
    assert lines[1:6] == [
        " file: <string>:4:7",
        "error: `end` must align with the block opener.",
        "   |",
        " 4 |       end",
        "   |       ^^^",
    ]
    assert lines[-3] == " help: Indent `end` by 4 spaces."
