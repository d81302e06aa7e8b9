"""Component calls, slot functions and slot placeholders: the module text the generator
writes for them and the HTML that module renders, async bodies included."""

import pytest

from quarnhtml._native import transpile

from rendering import body, render


MODULE_TEXT = [
    pytest.param("<{Card} />\n", "    yield from Card().render(stream=True)\n", id="simple-form"),
    pytest.param(
        '<{Card} title="Hi" count={n} open {label} {**attrs} />\n',
        '    yield from Card(title="Hi", count=n, open=True, label=label, **attrs)'
        ".render(stream=True)\n",
        id="each-prop-kind",
    ),
    pytest.param(
        '<{Card} v="a\\b\n\tc" w="\r\n\x00" />\n',
        '    yield from Card(v="a\\\\b\\n\\tc", w="\\r\\n\\x00").render(stream=True)\n',
        id="static-prop-escaped-carriage-return-and-nul-too",
    ),
    pytest.param(
        "<{ui.Card}>\n  <p>body</p>\n  <{...footer}>\n    <p>foot</p>\n  </{...footer}>\n</{ui.Card}>\n",
        "    # <{ui.Card}>\n"
        "    def _ui_card_content():\n"
        '        yield """<p>body</p>"""\n'
        "    def _ui_card_footer():\n"
        '        yield """<p>foot</p>"""\n'
        "    yield from ui.Card(content=_ui_card_content(), footer=_ui_card_footer())"
        ".render(stream=True)\n"
        "    # </{ui.Card}>\n",
        id="block-form-dotted",
    ),
    pytest.param(
        "<{Card}><i {...b}>B</i><i {...a}>A</i></{Card}>\n",
        "    # <{Card}>\n"
        "    def _card_a():\n"
        '        yield """<i>A</i>"""\n'
        "    def _card_b():\n"
        '        yield """<i>B</i>"""\n'
        "    yield from Card(a=_card_a(), b=_card_b()).render(stream=True)\n"
        "    # </{Card}>\n",
        id="fills-sorted-without-content",
    ),
    pytest.param(
        "<{Card}>\n  \n</{Card}>\n",
        "    yield from Card().render(stream=True)\n",
        id="mend-blank-content-is-no-content",
    ),
    pytest.param(
        "<{Layout}>\n  <{...title}>Home</{...title}>\n</{Layout}>\n",
        "    # <{Layout}>\n"
        "    def _layout_title():\n"
        '        yield """Home"""\n'
        "    yield from Layout(title=_layout_title()).render(stream=True)\n"
        "    # </{Layout}>\n",
        id="mend-blank-content-beside-a-fill-is-no-content",
    ),
    pytest.param(
        "<{Card}>\n  # later\n  <{...title}></{...title}>\n</{Card}>\n",
        "    # <{Card}>\n"
        "    def _card_content():\n"
        "        # later\n"
        "        yield from ()\n"
        "    def _card_title():\n"
        "        yield from ()\n"
        "    yield from Card(content=_card_content(), title=_card_title()).render(stream=True)\n"
        "    # </{Card}>\n",
        id="mend-slot-functions-without-yield-stay-generators",
    ),
    pytest.param(
        "async def Page() -> Component:\n  await ready()\n  <{Card}>\n"
        "    <{...title}></{...title}>\n    x = 1\n  </{Card}>\nend\n",
        "    await ready()\n"
        "    # <{Card}>\n"
        "    async def _card_content():\n"
        "\n"
        "        x = 1\n"
        "        for _quarn_chunk in ():\n"
        "            yield _quarn_chunk\n"
        "    async def _card_title():\n"
        "        for _quarn_chunk in ():\n"
        "            yield _quarn_chunk\n"
        "    _quarn_stream = Card(content=[_quarn_chunk async for _quarn_chunk in "
        "_card_content()], title=[_quarn_chunk async for _quarn_chunk in _card_title()])"
        ".render(stream=True)\n"
        "    if hasattr(_quarn_stream, \"__aiter__\"):\n"
        "        async for _quarn_chunk in _quarn_stream:\n"
        "            yield _quarn_chunk\n"
        "    else:\n"
        "        for _quarn_chunk in _quarn_stream:\n"
        "            yield _quarn_chunk\n"
        "    # </{Card}>\n",
        id="mend-async-slot-functions-without-yield-stay-async-generators",
    ),
    pytest.param(
        "async def Page() -> Component:\n  await ready()\n  def item(label):\n"
        "    <{Card} title={label} />\n    {...}\n  end\n  class Meta:\n    size = 1\n  end\n"
        "  async def later():\n    <{Card} />\n  end\n  <p>{Meta.size}</p>\nend\n",
        "    if hasattr(content, \"__aiter__\"):\n"
        "        content = [_quarn_chunk async for _quarn_chunk in content]\n"
        "    elif content is not None:\n"
        "        content = list(content)\n"
        "    await ready()\n"
        "    def item(label):\n"
        "        yield from Card(title=label).render(stream=True)\n"
        "        # <{...}>\n"
        "        if content is not None:\n"
        "            yield from content\n"
        "        # </{...}>\n"
        "    class Meta:\n"
        "        size = 1\n"
        "    async def later():\n"
        "        _quarn_stream = Card().render(stream=True)\n"
        "        if hasattr(_quarn_stream, \"__aiter__\"):\n"
        "            async for _quarn_chunk in _quarn_stream:\n"
        "                yield _quarn_chunk\n"
        "        else:\n"
        "            for _quarn_chunk in _quarn_stream:\n"
        "                yield _quarn_chunk\n"
        '    yield f"""<p>{escape(Meta.size)}</p>"""\n',
        id="nested-python-functions-have-bodies-of-their-own-kind",
    ),
    pytest.param(
        "{...}\n",
        "    # <{...}>\n    if content is not None:\n        yield from content\n    # </{...}>\n",
        id="placeholder",
    ),
    pytest.param(
        "<{...footer}>\n  none\n</{...footer}>\n",
        "    # <{...footer}>\n    if footer is not None:\n        yield from footer\n"
        '    else:\n        yield """none"""\n    # </{...footer}>\n',
        id="placeholder-with-fallback",
    ),
    pytest.param(
        "<{...footer}>\n</{...footer}>\n<{...aside}></{...aside}>\n",
        "    # <{...footer}>\n    if footer is not None:\n        yield from footer\n"
        "    else:\n        pass\n    # </{...footer}>\n"
        "    # <{...aside}>\n    if aside is not None:\n        yield from aside\n    # </{...aside}>\n",
        id="blank-and-empty-fallback",
    ),
    pytest.param(
        "async def Page() -> Component:\n  await ready()\n  <{Card}>\n    {...}\n  </{Card}>\nend\n",
        "    await ready()\n"
        "    # <{Card}>\n"
        "    async def _card_content():\n"
        "        # <{...}>\n"
        "        if content is not None:\n"
        "            if hasattr(content, \"__aiter__\"):\n"
        "                async for _quarn_chunk in content:\n"
        "                    yield _quarn_chunk\n"
        "            else:\n"
        "                for _quarn_chunk in content:\n"
        "                    yield _quarn_chunk\n"
        "        # </{...}>\n"
        "    _quarn_stream = Card(content=[_quarn_chunk async for _quarn_chunk in "
        "_card_content()]).render(stream=True)\n"
        "    if hasattr(_quarn_stream, \"__aiter__\"):\n"
        "        async for _quarn_chunk in _quarn_stream:\n"
        "            yield _quarn_chunk\n"
        "    else:\n"
        "        for _quarn_chunk in _quarn_stream:\n"
        "            yield _quarn_chunk\n"
        "    # </{Card}>\n",
        id="mend-async-forms",
    ),
    pytest.param(
        '<{Card} label="{class} {{x}} {price:.2f} {v!r} C:\\d" />\n',
        '    yield from Card(label=f"""{class_} {{x}} {"{:.2f}".format(price)} {"{!r}".format(v)} C:\\\\d""")'
        '.render(stream=True)\n',
        id="mend-interpolated-prop-f-string",
    ),
    pytest.param(
        "<{Card} label='a \"{d[\"k\"]}\"' />\n",
        '    yield from Card(label=f"""a \\"{d["k"]}\\"""").render(stream=True)\n',
        id="mend-interpolated-prop-quote-in-a-part",
    ),
    pytest.param(
        '<{Card} hx-post="/save" aria-label={l} data-id="{i}" @click for="x" class="c" />\n',
        '    yield from Card(**{"hx-post": "/save"}, **{"aria-label": l}, **{"data-id": f"{i}"}, '
        '**{"@click": True}, **{"for": "x"}, class_="c").render(stream=True)\n',
        id="mend-non-identifier-names-spread",
    ),
]


@pytest.mark.parametrize("source, expected", MODULE_TEXT)
def test_module_text(source, expected):
    assert body(source) == expected


SLOT_FUNCTION_NAMES = [
    ("Card", "_card_content"),
    ("MyCard", "_my_card_content"),
    ("HTMLCard", "_h_t_m_l_card_content"),
    ("my_Card", "_my__card_content"),
    ("a_-b", "_a_b_content"),
    ("a-_b", "_a__b_content"),
    ("Card_", "_card_content"),
    ("cards[0]", "_cards_0_content"),
    ("MyÜber", "_my_Über_content"),
    ("-Card", "_card_content"),
]


@pytest.mark.parametrize("expression, name", SLOT_FUNCTION_NAMES)
def test_slot_function_name(expression, name):
    code = transpile(f"<{{{expression}}}>x</{{{expression}}}>\n")
    assert f"\n    def {name}():\n" in code


CARD = (
    "def Card(*, title: str = '') -> Component:\n"
    "  <section>\n"
    "    <h2>{title}</h2>\n"
    "    {...}\n"
    "    <{...footer}>\n"
    "      <small>no footer</small>\n"
    "    </{...footer}>\n"
    "  </section>\n"
    "end\n"
)

RENDERED = [
    pytest.param(
        '<{Card} title="A" />\n', {},
        "<section><h2>A</h2><small>no footer</small></section>",
        id="simple-form-and-fallback",
    ),
    pytest.param(
        "<{Card} title={t}>\n  <p>body</p>\n  <{...footer}>\n    <b>by block</b>\n  </{...footer}>\n"
        "</{Card}>\n",
        {"t": "T"},
        "<section><h2>T</h2><p>body</p><b>by block</b></section>",
        id="content-and-fill-by-block",
    ),
    pytest.param(
        "<{Card}><i {...footer}>by marker</i></{Card}>\n", {},
        "<section><h2></h2><i>by marker</i></section>",
        id="fill-by-marker",
    ),
    pytest.param(
        "def Tree(*, node: dict) -> Component:\n"
        "  @subcomponent\n"
        "  def Item(*, item: dict) -> Component:\n"
        "    <li>\n"
        "      {item['name']}\n"
        "      if item['children']:\n"
        "        <ul>\n"
        "          for child in item['children']:\n"
        "            <{Item} item={child} />\n"
        "        </ul>\n"
        "    </li>\n"
        "  end\n"
        "  <ul>\n"
        "    for child in node['children']:\n"
        "      <{Item} item={child} />\n"
        "  </ul>\n"
        "end\n"
        "<{Tree} node={tree} />\n",
        {"tree": {"children": [{"name": "a", "children": [{"name": "b", "children": []}]},
                               {"name": "c", "children": []}]}},
        "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>",
        id="subcomponent-calls-itself-in-a-loop",
    ),
    pytest.param(
        '<{Card} title="Welcome, {name} {{x}} {price:.2f}\\\\" />\n',
        {"name": "O'Brien & Co", "price": 2},
        "<section><h2>Welcome, O&#x27;Brien &amp; Co {x} 2.00\\\\</h2>"
        "<small>no footer</small></section>",
        id="mend-interpolated-prop-escaped-once",
    ),
    pytest.param(
        "def Titled() -> Component:\n  <title>{...title}</title>\nend\n"
        "<{Titled}>\n  <{...title}>Home</{...title}>\n</{Titled}>\n",
        {},
        "<title>Home</title>",
        id="mend-blank-content-to-a-component-without-a-default-slot",
    ),
    pytest.param(
        "def Box() -> Component:\n  <div>\n    if content is None:\n      empty\n    {...}\n    {...footer}\n  </div>\nend\n"
        "<{Box}>\n  <{...footer}></{...footer}>\n</{Box}>\n<{Card}>\n  <{...footer}></{...footer}>\n</{Card}>\n",
        {},
        "<div>empty</div><section><h2></h2></section>",
        id="mend-blank-content-keeps-the-fallback-and-an-empty-fill-renders-nothing",
    ),
    pytest.param(
        "def Button(**attrs) -> Component:\n  <button {**attrs}>go</button>\nend\n"
        '<{Button} hx-post="/save" data-id={7} />\n',
        {},
        '<button hx-post="/save" data-id="7">go</button>',
        id="mend-non-identifier-names",
    ),
]


@pytest.mark.parametrize("source, props, html", RENDERED)
def test_rendered(source, props, html):
    header = "t: str = ''\nname: str = ''\nprice: float = 0\ntree: dict = None\n---\n"
    assert render(header + CARD + source, **props) == html


def test_async_component_calls_another_and_renders_a_slot():
    source = CARD + (
        "async def Frame() -> Component:\n"
        "  <div>{await value('f')}{...}</div>\n"
        "end\n"
        "async def Page() -> Component:\n"
        "  <{Card} title={await value('t')}>\n"
        "    <{Frame}>\n"
        "      <i>{await value('c')}</i>\n"
        "    </{Frame}>\n"
        "  </{Card}>\n"
        "end\n"
        "async def value(text):\n"
        "  return text.upper()\n"
        "end\n"
    )
    html = "<section><h2>T</h2><div>F<i>C</i></div><small>no footer</small></section>"
    assert render(source, "Page") == html


def test_mend_async_call_with_blank_content_and_an_empty_fill_renders():
    source = CARD + (
        "async def Page() -> Component:\n"
        "  title = await value('t')\n"
        "  <{Card} title={title}>\n"
        "    <{...footer}></{...footer}>\n"
        "  </{Card}>\n"
        "end\n"
        "async def value(text):\n"
        "  return text.upper()\n"
        "end\n"
    )
    assert render(source, "Page") == "<section><h2>T</h2></section>"
