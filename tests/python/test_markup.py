"""Markup runs, inline markup and attribute rendering: the module text the generator
writes for them and the HTML that module renders."""

import pytest

from rendering import body, render


MODULE_TEXT = [
    pytest.param("<p>Hello</p>\n", '    yield """<p>Hello</p>"""\n', id="plain-run"),
    pytest.param(
        "<p>Hello {name}!</p>\n",
        '    yield f"""<p>Hello {escape(name)}!</p>"""\n',
        id="f-string-run",
    ),
    pytest.param(
        "x = 1\n\n\n<p>hi</p>\n\n\ny = 2\n",
        '    x = 1\n    yield """<p>hi</p>"""\n\n\n    y = 2\n',
        id="blank-lines-after-a-run",
    ),
    pytest.param(
        "<div>\n  <ul>\n    <li>a</li>\n  </ul>\n</div>\n",
        '    yield """\\\n<div>\n  <ul>\n    <li>a</li>\n  </ul>\n</div>"""\n',
        id="multi-line-run",
    ),
    pytest.param(
        "if x:\n    <div>\n      <p>a</p>\n    </div>\n",
        '    if x:\n        yield """\\\n<div>\n  <p>a</p>\n</div>"""\n',
        id="indented-run-dedented",
    ),
    pytest.param(
        "<section>\n    <div>\n      hi\n    </div>\n    <{X} />\n</section>\n",
        '    yield """<section>"""\n    yield """\\\n<div>\n  hi\n</div>\n"""\n'
        '    yield from X().render(stream=True)\n    yield """</section>"""\n',
        id="final-line-feed-kept-before-a-call",
    ),
    pytest.param(
        "<p>x</p>  # note\n<p>y</p>\n",
        '    yield """<p>x</p>"""  # note\n    yield """<p>y</p>"""\n',
        id="trailing-comment",
    ),
    pytest.param(
        "<p>{a} {{b}}</p>\n<i>{{c}}</i>\n",
        '    yield f"""\\\n<p>{escape(a)} {{b}}</p>\n<i>{{c}}</i>"""\n',
        id="literal-braces-in-f-string",
    ),
    pytest.param("<i>{{c}}</i>\n", '    yield """<i>{c}</i>"""\n', id="literal-braces-in-plain"),
    pytest.param(
        "<p>{x:.2f} {y!r} {z=} {safe(h)}</p>\n",
        '    yield f"""<p>{escape("{:.2f}".format(x))} {escape("{!r}".format(y))} {escape("z={!r}".format(z))} '
        '{escape(safe(h))}</p>"""\n',
        id="formatted-fields-and-safe",
    ),
    pytest.param(
        "<p title='say \"hi\"' v=\"{{x}}\" hidden></p>\n",
        '    yield """<p title="say &quot;hi&quot;" v="{x}" hidden></p>"""\n',
        id="static-and-boolean-attributes-plain",
    ),
    pytest.param(
        "<p v=\"{{x}}\" w={y}></p>\n",
        '    yield f"""<p v="{{x}}" w="{escape(y)}"></p>"""\n',
        id="static-braces-doubled-in-f-string",
    ),
    pytest.param(
        "<a class={c} style={s} disabled={d} Disabled={d} href={ u }></a>\n",
        '    yield f"""<a class="{render_class(c)}" style="{render_style(s)}"'
        '{render_attr("disabled", d)} Disabled="{escape(d)}" href="{escape(u)}"></a>"""\n',
        id="expression-attributes",
    ),
    pytest.param(
        "<a class=\"btn {kind}\" title='say \"{msg}\"'></a>\n",
        '    yield f"""<a class="btn {escape(kind)}" title="say &quot;{escape(msg)}&quot;"></a>"""\n',
        id="interpolated-attributes",
    ),
    pytest.param(
        "<a {data} {aria} {class} {title} {**rest}></a>\n",
        '    yield f"""<a{render_data(data)}{render_aria(aria)} class="{render_class(class_)}"'
        '{render_attr("title", title)}{spread_attrs(rest)}></a>"""\n',
        id="shorthand-and-spread",
    ),
    pytest.param("<a {style}></a>\n", '    yield f"""<a style="{render_style(style)}"></a>"""\n',
                 id="shorthand-style"),
    pytest.param(
        '<img src="a.png" />\n<br />\n', '    yield """\\\n<img src="a.png">\n<br>"""\n',
        id="void-elements",
    ),
    pytest.param(
        "<ul>\n  for i in items:\n    <li>{i}</li>\n</ul>\n",
        '    yield """<ul>"""\n    for i in items:\n        yield f"""<li>{escape(i)}</li>"""\n'
        '    yield """</ul>"""\n',
        id="element-form",
    ),
    pytest.param(
        "<ul class={c}>\n  for i in items:\n    <li>x</li>\n</ul>\n",
        '    yield f"""<ul class="{render_class(c)}">"""\n    for i in items:\n'
        '        yield """<li>x</li>"""\n    yield """</ul>"""\n',
        id="element-form-f-string-opening-tag",
    ),
    # Mends.
    pytest.param(
        '<p>C:\\new "a" """" b\x00</p>\nHe said "hi"\n',
        '    yield """\\\n<p>C:\\\\new "a" ""\\"" b\\x00</p>\nHe said "hi\\""""\n',
        id="mend-text-escaped-for-the-literal",
    ),
    pytest.param(
        '<p title="C:\\x">{a}</p>\n', '    yield f"""<p title="C:\\\\x">{escape(a)}</p>"""\n',
        id="mend-static-value-backslash",
    ),
    pytest.param(
        "<a { title }></a>\n", '    yield f"""<a{render_attr("title",  title )}></a>"""\n',
        id="mend-shorthand-name-trimmed",
    ),
    pytest.param(
        '<a style="w: {pct:.1f}%" v="{x!r}" w="{x=}" y="{n:>{w}d}"></a>\n',
        '    yield f"""<a style="w: {escape("{:.1f}".format(pct))}%" v="{escape("{!r}".format(x))}"'
        ' w="{escape("x={!r}".format(x))}" y="{escape("{:{}}".format(n, f">{w}d"))}"></a>"""\n',
        id="mend-attribute-part-formatted",
    ),
    pytest.param(
        '<div /><i class="icon" />\n',
        '    yield """<div></div><i class="icon"></i>"""\n',
        id="mend-non-void-self-closing-closed",
    ),
    pytest.param(
        '<a title="{{x}} {y} }"></a>\n',
        '    yield f"""<a title="{{x}} {escape(y)} }}"></a>"""\n',
        id="mend-doubled-brace-in-value",
    ),
    pytest.param(
        "<p>Welcome {...}\tto the site</p>\n",
        '    yield """<p>"""\n    yield """Welcome """\n    # <{...}>\n'
        "    if content is not None:\n        yield from content\n    # </{...}>\n"
        '    yield """\tto the site"""\n    yield """</p>"""\n',
        id="mend-blanks-beside-a-slot-kept",
    ),
]


@pytest.mark.parametrize("source, expected", MODULE_TEXT)
def test_module_text(source, expected):
    assert body(source) == expected


RENDERED = [
    pytest.param("<p>Hi {n}</p>\n", {"n": "<b>"}, "<p>Hi &lt;b&gt;</p>", id="escaped-value"),
    pytest.param(
        '<p>{n} C:\\new "a" """" b\x00</p>\nHe said "hi"\n',
        {"n": 1},
        '<p>1 C:\\new "a" """" b\x00</p>\nHe said "hi"',
        id="mend-text-equals-the-template-f-string",
    ),
    pytest.param(
        '<b>C:\\new</b> """ b\x00\nHe said "hi"\n', {}, '<b>C:\\new</b> """ b\x00\nHe said "hi"',
        id="mend-text-equals-the-template-plain",
    ),
    pytest.param(
        '<a title="C:\\x {n}" v="{{n}} {n}" s="w: {p:.1f}%" r="{t!r}" d="{n=}"></a>\n',
        {"n": 2, "p": 0.25, "t": "a&b"},
        '<a title="C:\\x 2" v="{n} 2" s="w: 0.2%" r="&#x27;a&amp;b&#x27;" d="n=2"></a>',
        id="mend-attribute-values",
    ),
    pytest.param(
        "<a { title }></a><div /><br />\n", {"title": "t"}, '<a title="t"></a><div></div><br>',
        id="mend-shorthand-and-self-closing",
    ),
    pytest.param(
        "<p>Welcome <b>{...}</b> to {...x}\tsite {...x} {...x}</p>\n",
        {"content": ["Bob"], "x": ["the"]},
        "<p>Welcome <b>Bob</b> to the\tsite the the</p>",
        id="mend-blanks-beside-statements",
    ),
]


# Props every row may pass; the slots declare themselves.
HEADER = "n: object = None\np: float = 0\nt: str = ''\ntitle: str = ''\n---\n"


@pytest.mark.parametrize("source, props, html", RENDERED)
def test_rendered(source, props, html):
    assert render(HEADER + source, **props) == html
