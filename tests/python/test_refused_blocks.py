"""Blocks that Python would refuse in the module are reported in the template: a block
without the branch it needs, and loops, `with` and `try` blocks nested deeper than Python
allows in one function."""

import ast
import asyncio

import pytest

from quarnhtml._native import transpile
from rendering import error_text, load, rendered

ICON = "def Icon() -> Component:\n    <i></i>\n"


@pytest.mark.parametrize(
    ("source", "expected"),
    [
        pytest.param(
            "try:\n    <p>a</p>\n<p>b</p>\n",
            rendered(
                " file: <string>:1:1",
                "error: This `try` block has no `except` or `finally` branch.",
                "   |",
                " 1 | try:",
                "   | ^^^^",
                "",
                " help: Add an `except` or `finally` line at the column of `try`.",
            ),
            id="try-without-handler",
        ),
        pytest.param(
            "try:\n    <p>a</p>\nelse:\n    <p>b</p>\n",
            rendered(
                " file: <string>:3:1",
                "error: The `else` branch of a `try` block needs an `except` branch.",
                "   |",
                " 3 | else:",
                "   | ^^^^^",
                "",
                " help: Add an `except` branch, or move the `else` body into the `try` body.",
            ),
            id="try-else-without-except",
        ),
        pytest.param(
            "match x:\n<p>y</p>\n",
            rendered(
                " file: <string>:1:1",
                "error: This `match` block has no `case` branch.",
                "   |",
                " 1 | match x:",
                "   | ^^^^^^^^",
                "",
                " help: Add a `case` line below `match`, for instance `case _:`.",
            ),
            id="match-without-case",
        ),
        pytest.param(
            "match x:\n    case :\n        <p>a</p>\n",
            rendered(
                " file: <string>:2:5",
                "error: This `case` line has no pattern.",
                "   |",
                " 2 |     case :",
                "   |     ^^^^^^",
                "",
                " help: Write the pattern after `case`, for instance `case _:`.",
            ),
            id="case-without-pattern",
        ),
    ],
)
def test_blocks_python_refuses_are_reported(source, expected):
    assert error_text(source) == expected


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
