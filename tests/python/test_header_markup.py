"""A header line `name: Type = <markup>` declares a prop whose default is its markup,
written as the statement `name = <markup>` writes it: quoted and escaped values, class
lists, boolean and spread attributes, void tags and fields that no f-string can hold."""

import pytest

from quarnhtml._native import transpile
from rendering import render

# Markup whose values are the module's own (a default is made where the function is
# defined), and the page it renders, in place and as a default alike.
SAME_AS_IN_PLACE = [
    pytest.param('<a href={"/x onmouseover=y"}>go</a>', '<a href="/x onmouseover=y">go</a>',
                 id="expression-value-stays-quoted"),
    pytest.param('<a title="say {chr(34)}">go</a>', '<a title="say &quot;">go</a>',
                 id="interpolated-value-escaped"),
    pytest.param('<i class={["a", "b"]} style={{"color": "red"}}>x</i>',
                 '<i class="a b" style="color: red">x</i>', id="class-list-and-style"),
    pytest.param("<input hidden={True} />", "<input hidden>", id="boolean-true"),
    pytest.param("<input hidden={False} />", "<input>", id="boolean-false"),
    pytest.param('<b {**{"id": "k"}}>x</b>', '<b id="k">x</b>', id="spread"),
    pytest.param('<i class="x" />', '<i class="x"></i>', id="self-closing"),
    pytest.param("<span>a<br />b</span>", "<span>a<br>b</span>", id="void"),
    pytest.param("<b>{2.5:.2f} {'<'!r}</b>", "<b>2.50 &#x27;&lt;&#x27;</b>", id="formatted"),
    pytest.param('<b>{{a}} } C:\\n "q" {"<"}</b>', '<b>{a} } C:\\n "q" &lt;</b>',
                 id="braces-backslash-quotes"),
    pytest.param("<b>{'\\\\'}</b>", "<b>\\</b>", id="field-with-a-backslash"),
    pytest.param('<b>{len("""ab""")}</b>', "<b>2</b>", id="field-with-triple-quotes"),
    pytest.param("<b>a</b>{'\\\\'}", "<b>a</b>\\", id="ends-with-a-field-outside"),
    pytest.param("<style>a{}</style>", "<style>a{}</style>", id="style-body"),
    pytest.param("<b>x</b>  # note", "<b>x</b>", id="comment-is-no-part-of-it"),
]


@pytest.mark.parametrize("markup, html", SAME_AS_IN_PLACE)
def test_a_default_renders_as_the_markup_in_place(markup, html):
    assert render(f"icon: str = {markup}\n---\n<p>{{icon}}</p>\n") == f"<p>{html}</p>"
    assert render(f"icon = {markup}\n<p>{{icon}}</p>\n") == f"<p>{html}</p>"


def test_a_default_gives_way_to_the_value_passed():
    source = "icon: str = <b>x</b>\n---\n<p>{icon}</p>\n"
    assert render(source, icon="<i>") == "<p>&lt;i&gt;</p>"


def test_module_text():
    source = 'icon: str = <a href={X} class={["a", "b"]} hidden={False}>go</a>\n---\n{icon}\n'
    code = transpile(source)
    compile(code, "page.py", "exec")
    assert (
        '        icon: str = safe(f"""<a href="{escape(X)}" class="{render_class(["a", "b"])}"'
        '{render_attr("hidden", False)}>go</a>"""),\n'
    ) in code
    assert code.startswith("from quarn import component, escape, safe, render_class, render_attr\n")
