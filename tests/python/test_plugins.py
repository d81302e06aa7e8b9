"""The per-body passes: the return-and-yield check, slot fills, class renaming, async
detection, slot props, default guards and the spread prop."""

import pytest

from quarnhtml._native import transpile
from rendering import error_text, load, render, rendered


CARD = "def Card() -> Component:\n"

ERRORS = [
    pytest.param(
        CARD + "    return 1\n    <p>x</p>\n",
        rendered(
            " file: <string>:2:5",
            "error: Components cannot return a value.",
            "   |",
            " 2 |     return 1",
            "   |     ^^^^^^^^",
            "",
            " help: Use bare 'return' to stop rendering.",
        ),
        id="return-value",
    ),
    pytest.param(
        "<p>x</p>\nreturn(x)\n",
        rendered(
            " file: <string>:2:1",
            "error: Components cannot return a value.",
            "   |",
            " 2 | return(x)",
            "   | ^^^^^^^^^",
            "",
            " help: Use bare 'return' to stop rendering.",
        ),
        id="return-call-form-in-root",
    ),
    pytest.param(
        CARD + "    yield from items\n    <p>x</p>\n",
        rendered(
            " file: <string>:2:5",
            "error: Components cannot use explicit yield.",
            "   |",
            " 2 |     yield from items",
            "   |     ^^^^^^^^^^^^^^^^",
            "",
            " help: Write markup directly; Quarn yields rendered output.",
        ),
        id="yield",
    ),
    pytest.param(
        # The nested definition is checked before the body around it.
        "def Outer() -> Component:\n    return 1\n    def Inner() -> Component:\n"
        "        yield\n        <p>i</p>\n    <{Inner} />\n",
        rendered(
            " file: <string>:4:9",
            "error: Components cannot use explicit yield.",
            "   |",
            " 4 |         yield",
            "   |         ^^^^^",
            "",
            " help: Write markup directly; Quarn yields rendered output.",
        ),
        id="nested-definition-first",
    ),
    pytest.param(
        "<div {...title}>T</div>\n",
        rendered(
            " file: <string>:1:6",
            "error: The `title` slot marker is not a direct component child.",
            "   |",
            " 1 | <div {...title}>T</div>",
            "   |      ^^^^^^^^^^",
            "",
            " help: Move this element directly inside the component call.",
        ),
        id="misplaced-marker",
    ),
    pytest.param(
        "<{Card}>\n    <div {...a}>\n        <b {...b}>x</b>\n    </div>\n</{Card}>\n",
        rendered(
            " file: <string>:3:12",
            "error: The `b` slot marker is not a direct component child.",
            "   |",
            " 3 |         <b {...b}>x</b>",
            "   |            ^^^^^^",
            "",
            " help: Move this element directly inside the component call.",
        ),
        id="marker-inside-a-fill",
    ),
    pytest.param(
        "<{Card} {...a} />\n",
        rendered(
            " file: <string>:1:9",
            "error: The `a` slot marker is not a direct component child.",
            "   |",
            " 1 | <{Card} {...a} />",
            "   |         ^^^^^^",
            "",
            " help: Move this element directly inside the component call.",
        ),
        id="marked-call-outside-a-call",
    ),
    pytest.param(
        "<{Card}>\n    <h1 {...a} {...b}>T</h1>\n</{Card}>\n",
        rendered(
            " file: <string>:2:9",
            "error: An element can fill only one named slot.",
            "   |",
            " 2 |     <h1 {...a} {...b}>T</h1>",
            "   |                ^^^^^^",
            " 2 |     <h1 {...a} {...b}>T</h1>",
            "   |         ^^^^^^ first slot",
            "",
            " help: Remove one slot marker, or use explicit named slot blocks.",
        ),
        id="two-markers",
    ),
    pytest.param(
        "<{Card}>\n    <h1 {...content}>T</h1>\n</{Card}>\n",
        rendered(
            " file: <string>:2:9",
            "error: `content` names the default slot, not a named slot.",
            "   |",
            " 2 |     <h1 {...content}>T</h1>",
            "   |         ^^^^^^^^^^^^",
            "",
            " help: Remove the marker for default content, or rename this named slot.",
        ),
        id="content-marker",
    ),
    pytest.param(
        "<{Card}>\n    <{...content}>T</{...content}>\n</{Card}>\n",
        rendered(
            " file: <string>:2:5",
            "error: `content` names the default slot, not a named slot.",
            "   |",
            " 2 |     <{...content}>T</{...content}>",
            "   |     ^^^^^^^^^^^^^^",
            "",
            " help: Remove the marker for default content, or rename this named slot.",
        ),
        id="content-slot-block",
    ),
    pytest.param(
        "<{Card}>\n    <h1 {...}>T</h1>\n</{Card}>\n",
        rendered(
            " file: <string>:2:9",
            "error: A slot fill must have a name.",
            "   |",
            " 2 |     <h1 {...}>T</h1>",
            "   |         ^^^^^",
            "",
            " help: Remove the marker for default content, or use `{...name}`.",
        ),
        id="unnamed-fill",
    ),
    pytest.param(
        "<{Card}>\n    <h1 {...a}>T</h1>\n    <{...a}>x</{...a}>\n</{Card}>\n",
        rendered(
            " file: <string>:2:9",
            "error: The `a` slot is filled more than once.",
            "   |",
            " 3 |     <{...a}>x</{...a}>",
            "   |     ^^^^^^^^",
            " 2 |     <h1 {...a}>T</h1>",
            "   |         ^^^^^^ first fill",
            "",
            " help: Wrap all content for this slot in one named slot block.",
        ),
        id="duplicate-fill",
    ),
    pytest.param(
        "def Card(*, content: str) -> Component:\n    <p>x</p>\n",
        rendered(
            " file: <string>:1:13",
            "error: `content` is reserved for the default slot.",
            "   |",
            " 1 | def Card(*, content: str) -> Component:",
            "   |             ^^^^^^^^^^^^",
            "",
            " help: Rename this prop. Use `{...}` to render caller content.",
        ),
        id="reserved-prop",
    ),
    pytest.param(
        "**content\n---\n<p>x</p>\n",
        rendered(
            " file: <string>:1:1",
            "error: `content` is reserved for the default slot.",
            "   |",
            " 1 | **content",
            "   | ^^^^^^^^^",
            "",
            " help: Rename this prop. Use `{...}` to render caller content.",
        ),
        id="reserved-catch-all",
    ),
    pytest.param(
        "<p>{...content}</p>\n",
        rendered(
            " file: <string>:1:4",
            "error: `content` names the default slot, not a named slot.",
            "   |",
            " 1 | <p>{...content}</p>",
            "   |    ^^^^^^^^^^^^",
            "",
            " help: Use `{...}` for the default slot, or rename this named slot.",
        ),
        id="content-slot",
    ),
    pytest.param(
        "title: str\n---\n<h1>{...title}</h1>\n<p>{...title}</p>\n",
        rendered(
            " file: <string>:1:1",
            "error: `title` is both a prop and a named slot.",
            "   |",
            " 4 | <p>{...title}</p>",
            "   |    ^^^^^^^^^^",
            " 1 | title: str",
            "   | ^^^^^^^^^^ prop declared here",
            "",
            " help: Rename the prop or the slot.",
        ),
        id="prop-and-slot-at-last-reference",
    ),
    pytest.param(
        "<p>{...class}</p>\n",
        rendered(
            " file: <string>:1:4",
            "error: `class` is not a valid slot name.",
            "   |",
            " 1 | <p>{...class}</p>",
            "   |    ^^^^^^^^^^",
            "",
            " help: Name the slot with a Python identifier that is not a keyword.",
        ),
        id="keyword-slot-name",
    ),
    pytest.param(
        "<p>{...side-bar}</p>\n",
        rendered(
            " file: <string>:1:4",
            "error: `side-bar` is not a valid slot name.",
            "   |",
            " 1 | <p>{...side-bar}</p>",
            "   |    ^^^^^^^^^^^^^",
            "",
            " help: Name the slot with a Python identifier that is not a keyword.",
        ),
        id="slot-name-not-an-identifier",
    ),
    pytest.param(
        "<{Card}>\n    <{...side-bar}>x</{...side-bar}>\n</{Card}>\n",
        rendered(
            " file: <string>:2:5",
            "error: `side-bar` is not a valid slot name.",
            "   |",
            " 2 |     <{...side-bar}>x</{...side-bar}>",
            "   |     ^^^^^^^^^^^^^^^",
            "",
            " help: Name the slot with a Python identifier that is not a keyword.",
        ),
        id="fill-name-not-an-identifier",
    ),
    pytest.param(
        "<{Card}>\n    <p {...for}>x</p>\n</{Card}>\n",
        rendered(
            " file: <string>:2:8",
            "error: `for` is not a valid slot name.",
            "   |",
            " 2 |     <p {...for}>x</p>",
            "   |        ^^^^^^^^",
            "",
            " help: Name the slot with a Python identifier that is not a keyword.",
        ),
        id="keyword-fill-name",
    ),
]


@pytest.mark.parametrize("source, expected", ERRORS)
def test_plugin_errors(source, expected):
    assert error_text(source) == expected


SPREADS = "<div {**attrs}>\n</div>\n<{Card} {**rest} />\n"
SPREAD_MESSAGE = (
    "Cannot use {**attrs} and {**rest} in the same template \u2014 only one spread parameter "
    "is allowed per component"
)


@pytest.mark.parametrize(
    "color, expected",
    [
        (False, "error: Generation error: " + SPREAD_MESSAGE + "\n"),
        (True, "\x1b[1;31merror\x1b[0m: \x1b[1m" + SPREAD_MESSAGE + "\x1b[0m\n"),
    ],
)
def test_two_spread_names(color, expected):
    assert error_text(SPREADS, filename="page.html", color=color) == expected


@pytest.mark.parametrize(
    "source",
    [
        pytest.param(CARD + "    return\n    <p>x</p>\n", id="bare-return"),
        pytest.param(CARD + "    return   # done\n    <p>x</p>\n", id="return-and-comment"),
        pytest.param(CARD + "    returned = 1\n    yielded = 3\n    yield_value()\n    <p>x</p>\n",
                     id="words-that-start-alike"),
        pytest.param(CARD + "    def inner():\n        return 1\n    <p>{inner()}</p>\n",
                     id="return-in-nested-def"),
        pytest.param("import os\nyield 1\ndef helper():\n    return 2\n", id="module-mode-root"),
        pytest.param("<{Card}>\n    <{...a}>x</{...a}>\n</{Card}>\n<{Card}>\n"
                     "    <p {...a}>y</p>\n</{Card}>\n", id="same-slot-in-two-calls"),
        pytest.param("<div {**attrs}>\n    <{Card} {**attrs} />\n</div>\n", id="one-spread-twice"),
    ],
)
def test_accepted(source):
    transpile(source)


def module(imports, *lines):
    """A generated module: its import lines, two empty lines, then the given lines."""
    return "".join(line + "\n" for line in [*imports, "", "", *lines])


EFFECTS = [
    pytest.param(
        'class: str\n---\n<p class={class}>{class}</p>\n<{Card} class="x" />\n<{Card} {class} />\n',
        module(
            ["from quarn import component, escape, render_class"],
            "@component",
            "def Render(",
            "        *,",
            "        class_: str,",
            "):",
            '    yield f"""<p class="{render_class(class_)}">{escape(class_)}</p>"""',
            '    yield from Card(class_="x").render(stream=True)',
            "    yield from Card(class_=class_).render(stream=True)",
        ),
        id="class-renamed",
    ),
    pytest.param(
        # Headers and statements are renamed; `case` patterns and `except` types are not.
        "class = 1\nif x == '''a ' class''' or class:\n    <p>a</p>\n"
        "elif class:\n    <p>b</p>\nend\n"
        "for class in class.items:\n    <p>c</p>\nend\nwhile class:\n    <p>d</p>\nend\n"
        "with open(class) as class:\n    <p>e</p>\nend\nmatch class:\n    case class:\n"
        "        <p>f</p>\nend\ntry:\n    <p>g</p>\nexcept class:\n    <p>h</p>\nend\n",
        module(
            ["from quarn import component"],
            "@component",
            "def Render():",
            "    class_ = 1",
            "    if x == '''a ' class''' or class_:",
            '        yield """<p>a</p>"""',
            "    elif class_:",
            '        yield """<p>b</p>"""',
            "    for class_ in class_.items:",
            '        yield """<p>c</p>"""',
            "    while class_:",
            '        yield """<p>d</p>"""',
            "    with open(class_) as class_:",
            '        yield """<p>e</p>"""',
            "    match class_:",
            "        case class:",
            '            yield """<p>f</p>"""',
            "    try:",
            '        yield """<p>g</p>"""',
            "    except class:",
            '        yield """<p>h</p>"""',
        ),
        id="class-renamed-in-block-headers",
    ),
    pytest.param(
        "<main>{...}</main>\n<p>{...b}{...a}{...B}{...}</p>\n",
        module(
            ["from collections.abc import Iterable", "from quarn import component"],
            "@component",
            "def Render(",
            "        *,",
            "        content: Iterable[str] | None = None,",
            "        B: Iterable[str] | None = None,",
            "        a: Iterable[str] | None = None,",
            "        b: Iterable[str] | None = None,",
            "):",
            "    if content is not None:",
            "        content = list(content)",
            '    yield """<main>"""',
            "    # <{...}>",
            "    if content is not None:",
            "        yield from content",
            "    # </{...}>",
            '    yield """</main>"""',
            '    yield """<p>"""',
            "    # <{...b}>",
            "    if b is not None:",
            "        yield from b",
            "    # </{...b}>",
            "    # <{...a}>",
            "    if a is not None:",
            "        yield from a",
            "    # </{...a}>",
            "    # <{...B}>",
            "    if B is not None:",
            "        yield from B",
            "    # </{...B}>",
            "    # <{...}>",
            "    if content is not None:",
            "        yield from content",
            "    # </{...}>",
            '    yield """</p>"""',
        ),
        id="slot-props-sorted-by-name",
    ),
    pytest.param(
        # The fills leave the call's children and are still walked (`class` is renamed
        # in one); the placeholder inside the in-place definition gives that definition
        # its `content` prop, not the root.
        'def Card() -> Component:\n    <div class="card">{...}</div>\n'
        "<{Card}>\n    <h1 {...title}>{class}</h1>\n    <{...foot}>F</{...foot}>\n</{Card}>\n",
        module(
            [
                "from collections.abc import Iterable",
                "from quarn import component, Component, escape",
            ],
            "@component",
            "def Render():",
            "    @component",
            "    def Card(",
            "            *,",
            "            content: Iterable[str] | None = None,",
            "    ) -> Component:",
            '        yield """<div class="card">"""',
            "        # <{...}>",
            "        if content is not None:",
            "            yield from content",
            "        # </{...}>",
            '        yield """</div>"""',
            "    # <{Card}>",
            "    def _card_foot():",
            '        yield """F"""',
            "    def _card_title():",
            '        yield f"""<h1>{escape(class_)}</h1>"""',
            "    yield from Card(foot=_card_foot(), title=_card_title()).render(stream=True)",
            "    # </{Card}>",
        ),
        id="slot-fills",
    ),
    pytest.param(
        "items: list[str] | None = []\nopts: Optional[dict] = dict()\nmore: None | set = set()\n"
        "keep: list = []\nnone: list | None = None\nother: list | None = tuple()\n"
        "tight: dict|None = {}\nbare: Optional[list]\n---\n<p>{items}</p>\n",
        module(
            ["from typing import Optional", "from quarn import component, escape"],
            "@component",
            "def Render(",
            "        *,",
            "        items: list[str] | None = None,",
            "        opts: Optional[dict] = None,",
            "        more: None | set = None,",
            "        keep: list = [],",
            "        none: list | None = None,",
            "        other: list | None = tuple(),",
            "        tight: dict|None = {},",
            "        bare: Optional[list],",
            "):",
            "    if items is None:",
            "        items = []",
            "    if opts is None:",
            "        opts = dict()",
            "    if more is None:",
            "        more = set()",
            '    yield f"""<p>{escape(items)}</p>"""',
        ),
        id="mutable-default-guards",
    ),
    pytest.param(
        "def Load() -> Component:\n    data = await fetch()\n    <p>{data}</p>\n\n"
        "async def Plain() -> Component:\n    <p>x</p>\n",
        module(
            ["from quarn import component, Component, escape"],
            "@component",
            "async def Load() -> Component:",
            "    data = await fetch()",
            '    yield f"""<p>{escape(data)}</p>"""',
            "",
            "",
            "@component",
            "def Plain() -> Component:",
            '    yield """<p>x</p>"""',
            "",
            "",
        ),
        id="async-decided-by-the-body",
    ),
    pytest.param(
        "async with lock:\n    <p>x</p>\nend\n",
        module(
            ["from quarn import component"],
            "@component",
            "async def Render():",
            "    async with lock:",
            '        yield """<p>x</p>"""',
        ),
        id="async-with",
    ),
    pytest.param(
        "<p>{await(x)}</p>\nif ok:\n    <p>a</p>\nelif await ready():\n    <p>b</p>\nend\n",
        module(
            ["from quarn import component, escape"],
            "@component",
            "def Render():",
            '    yield f"""<p>{escape(await(x))}</p>"""',
            "    if ok:",
            '        yield """<p>a</p>"""',
            "    elif await ready():",
            '        yield """<p>b</p>"""',
        ),
        id="awaits-that-do-not-count",
    ),
    pytest.param(
        "<div {** attrs }>\n    <{Card} {**attrs} />\n</div>\n",
        module(
            ["from quarn import component, spread_attrs"],
            "@component",
            "def Render(",
            "        **attrs,",
            "):",
            '    yield f"""<div{spread_attrs(attrs)}>"""',
            "    yield from Card(**attrs).render(stream=True)",
            '    yield """</div>"""',
        ),
        id="catch-all-spread-prop",
    ),
    pytest.param(
        "attrs: dict\n---\n<div {**attrs}>x</div>\n<p {**options}></p>\n",
        module(
            ["from quarn import component, spread_attrs"],
            "@component",
            "def Render(",
            "        *,",
            "        attrs: dict,",
            "):",
            '    yield f"""\\',
            "<div{spread_attrs(attrs)}>x</div>",
            '<p{spread_attrs(options)}></p>"""',
        ),
        id="declared-or-unknown-spreads-add-nothing",
    ),
]


# Rows that show what the chain leaves alone on purpose: a statement keeps `class` and
# an `await` that does not count leaves the body sync, so Python refuses those modules.
NOT_PYTHON = {"class-renamed-in-block-headers", "awaits-that-do-not-count"}


@pytest.mark.parametrize("source, expected", EFFECTS)
def test_plugin_effects_on_the_module(source, expected, request):
    code = transpile(source)
    assert code == expected
    if request.node.callspec.id not in NOT_PYTHON:
        compile(code, "page.py", "exec")


@pytest.mark.parametrize(
    "expression, renamed",
    [
        ("class", "class_"),
        ("klass + classes + Class + class_", "klass + classes + Class + class_"),
        ("obj.class", "obj.class"),
        ("obj . class", "obj . class_"),
        ("dict(class=1)", "dict(class_=1)"),
        ("d['class'] + \"class\"", "d['class'] + \"class\""),
        ('f"{class}"', 'f"{class}"'),
        ("\u00f1class + class\u00b2", "\u00f1class + class\u00b2"),
        ("1class", "1class_"),
    ],
)
def test_class_renamed_in_expressions(expression, renamed):
    assert transpile("<p>{" + expression + "}</p>\n") == module(
        ["from quarn import component, escape"],
        "@component",
        "def Render():",
        '    yield f"""<p>{escape(' + renamed + ')}</p>"""',
    )


def test_class_renamed_beside_an_escaped_quote():
    # No field holds the backslash: the value stands between two halves of the literal.
    assert transpile("<p>{'it\\'s class' + class}</p>\n") == module(
        ["from quarn import component, escape"],
        "@component",
        "def Render():",
        '    yield f"""<p>""" + "{}".format(escape(\'it\\\'s class\' + class_)) + f"""</p>"""',
    )


def test_text_after_an_unclosed_literal_is_left_alone():
    assert transpile('if y == "a or class:\n    <p>x</p>\nend\n') == module(
        ["from quarn import component"],
        "@component",
        "def Render():",
        '    if y == "a or class:',
        '        yield """<p>x</p>"""',
    )


def test_guarded_default_is_fresh_for_every_render():
    source = "items: list[str] | None = []\n---\nitems.append('x')\n<p>{len(items)}</p>\n"
    namespace, root = load(source)
    page = namespace[root]
    assert [page().render(), page().render(), page(items=["a", "b"]).render()] == [
        "<p>1</p>",
        "<p>1</p>",
        "<p>3</p>",
    ]


def test_undeclared_spread_passes_the_callers_extra_arguments_on():
    source = (
        "def Button() -> Component:\n    <button {**attrs}>go</button>\n"
        '<{Button} id="b" disabled />\n'
    )
    assert render(source) == '<button id="b" disabled>go</button>'
