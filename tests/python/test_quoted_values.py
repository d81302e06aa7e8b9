"""Quoted attribute values of elements and calls: a doubled brace stands for one brace,
as in markup text, and only an interpolation nests brackets and strings, so a bracket
outside one is an ordinary character and the quote ends the value."""

import pytest

from rendering import body, render

TITLE = "def Title(*, t: str = '') -> Component:\n  <b>{t}</b>\nend\n"

MODULE_TEXT = [
    # Doubled braces in static values, in a plain run, an f-string run and a call.
    pytest.param('<a title="{{x}}">t</a>\n', '    yield """<a title="{x}">t</a>"""\n', id="static-plain"),
    pytest.param(
        '<div x-data="{{ open: false }}" id={i}>t</div>\n',
        '    yield f"""<div x-data="{{ open: false }}" id="{escape(i)}">t</div>"""\n',
        id="static-in-f-string",
    ),
    pytest.param(
        '<a v="{{a}" x="}}}" y="{{{{">t</a>\n',
        '    yield """<a v="{a}" x="}}" y="{{">t</a>"""\n',
        id="static-odd-runs",
    ),
    pytest.param(
        '<{Card} t="{{x}}" u="{{ a: 1 }}" />\n',
        '    yield from Card(t="{x}", u="{ a: 1 }").render(stream=True)\n',
        id="static-prop",
    ),
    # Brackets outside interpolations are ordinary characters.
    pytest.param(
        '<a title="Price (USD">t</a>\n<span title=":-(">:)</span>\n<input pattern="[0-9" />\n',
        '    yield """\\\n<a title="Price (USD">t</a>\n<span title=":-(">:)</span>\n'
        '<input pattern="[0-9">"""\n',
        id="open-brackets",
    ),
    pytest.param(
        '<a title="a)" href="b]">t</a>\n',
        '    yield """<a title="a)" href="b]">t</a>"""\n',
        id="closing-brackets",
    ),
    pytest.param(
        '<{Card} label="(a" note="[b" />\n',
        '    yield from Card(label="(a", note="[b").render(stream=True)\n',
        id="brackets-in-props",
    ),
    # An interpolation still takes its brackets and strings along.
    pytest.param(
        '<a title="({d["k"]})">t</a>\n',
        '    yield f"""<a title="({escape(d["k"])})">t</a>"""\n',
        id="quote-inside-an-interpolation",
    ),
    # A field that ends in "}}" holds an interpolation; a brace in a string is no brace.
    pytest.param(
        '<a title="{n:>{w}}">t</a>\n',
        '    yield f"""<a title="{escape("{:{}}".format(n, f">{w}"))}">t</a>"""\n',
        id="nested-spec-field",
    ),
    pytest.param(
        """<a title="{'}'}" data-a='{"{"}}}'>t</a>\n""",
        """    yield f\"\"\"<a title="{escape('}')}" data-a="{escape("{")}}}">t</a>\"\"\"\n""",
        id="brace-in-a-string",
    ),
    pytest.param(
        """<{Card} t="{'}'}" u="{n:>{w}}" />\n""",
        """    yield from Card(t=f"{'}'}", u=f\"\"\"{"{:{}}".format(n, f">{w}")}\"\"\").render(stream=True)\n""",
        id="call-props",
    ),
]


@pytest.mark.parametrize("source, expected", MODULE_TEXT)
def test_module_text(source, expected):
    assert body(source) == expected


RENDERED = [
    pytest.param('<a title="{{x}}">t</a>\n', {}, '<a title="{x}">t</a>', id="static"),
    pytest.param(
        '<a title="{{x}} {y}">t</a>\n', {"y": "Y"}, '<a title="{x} Y">t</a>', id="static-beside-a-part"
    ),
    pytest.param(
        '<div x-data="{{ open: false }}" class={c}>t</div>\n',
        {"c": "m"},
        '<div x-data="{ open: false }" class="m">t</div>',
        id="static-in-f-string",
    ),
    pytest.param(
        TITLE + '<div title="{{x}}" data-a="(">\n  <{Title} t="y" />\n</div>\n',
        {},
        '<div title="{x}" data-a="("><b>y</b></div>',
        id="opening-line-of-an-element-around-a-call",
    ),
    pytest.param(
        TITLE + '<{Title} t="{{x}}" />\n<{Title} t="{{ {y} }}" />\n',
        {"y": 1},
        "<b>{x}</b><b>{ 1 }</b>",
        id="props",
    ),
    # A ')' with a quote on a later line took in the lines between.
    pytest.param(
        '<span title=":-(">x</span>\n<p>{n}</p>\n<i title="b)">y</i>\n',
        {"n": 2},
        '<span title=":-(">x</span>\n<p>2</p>\n<i title="b)">y</i>',
        id="lines-between-kept",
    ),
    pytest.param(
        '<p title="(x">\n  {n}\n</p>\n<p title="x]">z</p>\n',
        {"n": 3},
        '<p title="(x">\n  3\n</p>\n<p title="x]">z</p>',
        id="open-bracket-before-children",
    ),
    pytest.param(
        TITLE + '<{Title} t="[{n}" />\n',
        {"n": 4},
        "<b>[4</b>",
        id="bracket-beside-a-prop-part",
    ),
    pytest.param(
        '<a title="{d["k"]}" data-x="{ {1: ")"}[1] }">t</a>\n',
        {"d": {"k": "<v>"}},
        '<a title="&lt;v&gt;" data-x=")">t</a>',
        id="interpolations-nest",
    ),
    pytest.param(
        TITLE + """<a title="{'}'}{n:>{w}}" data-b='{"{"}}}'>t</a>\n<{Title} t="{'}'}{n:>{w}}" />\n""",
        {"n": 5, "w": 3},
        """<a title="}  5" data-b="{}">t</a><b>}  5</b>""",
        id="fields-with-braces",
    ),
]


@pytest.mark.parametrize("source, props, html", RENDERED)
def test_rendered(source, props, html):
    header = "".join(f"{name}: object\n" for name in props) + "---\n"
    assert render(header + source, **props) == html
