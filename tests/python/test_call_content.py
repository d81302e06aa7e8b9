"""What a call's content passes and what a component's default slot block renders: the
blanks on a call's tag lines stay in the content, a call or slot tag inside a line of
markup is a tag, and a `<{...}>` that a `</{...}>` closes holds the default slot's
fallback."""

import pytest

from rendering import render


BOLD = "def B() -> Component:\n  <b>{...}</b>\nend\n"

CONTENT = [
    pytest.param("<{B}>Price: </{B}>\n", "<b>Price: </b>", id="blank-before-the-closing-tag"),
    pytest.param("<{B}> Colour</{B}>\n", "<b> Colour</b>", id="blank-after-the-opening-tag"),
    pytest.param(
        "<p><{B}>Price: </{B}>|<{B}> Colour</{B}>|</p>\n",
        "<p><b>Price: </b>|<b> Colour</b>|</p>",
        id="calls-inside-an-element",
    ),
    pytest.param("<{B}> {n} items </{B}>\n", "<b> 3 items </b>", id="around-a-field"),
    pytest.param("<{B}>  <i>x</i>\t</{B}>\n", "<b>  <i>x</i>\t</b>", id="around-an-element"),
    pytest.param(
        "<{B}> <{B}>x</{B}> </{B}>\n", "<b> <b>x</b> </b>", id="beside-a-call-on-the-tag-line"
    ),
    pytest.param(
        "<{B}>\n  Price: </{B}>\n", "<b>Price: </b>", id="blank-on-the-closing-tag-line-only"
    ),
    pytest.param("<{B}>\n  Price\n</{B}>\n", "<b>Price</b>", id="line-breaks-still-trimmed"),
    pytest.param("<{B}>Total:  \n</{B}>\n", "<b>Total:</b>", id="blanks-before-a-line-break-trimmed"),
    pytest.param("<{B}><u>x</u> </{B}>\n", "<b><u>x</u> </b>", id="after-an-element"),
]


@pytest.mark.parametrize("call, html", CONTENT)
def test_content_keeps_the_blanks_on_the_tag_lines(call, html):
    assert render("n: int = 3\n---\n" + BOLD + call, n=3) == html


def test_async_content_keeps_the_blanks_on_the_tag_lines():
    source = BOLD + "async def Page() -> Component:\n  <{B}> {await n()}: </{B}>\nend\n"
    source += "async def n():\n  return 2\nend\n"
    assert render(source, "Page") == "<b> 2: </b>"


ICON = "def Icon(*, name: str) -> Component:\n    <i class={name}></i>\n"

# Component and slot opening tags inside a line are tags.
IN_A_LINE = [
    pytest.param(
        ICON + 'def Item(*, label: str) -> Component:\n    <li><{Icon} name="home" /> {label}</li>\n',
        "Item",
        {"label": "Home"},
        '<li><i class="home"></i> Home</li>',
        id="call-inside-a-line",
    ),
    pytest.param(
        ICON + "def Item() -> Component:\n    <li><{Icon} name={'a'}></{Icon}><b>x</b></li>\n",
        "Item",
        {},
        '<li><i class="a"></i><b>x</b></li>',
        id="call-with-closing-tag-inside-a-line",
    ),
    pytest.param(
        "def Card() -> Component:\n    <h1><{...title}>Untitled</{...title}></h1>\n",
        "Card",
        {},
        "<h1>Untitled</h1>",
        id="slot-block-inside-a-line",
    ),
    pytest.param(
        "def Card() -> Component:\n    <h1><{...title}>Untitled</{...title}></h1>\n"
        "def Page() -> Component:\n    <{Card}><{...title}>Hello</{...title}></{Card}>\n",
        "Page",
        {},
        "<h1>Hello</h1>",
        id="slot-fill-inside-a-line",
    ),
]


@pytest.mark.parametrize(("source", "component", "props", "expected"), IN_A_LINE)
def test_call_and_slot_tags_inside_a_line_are_tags(source, component, props, expected):
    assert render(source, component, **props) == expected


TITLED = "def T() -> Component:\n  <b>{...title}|{...}</b>\nend\n"

# A slot block's ends stand beside its tags: as a fill, and as a component's fallback.
SLOT_BLOCKS = [
    pytest.param(TITLED, "<{T}><{...title}>Home </{...title}>x</{T}>\n", "<b>Home |x</b>", id="fill"),
    pytest.param(TITLED, "<{T}><{...title}> Home</{...title}></{T}>\n", "<b> Home|</b>", id="fill-lead"),
    pytest.param(
        TITLED,
        "<{T}>\n  <{...title}>\n    Home\n  </{...title}>\n</{T}>\n",
        "<b>Home|</b>",
        id="fill-over-lines-trimmed",
    ),
    pytest.param(
        "def F() -> Component:\n  <p><{...x}>a </{...x}>b</p>\nend\n", "<{F} />\n", "<p>a b</p>",
        id="fallback",
    ),
    pytest.param(
        "def F() -> Component:\n  <p>[<{...}> a </{...}>]</p>\nend\n", "<{F} />\n", "<p>[ a ]</p>",
        id="default-fallback",
    ),
    pytest.param(
        "def F() -> Component:\n  <p><{...x}>\n    a\n  </{...x}>b</p>\nend\n", "<{F} />\n",
        "<p>ab</p>", id="fallback-over-lines-trimmed",
    ),
]


@pytest.mark.parametrize("component, call, html", SLOT_BLOCKS)
def test_slot_blocks_keep_the_blanks_on_their_tag_lines(component, call, html):
    assert render(component + call) == html


def with_slot(body):
    return "def C() -> Component:\n" + body + "end\n"


DEFAULT_SLOT = [
    pytest.param(
        "  <p><{...}>empty</{...}></p>\n", "<p>full</p>", "<p>empty</p>", id="block-on-one-line"
    ),
    pytest.param(
        "  <div>\n    <{...}>\n      <i>none</i>\n    </{...}>\n  </div>\n",
        "<div>full</div>",
        "<div><i>none</i></div>",
        id="block-over-lines",
    ),
    pytest.param("  <p><{...}></{...}></p>\n", "<p>full</p>", "<p></p>", id="empty-fallback"),
    pytest.param(
        "  <p><{...}>{label}!</{...}></p>\n", "<p>full</p>", "<p>none!</p>", id="fallback-with-a-field"
    ),
    pytest.param(
        "  <ul>\n    for i in range(2):\n      <li><{...}>-</{...}></li>\n  </ul>\n",
        "<ul><li>full</li><li>full</li></ul>",
        "<ul><li>-</li><li>-</li></ul>",
        id="block-in-a-loop",
    ),
    pytest.param(
        "  <p><{B}><{...}>none</{...}></{B}></p>\n",
        "<p><b>full</b></p>",
        "<p><b>none</b></p>",
        id="block-passed-on-as-content",
    ),
    pytest.param(
        "  <p><{...}>a<{...}>b</{...}></p>\n",
        "<p>fullafull</p>",
        "<p>ab</p>",
        id="placeholder-then-block",
    ),
    pytest.param(
        "  <p><{...}>tail</p>\n", "<p>fulltail</p>", "<p>tail</p>", id="unclosed-stays-a-placeholder"
    ),
]


@pytest.mark.parametrize("body, given, fallback", DEFAULT_SLOT)
def test_default_slot_block_renders_its_fallback_without_content(body, given, fallback):
    source = "label: str = 'none'\n---\n" + BOLD + with_slot(body)
    assert render(source + "<{C}>full</{C}>\n") == given
    assert render(source + "<{C} />\n") == fallback


def test_async_default_slot_block():
    source = with_slot("  <p><{...}>empty</{...}></p>\n").replace("def C", "async def C")
    source += "async def Page() -> Component:\n  <{C}>full</{C}><{C} />\nend\n"
    assert render(source, "Page") == "<p>full</p><p>empty</p>"
