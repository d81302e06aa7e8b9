"""How replacement fields are written into the module: a value that no f-string field can
hold before Python 3.12 (a backslash anywhere in it, a comment, or the `\"\"\"` that ends
the literal) stands outside the literal and renders what the field would; and a
formatted field renders the same whatever names the template binds."""

import pytest

from rendering import SHOW, body, render, rendered_in


PROPS = {"xs": ["a", "b"], "s": "a-b", "x": "", "n": 7, "d": {"k": "<v>"}}



@pytest.mark.parametrize(
    "template, html",
    [
        ('<p>{"\\n".join(xs)}</p>\n', "<p>a\nb</p>"),
        ('<p>{s.replace("-", "\\u2014")}</p>\n', "<p>a\u2014b</p>"),
        ('<p>{len("""ab""")}</p>\n', "<p>2</p>"),
        ('<p>{x or "l"""}</p>\n', "<p>l</p>"),
        ('<p>{"<\\n>"}</p>\n', "<p>&lt;\n&gt;</p>"),
        ('<p>{"\\n"}{"\\t"}{n}</p>\n', "<p>\n\t7</p>"),
        ('{"\\n".join(xs)}\n', "a\nb"),
        ('<p>""{"\\n".join(xs)}""</p>\n', '<p>""a\nb""</p>'),
        ("<p>{n:\n>4}</p>\n", "<p>\n\n\n7</p>"),
        ("<p>{n\n=}</p>\n", "<p>n\n=7</p>"),
        ('<p>{"\\n"!r}</p>\n', "<p>&#x27;\\n&#x27;</p>"),
        ('<p>{len("""ab""")=}</p>\n', "<p>len(&quot;&quot;&quot;ab&quot;&quot;&quot;)=2</p>"),
        ('<p>{"\\t".join(xs):>5}</p>\n', "<p>  a\tb</p>"),
        ('<p title={"\\t".join(xs)}>x</p>\n', '<p title="a\tb">x</p>'),
        ('<p title="a {"\\n".join(xs)} b">x</p>\n', '<p title="a a\nb b">x</p>'),
        ('<p title="{"\\n"}{"\\t"}">x</p>\n', '<p title="\n\t">x</p>'),
        ('<p title="{n:\n>3}">x</p>\n', '<p title="\n\n7">x</p>'),
        (
            '<p class={"a\\tb"} style={"c:\\td"} hidden={"\\n" in s} {**{"data-x": "\\n"}}>x</p>\n',
            '<p class="a\tb" style="c:\td" data-x="\n">x</p>',
        ),
        (
            '<ul title={"\\n".join(xs)}>\n  for v in xs:\n    <li>{v}</li>\n  end\n</ul>\n',
            '<ul title="a\nb"><li>a</li><li>b</li></ul>',
        ),
        ('<{Show} t={"\\n".join(xs)} />\n', "<i>a\nb</i>"),
        ('<{Show} t="a{"\\n".join(xs)}" />\n', "<i>aa\nb</i>"),
        ('<{Show} t="{"\\n"}{"\\t"}" />\n', "<i>\n\t</i>"),
        ('<{Show} t="{len("""ab""")}!" />\n', "<i>2!</i>"),
        ('<{Show} t="[{n:\n>3}]" />\n', "<i>[\n\n7]</i>"),
        ('<{Show} t="{n\n=}" />\n', "<i>n\n=7</i>"),
        ('<{Show} t="{n +\n1}" />\n', "<i>8</i>"),
        # A comment in a field: Python holds one there from 3.12 on only.
        ("<p>{len(xs)  # how many\n}</p>\n", "<p>2</p>"),
        ('<p>{"-".join([\n  "a",  # first\n  "b",\n])}</p>\n', "<p>a-b</p>"),
        ('<p title="{len(xs) # how many}">x</p>\n', '<p title="2">x</p>'),
        ('<{Show} t="[{len(xs) # how many}]" />\n', "<i>[2]</i>"),
        # A format spec whose own fields hold a backslash.
        ('<p>{n:>{len("\\t") + 2}}</p>\n', "<p>  7</p>"),
        ('<p>{n:{"\\t" and "x"}>{len("\\n\\n") + 2}.1f}</p>\n', "<p>x7.0</p>"),
        ('<p>{n=:>{len("\\t") + 2}}</p>\n', "<p>n=  7</p>"),
        ('<p>{n!r:>{len("\\t") + 1}}</p>\n', "<p> 7</p>"),
        ('<p title="{n:>{len("\\t") + 2}}">x</p>\n', '<p title="  7">x</p>'),
        ('<{Show} t="[{n:>{len("\\t") + 2}}]" />\n', "<i>[  7]</i>"),
        ('m = <b>{n:>{len("\\t") + 2}}</b>\n{m}\n', "<b>  7</b>"),
    ],
)
def test_a_value_no_field_can_hold_renders_what_the_field_would(template, html):
    assert rendered_in(template, PROPS) == html


@pytest.mark.parametrize(
    "template, html",
    [
        ('m = <p>{"\\n".join(xs)}</p>\n{m}\n', "<p>a\nb</p>"),
        ('m = <p title="a{len("""ab""")}">{n:>2}</p>\n{m}\n', '<p title="a2"> 7</p>'),
    ],
)
def test_a_markup_assignment_holds_what_no_field_can_hold(template, html):
    assert rendered_in(template, PROPS) == html


@pytest.mark.parametrize(
    "source, lines",
    [
        (
            'xs: list\n---\n<p>{"\\n".join(xs)}</p>\n',
            '    yield f"""<p>""" + "{}".format(escape("\\n".join(xs))) + f"""</p>"""\n',
        ),
        (
            'v: str\n---\n<p title="{v}{"\\n"}">{"\\t"}</p>\n',
            '    yield f"""<p title="{escape(v)}""" + "{}".format(escape("\\n")) + f"""">"""'
            ' + "{}".format(escape("\\t")) + f"""</p>"""\n',
        ),
        (
            'v: str\n---\n<{C} a="{"\\n"}" b="<{v}{"\\t"}>" />\n',
            '    yield from C(a="{}".format("\\n"), b=f"<{v}" + "{}".format("\\t") + f">")'
            ".render(stream=True)\n",
        ),
        (
            "n: int\n---\n<p>{n:.2f}</p>\n",
            '    yield f"""<p>{escape("{:.2f}".format(n))}</p>"""\n',
        ),
        (
            "s: str\n---\n<p>{'#' + s}{s # no\n}</p>\n",
            "    yield f\"\"\"\\\n<p>{escape('#' + s)}\"\"\" + \"{}\".format(escape(s # no\n"
            ')) + f"""</p>"""\n',
        ),
        (
            'n: int\n---\n<p>{n:>{len("\\t")}}</p>\n',
            '    yield f"""<p>""" + "{}".format(escape("{:{}}".format(n, ">{}".format(len("\\t")))))'
            ' + f"""</p>"""\n',
        ),
        (
            'n: int\n---\n<p>{n:>{len("\'")}}</p>\n',
            '    yield f"""<p>{escape("{:{}}".format(n, f\'\'\'>{len("\'")}\'\'\'))}</p>"""\n',
        ),
        (
            "x = <b>a</b>{'\\\\'}\n{x}\n",
            "    x = safe(f\"\"\"<b>a</b>\"\"\" + \"{}\".format(escape('\\\\')))\n"
            '    yield f"""{escape(x)}"""\n',
        ),
    ],
    ids=[
        "text",
        "attribute-and-text",
        "call-props",
        "formatted-field-stays-inside",
        "comment",
        "spec-field-with-a-backslash",
        "spec-field-with-a-quote-stays-an-f-string",
        "assignment-ending-in-a-field-outside",
    ],
)
def test_module_text(source, lines):
    assert body(source) == lines


# Fields that no f-string field holds before Python 3.12, and what they render.
OUTSIDE_FIELDS = [
    pytest.param("{'\\\\'}", "\\", id="backslash"),
    pytest.param('{"""q"""}', "q", id="triple-quote"),
]

# Where such a field stands among the text "a" and "b" around it.
POSITIONS = [
    pytest.param(lambda f: f, id="alone"),
    pytest.param(lambda f: f + "b", id="first"),
    pytest.param(lambda f: "a" + f + "b", id="middle"),
    pytest.param(lambda f: "a" + f, id="last"),
]

# The places a field can stand, as (header, body) with `§` for the field and the text
# around it, and the page that renders with `§` for what that text renders.
PLACES = [
    pytest.param("", "§\n", "§", id="text"),
    pytest.param("", "<b>§</b>\n", "<b>§</b>", id="element"),
    pytest.param("", '<p title="§"></p>\n', '<p title="§"></p>', id="attribute"),
    pytest.param("", '<{Show} t="§" />\n', "<i>§</i>", id="call-prop"),
    pytest.param("", "m = <b>§</b>\n{m}\n", "<b>§</b>", id="assignment"),
    pytest.param("", "m = <i>x</i>§\n{m}\n", "<i>x</i>§", id="assignment-ends-with-it"),
    pytest.param("", 'm = <p title="§"></p>\n{m}\n', '<p title="§"></p>', id="assigned-attribute"),
    pytest.param("h: str = <b>§</b>\n", "{h}\n", "<b>§</b>", id="header-default"),
    pytest.param("h: str = <i>x</i>§\n", "{h}\n", "<i>x</i>§", id="header-default-ends-with-it"),
    pytest.param('h: str = <p title="§"></p>\n', "{h}\n", '<p title="§"></p>',
                 id="header-default-attribute"),
]


@pytest.mark.parametrize("header, template, page", PLACES)
@pytest.mark.parametrize("place", POSITIONS)
@pytest.mark.parametrize("field, value", OUTSIDE_FIELDS)
def test_a_field_outside_the_literal_renders_in_every_position(
    header, template, page, place, field, value
):
    source = (header + "---\n" + SHOW + template).replace("§", place(field))
    assert render(source) == page.replace("§", place(value))


# Each field renders as Python's own f-string renders it, with `value` for `v`.
FORMATTED = [
    ("{v:.1f}", "3.1"),
    ("{v!r}", "3.14159"),
    ("{v!s:>8}", " 3.14159"),
    ("{v!a}", "3.14159"),
    ("{v=}", "v=3.14159"),
    ("{v = :.2f}", "v = 3.14"),
    ("{v:>{w}.{p}f}", "   3.14"),
]

# Ways a template binds one of the builtins' names before the field: the header and the
# line that opens the body, and the indentation of the body.
VALUES = "v: float = 3.14159\nw: int = 7\np: int = 2\n"
BINDINGS = [
    ('{name}: str = "shadow"\n' + VALUES + "---\n", "", ""),
    (VALUES + "---\n", '{name} = "shadow"\n', ""),
    (VALUES + "---\n", 'for {name} in ["shadow"]:\n', "  "),
]

NAMES = ["format", "repr", "str", "ascii"]


def in_places(field, indent):
    """The field in text, in an attribute value, in a call prop and in a markup
    assignment, one line each (the line breaks between them render as they stand)."""
    return "".join(
        indent + line + "\n"
        for line in [
            "<p>" + field + "</p>",
            '<a title="[' + field + ']"></a>',
            '<{Show} t="[' + field + ']" />',
            "m = <b>" + field + "</b>",
            "{m}",
        ]
    )


@pytest.mark.parametrize("name", NAMES)
@pytest.mark.parametrize("header, opening, indent", BINDINGS, ids=["prop", "local", "loop"])
@pytest.mark.parametrize("field, value", FORMATTED)
def test_a_bound_builtin_name_leaves_a_formatted_field_alone(
    name, header, opening, indent, field, value
):
    template = header + SHOW + opening.replace("{name}", name) + in_places(field, indent)
    template = template.replace("{name}", name)
    if indent:
        template += "end\n"
    html = f'<p>{value}</p><a title="[{value}]"></a><i>[{value}]</i><b>{value}</b>'
    assert render(template).replace("\n", "") == html


@pytest.mark.parametrize(
    "field, html",
    [
        ("{ {1}=}", " {1}={1}"),
        ('{ {"a": 1}["a"] = :>3}', ' {&quot;a&quot;: 1}[&quot;a&quot;] =   1'),
        ('{"}"=}', "&quot;}&quot;=&#x27;}&#x27;"),
        ("{'{' + '}'=!s:>4}", "&#x27;{&#x27; + &#x27;}&#x27;=  {}"),
    ],
)
def test_a_label_holding_braces_renders_as_written(field, html):
    assert render("<p>" + field + "</p>\n") == "<p>" + html + "</p>"
    assert render('<a title="' + field + '"></a>\n') == '<a title="' + html + '"></a>'
