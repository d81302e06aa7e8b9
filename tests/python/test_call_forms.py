"""The forms that pass a called component's stream or a slot argument on, whichever
kind of component is at either end; blank runs beside calls; the markup that a markup
assignment can't hold; slot fills that repeat an attribute, default children beside a
`content` attribute; the deepest nesting."""

import asyncio

import pytest

from rendering import body, error_text, load, render, rendered

ICON = "def Icon(*, name: str = 'i') -> Component:\n  <i>{name}</i>\nend\n"
LATE_ICON = "async def LateIcon() -> Component:\n  <b>{await later('b')}</b>\nend\n"
BOX = (
    "def Box() -> Component:\n"
    "  <div>{...}<{...footer}><small>none</small></{...footer}></div>\n"
    "end\n"
)
LATER = "async def later(text):\n  return text.upper()\nend\n"


def page(*lines):
    """An async component `Page` made of `lines`, after one await of its own."""
    return "async def Page() -> Component:\n  {await later('p')}\n" + "".join(
        "  " + line + "\n" for line in lines
    ) + "end\n"


RENDERS = [
    pytest.param(page("<{Icon} />"), "P<i>i</i>", id="async-calls-sync"),
    pytest.param(page("<{LateIcon} />"), "P<b>B</b>", id="async-calls-async"),
    pytest.param(
        page("<{Box}>", "  <{Icon} name={await later('c')} />",
             "  <{...footer}><{Icon} /></{...footer}>", "</{Box}>"),
        "P<div><i>C</i><i>i</i></div>",
        id="async-calls-sync-block-form-with-a-call-inside",
    ),
    pytest.param(
        page("<{Box}>", "  <{LateIcon} />", "</{Box}>"),
        "P<div><b>B</b><small>none</small></div>",
        id="async-block-form-calls-async-inside-and-keeps-the-fallback",
    ),
    pytest.param(
        page("<{...footer}>", "  <{Icon} />", "  <{LateIcon} />", "</{...footer}>"),
        "P<i>i</i><b>B</b>",
        id="calls-inside-a-slot-fallback",
    ),
]


@pytest.mark.parametrize("source, html", RENDERS)
def test_renders(source, html):
    assert render(ICON + LATE_ICON + BOX + LATER + source, component="Page") == html


async def pieces_of(items):
    for item in items:
        yield item


SLOT_ARGUMENTS = [
    pytest.param(lambda items: list(items), id="list"),
    pytest.param(lambda items: (item for item in items), id="generator"),
    pytest.param(pieces_of, id="async-generator"),
]

SLOT_TAKERS = [
    pytest.param(page("<p>{...}</p>"), "content", "P<p>ab</p>", id="placeholder"),
    pytest.param(page("<p>{...}|{...}</p>"), "content", "P<p>ab|ab</p>",
                 id="placeholder-used-twice"),
    pytest.param(page("<{...footer}>", "  none", "</{...footer}>"), "footer", "Pab",
                 id="slot-block"),
    pytest.param(page("<{Box}>{...}</{Box}>"), "content", "P<div>ab<small>none</small></div>",
                 id="passed-on-to-a-sync-call"),
]


@pytest.mark.parametrize("make", SLOT_ARGUMENTS)
@pytest.mark.parametrize("source, slot, html", SLOT_TAKERS)
def test_async_component_takes_each_kind_of_slot_argument(make, source, slot, html):
    namespace, _ = load(BOX + LATER + source)
    made = namespace["Page"](**{slot: make(["a", "b"])})
    assert asyncio.run(made.render()) == html


TAKE_EITHER = (
    "    if hasattr({0}, \"__aiter__\"):\n"
    "        async for _quarn_chunk in {0}:\n"
    "            yield _quarn_chunk\n"
    "    else:\n"
    "        for _quarn_chunk in {0}:\n"
    "            yield _quarn_chunk\n"
)


def indented(text, levels):
    return "".join("    " * levels + line for line in text.splitlines(keepends=True))


MODULE_TEXT = [
    pytest.param(
        page("<{Icon} />"),
        "    yield f\"\"\"{escape(await later('p'))}\"\"\"\n"
        "    _quarn_stream = Icon().render(stream=True)\n" + TAKE_EITHER.format("_quarn_stream"),
        id="simple-call",
    ),
    pytest.param(
        page("<{Box}>", "  <b>x</b>", "</{Box}>"),
        "    yield f\"\"\"{escape(await later('p'))}\"\"\"\n"
        "    # <{Box}>\n"
        "    async def _box_content():\n"
        "        yield \"\"\"<b>x</b>\"\"\"\n"
        "    _quarn_stream = Box(content=[_quarn_chunk async for _quarn_chunk in _box_content()])"
        ".render(stream=True)\n" + TAKE_EITHER.format("_quarn_stream") + "    # </{Box}>\n",
        id="block-form",
    ),
    pytest.param(
        page("<{...footer}>", "  none", "</{...footer}>"),
        "    yield f\"\"\"{escape(await later('p'))}\"\"\"\n"
        "    # <{...footer}>\n"
        "    if footer is not None:\n" + indented(TAKE_EITHER.format("footer"), 1) +
        "    else:\n"
        "        yield \"\"\"none\"\"\"\n"
        "    # </{...footer}>\n",
        id="slot-block",
    ),
    pytest.param(
        page("{...}", "{...}"),
        "    if hasattr(content, \"__aiter__\"):\n"
        "        content = [_quarn_chunk async for _quarn_chunk in content]\n"
        "    elif content is not None:\n"
        "        content = list(content)\n"
        "    yield f\"\"\"{escape(await later('p'))}\"\"\"\n"
        + ("    # <{...}>\n    if content is not None:\n"
           + indented(TAKE_EITHER.format("content"), 1) + "    # </{...}>\n") * 2,
        id="slot-used-twice-kept-as-a-list",
    ),
]


@pytest.mark.parametrize("source, expected", MODULE_TEXT)
def test_module_text(source, expected):
    assert body(source) == expected


# Each blank character that the trimming of markup runs knows, in a run of its own beside
# a call: dropped at an edge of an element, as a run of spaces is, and kept between two
# calls on one line.
BLANKS = [
    pytest.param(blank, id=repr(blank))
    for blank in (" ", "\t", " \t ", "\t\t", "\n", "\t\n", "\n\t", " \n\t\n ")
]

BLANK_RUNS = [
    pytest.param("<li>{}<{{Icon}} /></li>\n", "<li><i>i</i></li>", id="before-a-call"),
    pytest.param("<li><{{Icon}} />{}</li>\n", "<li><i>i</i></li>", id="after-a-call"),
    pytest.param("<div>{{...}}{}</div>\n", "<div>ab</div>", id="after-a-placeholder"),
    pytest.param("{{...}}{}\n", "ab", id="placeholder-line"),
    pytest.param("<li><{{Icon}} />{}<{{Icon}} /></li>\n", "<li><i>i</i>{}<i>i</i></li>",
                 id="between-two-calls"),
]


@pytest.mark.parametrize("blank", BLANKS)
@pytest.mark.parametrize("template, html", BLANK_RUNS)
def test_blank_runs_beside_calls(template, html, blank):
    source = ICON + template.format(blank)
    slots = {"content": ["a", "b"]} if "{...}" in source else {}
    assert render(source, **slots) == html.format("" if "\n" in blank else blank)


def test_blank_run_with_a_tab_is_no_statement():
    assert body("<li>\t<{Icon} /></li>\n") == (
        '    yield """<li>"""\n'
        "    yield from Icon().render(stream=True)\n"
        '    yield """</li>"""\n'
    )


ASSIGNMENT_HELP = (
    " help: Write the call where its markup should appear; a markup assignment holds plain "
    "markup only."
)

DIAGNOSTICS = [
    pytest.param(
        'icon = <{Icon} name="a > b" />\n',
        rendered(
            " file: <string>:1:8",
            "error: A markup assignment can't hold a component call or a slot.",
            "   |",
            ' 1 | icon = <{Icon} name="a > b" />',
            "   |        ^^^^^^^^^^^^^^^^^^^^^^^",
            "",
            ASSIGNMENT_HELP,
        ),
        id="call-in-a-markup-assignment",
    ),
    pytest.param(
        "<p>x</p>\nx = <div>{ ... }</div>\n",
        rendered(
            " file: <string>:2:10",
            "error: A markup assignment can't hold a component call or a slot.",
            "   |",
            " 2 | x = <div>{ ... }</div>",
            "   |          ^^^^^^^",
            "",
            ASSIGNMENT_HELP,
        ),
        id="placeholder-in-a-markup-assignment",
    ),
    pytest.param(
        "x = <b>{{...}}</b><div>{...footer}</div>\n",
        rendered(
            " file: <string>:1:24",
            "error: A markup assignment can't hold a component call or a slot.",
            "   |",
            " 1 | x = <b>{{...}}</b><div>{...footer}</div>",
            "   |                        ^^^^^^^^^^^",
            "",
            ASSIGNMENT_HELP,
        ),
        id="named-placeholder-after-literal-braces",
    ),
    pytest.param(
        "x = <div><{...aside}>a</{...aside}></div>\n",
        rendered(
            " file: <string>:1:10",
            "error: A markup assignment can't hold a component call or a slot.",
            "   |",
            " 1 | x = <div><{...aside}>a</{...aside}></div>",
            "   |          ^^^^^^^^^^^^",
            "",
            ASSIGNMENT_HELP,
        ),
        id="slot-block-in-a-markup-assignment",
    ),
    pytest.param(
        '<{Card} header="x">\n  <{...header}>h</{...header}>\n</{Card}>\n',
        rendered(
            " file: <string>:2:3",
            "error: `header` is passed both as an attribute and as a slot fill.",
            "   |",
            " 2 |   <{...header}>h</{...header}>",
            "   |   ^^^^^^^^^^^^^",
            "",
            " help: Keep one of the two.",
        ),
        id="slot-block-fill-repeats-an-attribute",
    ),
    pytest.param(
        "<{Card} {title}>\n  <h2 {...title}>t</h2>\n</{Card}>\n",
        rendered(
            " file: <string>:2:3",
            "error: `title` is passed both as an attribute and as a slot fill.",
            "   |",
            " 2 |   <h2 {...title}>t</h2>",
            "   |   ^^^^^^^^^^^^^^^",
            "",
            " help: Keep one of the two.",
        ),
        id="marked-fill-repeats-a-shorthand",
    ),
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


@pytest.mark.parametrize("source, text", DIAGNOSTICS)
def test_diagnostics(source, text):
    assert error_text(source) == text


CARD = "def Card() -> Component:\n    <div>{...}{...foot}</div>\n"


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


def test_markup_assignment_of_plain_markup_still_compiles():
    source = "x = <b>{{...}} {n}</b>\n<p>{x}</p>\n"
    assert render("n: int = 1\n---\n" + source) == "<p><b>{...} 1</b></p>"


LIMIT = 95


def nested(opener, closer, depth, inner):
    """`depth` levels of `opener`, each indented under the last, around `inner`."""
    lines = [" " * level + opener for level in range(depth)]
    lines.append(" " * depth + inner)
    lines += [" " * level + closer for level in reversed(range(depth)) if closer]
    return "".join(line + "\n" for line in lines)


def nested_matches(depth):
    """`depth` levels of nesting made of `match` blocks, each counting two, and an `if`
    when `depth` is odd."""
    lines = []
    for level in range(depth // 2):
        lines += [" " * (4 * level) + "match v:", " " * (4 * level + 2) + "case _:"]
    column = 4 * (depth // 2)
    if depth % 2:
        lines.append(" " * column + "if v:")
        column += 2
    return "".join(line + "\n" for line in lines) + " " * column + "{...}\n"


def element_with_statement(depth):
    """`depth` levels of nesting made of elements and, innermost, an `if`."""
    return nested("<div>", "</div>", depth - 1, "if v:\n" + " " * depth + "{...}")


# Templates of each nesting kind, `depth` levels deep, to stand in an async root
# component: the root's body is indented once, and an async body's forms for a slot
# indent the most, so a slot placeholder stands innermost.
NESTING_KINDS = {
    "blocks": lambda depth: nested("if v:", None, depth, "{...}"),
    "matches": nested_matches,
    "elements-with-statements": element_with_statement,
    "components": lambda depth: nested("<{Box}>", "</{Box}>", depth, "{...}"),
    "slot-blocks": lambda depth: nested("<{...s}>", "</{...s}>", depth, "{...}"),
}


def in_async_root(markup):
    return "import asyncio\nv: int = 1\n---\n" + BOX + "{await asyncio.sleep(0, 'P')}\n" + markup


@pytest.mark.parametrize("name", NESTING_KINDS)
def test_deepest_nesting_compiles(name):
    namespace, root = load(in_async_root(NESTING_KINDS[name](LIMIT)))
    html = asyncio.run(namespace[root](content=pieces_of(["@"])).render())
    assert html.startswith("P") and html.count("@") == 1


@pytest.mark.parametrize("name", NESTING_KINDS)
def test_one_level_more_is_refused(name):
    assert error_text(in_async_root(NESTING_KINDS[name](LIMIT + 1))).splitlines()[2] == (
        "error: Nesting is too deep: more than 95 levels of elements, components, slots and "
        "blocks."
    )


def test_too_deep_nesting_is_reported_at_the_opener_that_passes_the_limit():
    source = in_async_root(NESTING_KINDS["slot-blocks"](LIMIT + 1))
    line = source.count("\n", 0, source.index(" " * LIMIT + "<{...s}>")) + 1
    assert error_text(source) == rendered(
        f" file: <string>:{line}:{LIMIT + 1}",
        "error: Nesting is too deep: more than 95 levels of elements, components, slots and "
        "blocks.",
        "    |",
        f"{line} | " + " " * LIMIT + "<{...s}>",
        "    | " + " " * LIMIT + "^" * 8,
        "",
        " help: Split the template into components: move the inner part into a component of "
        "its own and call it here.",
    )
