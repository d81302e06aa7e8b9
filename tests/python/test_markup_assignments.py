"""Markup assignments: `w = <markup>` binds what the markup renders where it stands,
marked safe, wherever the line stands; a tag its line leaves open is reported."""

import pytest
from hypothesis import HealthCheck, assume, given, settings
from hypothesis import strategies as st

from quarnhtml._native import transpile
from rendering import body, error_text, render, rendered

HEADER = "u: str = ''\nx: object = None\nprice: float = 0\n---\n"

# Markup, the props it renders with, and what it renders, in place and assigned alike.
SAME_AS_IN_PLACE = [
    pytest.param(
        "<a href={u}>go</a>",
        {"u": "/x onmouseover=alert(1)"},
        '<a href="/x onmouseover=alert(1)">go</a>',
        id="expression-value-stays-quoted",
    ),
    pytest.param(
        '<a href={u} title="say {u}">go</a>',
        {"u": '"><script>'},
        '<a href="&quot;&gt;&lt;script&gt;" title="say &quot;&gt;&lt;script&gt;">go</a>',
        id="values-escaped",
    ),
    pytest.param(
        '<i class={["a", "b"]} style={{"color": "red"}}>x</i>',
        {},
        '<i class="a b" style="color: red">x</i>',
        id="class-list-and-style",
    ),
    pytest.param("<input hidden={x} />", {"x": True}, "<input hidden>", id="boolean-true"),
    pytest.param("<input hidden={x} />", {"x": False}, "<input>", id="boolean-false"),
    pytest.param("<b {**attrs}>x</b>", {"id": "k"}, '<b id="k">x</b>', id="spread"),
    pytest.param('<i class="x" />', {}, '<i class="x"></i>', id="self-closing"),
    pytest.param("<span>a<br />b</span>", {}, "<span>a<br>b</span>", id="void"),
    pytest.param("<b>{price:.2f}</b>", {"price": 2.5}, "<b>2.50</b>", id="formatted-field"),
    pytest.param("<b>{x!r} {x=}</b>", {"x": "<"}, "<b>&#x27;&lt;&#x27; x=&#x27;&lt;&#x27;</b>",
                 id="conversion-and-label"),
    pytest.param(
        '<b>{{a}} } C:\\n "q" {x}</b>',
        {"x": "<"},
        '<b>{a} } C:\\n "q" &lt;</b>',
        id="braces-backslash-quotes",
    ),
    pytest.param('<b>x</b>"', {}, '<b>x</b>"', id="closing-quote"),
    pytest.param("<style>a{}</style>", {}, "<style>a{}</style>", id="style-body"),
    pytest.param("<b>a</b> <i>b</i>", {}, "<b>a</b> <i>b</i>", id="siblings"),
]


@pytest.mark.parametrize("markup, props, html", SAME_AS_IN_PLACE)
def test_assigned_markup_renders_as_in_place(markup, props, html):
    assert render(f"{HEADER}<p>{markup}</p>\n", **props) == f"<p>{html}</p>"
    assert render(f"{HEADER}w = {markup}\n<p>{{w}}</p>\n", **props) == f"<p>{html}</p>"


# Pieces of one line of markup: tags, fields, braces, quotes, blanks and comments.
PIECES = [
    "<b>", "</b>", '<i class="x" />', "<br />", "{x}", "{x:>4}", "{x!r}", "{{", "}}", "}", " ",
    "a", " # c", "#", '"', "'", "\\", "\u00e9", '<span title="t {x}">', "</span>", "\t",
    "<em {**attrs} hidden={h}>", "</em>", '<u class={["a", x]}>', "</u>",
    "<style>s{}</style>", '"""',
]


@settings(max_examples=150, deadline=None, suppress_health_check=[HealthCheck.too_slow])
@given(st.lists(st.sampled_from(PIECES), max_size=7))
def test_any_line_of_markup_renders_as_in_place(pieces):
    markup = "<b>" + "".join(pieces) + "</b>"
    head = "x: object = '<'\nh: bool = True\nattrs: object = {'id': 'k'}\n---\n"
    try:
        in_place = render(f"{head}{markup}\n")
    except Exception:  # refused, or a field that no Python value fits
        assume(False)
    assert render(f"{head}w = {markup}\n{{w}}\n") == in_place


@pytest.mark.parametrize(
    "source, lines",
    [
        pytest.param(
            "b = <b>x</b>  # bold\n<p>{b}</p>\n",
            ['    b = safe("""<b>x</b>""")  # bold', '    yield f"""<p>{escape(b)}</p>"""'],
            id="trailing-comment",
        ),
        pytest.param(
            "b = <b>x # not a comment</b>\n<p>{b}</p>\n",
            ['    b = safe("""<b>x # not a comment</b>""")', '    yield f"""<p>{escape(b)}</p>"""'],
            id="hash-without-blank-before-it-is-text",
        ),
        pytest.param(
            "u: str\n---\nlink = <a href={u}>go</a>\n<p>{link}</p>\n",
            [
                '    link = safe(f"""<a href="{escape(u)}">go</a>""")',
                '    yield f"""<p>{escape(link)}</p>"""',
            ],
            id="expression-attribute",
        ),
    ],
)
def test_written_form(source, lines):
    assert body(source) == "".join(line + "\n" for line in lines)


def test_trailing_comment_stays_out_of_the_page():
    assert render("b = <b>x</b>  # bold\n<p>{b}</p>\n") == "<p><b>x</b></p>"


@pytest.mark.parametrize(
    "source, props, html",
    [
        pytest.param(
            "items: list\n---\n<ul>\n  for item in items:\n    if item:\n"
            "      label = <b class={item}>{item}</b>\n      <li>{label}</li>\n</ul>\n",
            {"items": ["a", "", "c"]},
            '<ul><li><b class="a">a</b></li><li><b class="c">c</b></li></ul>',
            id="in-nested-blocks",
        ),
        pytest.param(
            "icon = <svg class={['i', 'big']} />\n\n"
            "def Card(*, t: str) -> Component:\n  <p>{icon}{t}</p>\nend\n",
            {"t": "x"},
            '<p><svg class="i big"></svg>x</p>',
            id="module-level",
        ),
        pytest.param(
            "w = <b>1</b>\nname: str\n---\n<p>{name}{w}</p>\n",
            {"name": "n"},
            "<p>n<b>1</b></p>",
            id="header-goes-on-after-it",
        ),
        pytest.param(
            'class = "c"\nw = <b class={class} title="{class}">{class}</b>\n<p>{w}</p>\n',
            {},
            '<p><b class="c" title="c">c</b></p>',
            id="class-renamed",
        ),
        pytest.param(
            "<p>a</p>\nw = <b>y</b>\n<p>{w}</p>\n",
            {},
            "<p>a</p><p><b>y</b></p>",
            id="its-line-ending-is-no-text",
        ),
        pytest.param(
            "<p>\n  w = <div>y</div>\n</p>\n<div>{w}</div>\n",
            {},
            "<p></p><div><div>y</div></div>",
            id="inside-an-element-it-stands-alone",
        ),
        # The assigned markup renders once, with its values escaped and its text as written.
        pytest.param(
            "name: str\n---\nwho = <b>{name}</b>\n<p>{who} {safe(who)}</p>\n",
            {"name": "<i>"},
            "<p><b>&lt;i&gt;</b> <b>&lt;i&gt;</b></p>",
            id="assignment-escapes-once",
        ),
        pytest.param(
            'p: float\n---\nx = <span title="a\\b">{p:.2f} {{b}} } "q" {p!r}</span>\n<div>{x}</div>\n',
            {"p": 2.5},
            '<div><span title="a\\b">2.50 {b} } "q" 2.5</span></div>',
            id="assignment-keeps-its-text",
        ),
    ],
)
def test_assignment_wherever_it_stands(source, props, html):
    # A module of components renders its component; any other template its root.
    component = "Card" if "def Card" in source else None
    assert render(source, component, **props) == html


OPEN_HELP = " help: Close the tag on the same line, or put the markup in a component and call it."


@pytest.mark.parametrize(
    "source, diagnostic",
    [
        pytest.param(
            "b = <b>\n  x\n</b>\n",
            rendered(
                " file: <string>:1:5",
                "error: A markup assignment must close its tags on its own line.",
                "   |",
                " 1 | b = <b>",
                "   |     ^^^",
                "",
                OPEN_HELP,
            ),
            id="content-below",
        ),
        pytest.param(
            "if x:\n    w = <p class='a'><b>x\n",
            rendered(
                " file: <string>:2:22",
                "error: A markup assignment must close its tags on its own line.",
                "   |",
                " 2 |     w = <p class='a'><b>x",
                "   |                      ^^^",
                "",
                OPEN_HELP,
            ),
            id="inner-tag-left-open",
        ),
        pytest.param(
            "s = <script>\n",
            rendered(
                " file: <string>:1:5",
                "error: A markup assignment must close its tags on its own line.",
                "   |",
                " 1 | s = <script>",
                "   |     ^^^^^^^^",
                "",
                OPEN_HELP,
            ),
            id="script-body-below",
        ),
        pytest.param(
            "w = <p>a<br>b</p>\n",
            rendered(
                " file: <string>:1:9",
                "error: <br> cannot have content or a closing tag.",
                "   |",
                " 1 | w = <p>a<br>b</p>",
                "   |         ^^^^",
                "",
                " help: <br> is a void element (like <img>, <input>, <hr>). Write it as <br /> "
                "instead.",
            ),
            id="void-element-as-in-place",
        ),
        pytest.param(
            "w = <p>{children}</p>\n",
            rendered(
                " file: <string>:1:8",
                "error: A markup assignment can't hold a component call or a slot.",
                "   |",
                " 1 | w = <p>{children}</p>",
                "   |        ^^^^^^^^^^",
                "",
                " help: Write the call where its markup should appear; a markup assignment "
                "holds plain markup only.",
            ),
            id="children-placeholder",
        ),
    ],
)
def test_diagnostics(source, diagnostic):
    assert error_text(source) == diagnostic


def test_assignment_in_an_async_body_compiles():
    source = "async def load():\n    return 1\n---\nn = await load()\nw = <b>{n}</b>\n<p>{w}</p>\n"
    compile(transpile(source), "page.py", "exec")
    assert render(source) == "<p><b>1</b></p>"
