"""Replacement fields with a format spec, a conversion or the `=` form: read as Python
reads an f-string field, rendered as that field renders (escaped in markup), in text,
attribute values, call props and markup assignments; `class` in statement lines; call-prop
parts that are sets or dicts."""

import datetime

import pytest

import quarn
from rendering import SHOW, body, render, rendered_in

VALUES = {
    "x": 42,
    "n": 3.14159,
    "w": 9,
    "p": 2,
    "s": "<script>",
    "d": {"a:b": "v<", "!r": "q"},
    "day": datetime.date(2024, 3, 5),
    "ts": datetime.datetime(2024, 3, 5, 7, 8, 9),
    "a": 1,
    "b": 2,
}

# Field texts between the braces; each renders what Python's f-string of it renders.
FIELDS = [
    "day:%B %d, %Y",
    "ts:%H:%M",
    "ts:%H:%M:%S on %d",
    "n:>{w}",
    "n:{w}.{p}f",
    "n:>{w!r}",
    "n:{w}.{p}{'f'}",
    "s!r",
    "s!s",
    "s!a",
    "s!r:>12",
    "s!s:*^14",
    "x=",
    " x = ",
    "x=!s",
    "x=:>5",
    "x = !r:^9",
    "s=",
    "d['a:b']=",
    "a!=b",
    "a != b",
    "a==b",
    "a<=b",
    'd["a:b"]',
    'd["!r"]!r',
    "d['a:b']:>6",
    "x:",
    "x: >10",
    "x:,",
    "x:=^7",
    "(lambda: x)():>4",
    "a if a else b:>4",
    # A format spec is plain text: quotes in it are characters, and only braces count.
    "day:%b '%y",
    's:"^9',
    "x:'>6",
    "ts:%H:%M '%y \"%d",
    "s:{'^'}{w}",
    "s:{'}'}>{w}",
    "s:{\"{\"}<{w + 1}",
    "n:{'>'}{w}.{p}f",
    "d['a:b']:>{w}",
    "x:{(w)}",
    # A tuple without parentheses is one value.
    "s, x",
    "s, x!r",
    "x,",
    "a, b=",
    "s, 1=!s:>20",
]


def python_field(field):
    """What Python's own f-string renders for the field."""
    return eval("f'''{" + field + "}'''", dict(VALUES))


@pytest.mark.parametrize("field", FIELDS)
def test_field_renders_what_the_fstring_field_renders(field):
    value = quarn.escape(python_field(field))
    cases = [
        ("<p>{" + field + "}</p>\n", f"<p>{value}</p>"),
        ("m = <b>{" + field + "}</b>\n<p>{m}</p>\n", f"<p><b>{value}</b></p>"),
    ]
    for quoted in ("{" + field + "}", "[{" + field + "}]"):
        shown = quoted.replace("{" + field + "}", value)
        cases += [
            ('<p title="' + quoted + '"></p>\n', f'<p title="{shown}"></p>'),
            ('<{Show} t="' + quoted + '" />\n', f"<i>{shown}</i>"),
        ]
    for template, html in cases:
        assert rendered_in(template, VALUES) == html, template


@pytest.mark.parametrize(
    "template, html",
    [
        ("<p title={s, x}></p>\n", '<p title="(&#x27;&lt;script&gt;&#x27;, 42)"></p>'),
        ("<{Show} t={s, x} />\n", "<i>(&#x27;&lt;script&gt;&#x27;, 42)</i>"),
        ("<p title={(s, x)[1]}></p>\n", '<p title="42"></p>'),
    ],
)
def test_an_attribute_expression_that_is_a_tuple_is_one_value(template, html):
    assert rendered_in(template, VALUES) == html


@pytest.mark.parametrize(
    "source, line",
    [
        ("<p>{price:.2f}</p>\n", '    yield f"""<p>{escape("{:.2f}".format(price))}</p>"""\n'),
        ("<p>{label!r}</p>\n", '    yield f"""<p>{escape("{!r}".format(label))}</p>"""\n'),
        ("<p>{price=}</p>\n", '    yield f"""<p>{escape("price={!r}".format(price))}</p>"""\n'),
        (
            "<p>{price=:>8}</p>\n",
            '    yield f"""<p>{escape("price={:>8}".format(price))}</p>"""\n',
        ),
        ("<p>{price=!s}</p>\n", '    yield f"""<p>{escape("price={!s}".format(price))}</p>"""\n'),
        ("<p>{s!r:>5}</p>\n", '    yield f"""<p>{escape("{!r:>5}".format(s))}</p>"""\n'),
        ("<p>{n:>{w}}</p>\n", '    yield f"""<p>{escape("{:{}}".format(n, f">{w}"))}</p>"""\n'),
        ("<p>{d:%d %b}</p>\n", '    yield f"""<p>{escape("{:%d %b}".format(d))}</p>"""\n'),
        (
            '<p>{d["k"]=}</p>\n',
            "    yield f\"\"\"<p>{escape('d[\"k\"]={!r}'.format(d[\"k\"]))}</p>\"\"\"\n",
        ),
        ("<p>{x}</p>\n", '    yield f"""<p>{escape(x)}</p>"""\n'),
        (
            "m = <b>{price:.2f} {label!r} {price=}</b>\n<p>{m}</p>\n",
            '    m = safe(f"""<b>{escape("{:.2f}".format(price))} {escape("{!r}".format(label))} '
            '{escape("price={!r}".format(price))}</b>""")\n'
            '    yield f"""<p>{escape(m)}</p>"""\n',
        ),
        (
            '<{C} t="{price:.2f}" />\n',
            '    yield from C(t=f"""{"{:.2f}".format(price)}""").render(stream=True)\n',
        ),
    ],
    ids=[
        "spec", "conversion", "debug", "debug-with-spec", "debug-with-conversion",
        "conversion-and-spec", "nested-spec", "spec-with-blank", "label-with-quote", "plain",
        "markup-assignment", "call-prop",
    ],
)
def test_formatted_module_text(source, line):
    assert body(source) == line


@pytest.mark.parametrize(
    "field", ["s!s", "s!r", "s:>12", "s=", "s=:>12", "s!a:^12", "s:>{w}", "s=!s"]
)
def test_formatted_values_are_escaped(field):
    for template in ("<p>{" + field + "}</p>\n", "m = <b>{" + field + "}</b>\n<p>{m}</p>\n"):
        html = rendered_in(template, VALUES)
        assert "<script>" not in html and "&lt;script&gt;" in html, template


@pytest.mark.parametrize(
    "source, lines, html",
    [
        (
            'class = "btn"\n<p class={class}>{class}</p>\n',
            '    class_ = "btn"\n'
            '    yield f"""<p class="{render_class(class_)}">{escape(class_)}</p>"""\n',
            '<p class="btn">btn</p>',
        ),
        (
            'class = "b"\nw = <b>{class} {class=} {class!r:>5}</b>\n<p>{w}</p>\n',
            '    class_ = "b"\n'
            '    w = safe(f"""<b>{escape(class_)} {escape("class={!r}".format(class_))} '
            '{escape("{!r:>5}".format(class_))}</b>""")\n'
            '    yield f"""<p>{escape(w)}</p>"""\n',
            "<p><b>b class=&#x27;b&#x27;   &#x27;b&#x27;</b></p>",
        ),
        (
            'class = "c"\nw = <b title="class {class}">{"class"}{"ok":>{len(class) + 4}}</b>\n'
            "<p>{w}</p>\n",
            '    class_ = "c"\n'
            '    w = safe(f"""<b title="class {escape(class_)}">{escape("class")}'
            '{escape("{:{}}".format("ok", f">{len(class_) + 4}"))}</b>""")\n'
            '    yield f"""<p>{escape(w)}</p>"""\n',
            '<p><b title="class c">class   ok</b></p>',
        ),
        (
            'class = "b"\n<p title="{class=} {class!r:>5} {class, 1} {{class}}">x</p>\n',
            '    class_ = "b"\n'
            '    yield f"""<p title="{escape("class={!r}".format(class_))} '
            '{escape("{!r:>5}".format(class_))} {escape((class_, 1))} {{class}}">x</p>"""\n',
            '<p title="class=&#x27;b&#x27;   &#x27;b&#x27; (&#x27;b&#x27;, 1) {class}">x</p>',
        ),
        (
            "class Box:\n    size = 2\n<p>{Box.size}</p>\n",
            '    class Box:\n        size = 2\n    yield f"""<p>{escape(Box.size)}</p>"""\n',
            "<p>2</p>",
        ),
    ],
    ids=["statement", "markup-assignment", "strings-attributes-and-specs", "attribute-value-fields",
         "class-block"],
)
def test_class_renamed_in_statements(source, lines, html):
    assert body(source) == lines
    assert render(source) == html


@pytest.mark.parametrize(
    "value, argument, html",
    [
        ("{ {1,2} }", 't=f"{ {1,2} }"', "{1, 2}"),
        ("{ {1,2} | {3} }", 't=f"{ {1,2} | {3} }"', "{1, 2, 3}"),
        ("[{ {'k': 1}['k'] }]", "t=f\"[{ {'k': 1}['k']}]\"", "[1]"),
        ("{ {'k': 'v'} }", "t=f\"{ {'k': 'v'} }\"", "{&#x27;k&#x27;: &#x27;v&#x27;}"),
    ],
    ids=["set", "set-union", "dict-subscript", "dict"],
)
def test_call_prop_part_that_starts_with_a_brace(value, argument, html):
    call = '<{Show} t="' + value + '" />\n'
    assert body(call) == f"    yield from Show({argument}).render(stream=True)\n"
    assert render(SHOW + call) == f"<i>{html}</i>"
