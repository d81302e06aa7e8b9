"""Generated modules compile, run against the test runtime and render the HTML the
template describes."""

import pytest

from rendering import render

PAGES = [
    pytest.param(
        "name: str\n---\n<p>Hello {name}!</p>\n",
        {"name": "<World>"},
        "<p>Hello &lt;World&gt;!</p>",
        id="prop-and-escaped-interpolation",
    ),
    pytest.param(
        "items: list\nshow: bool = True\n---\n<ul>\nif show:\n    for item in items:\n"
        "        <li>{item}</li>\n</ul>\n",
        {"items": ["a", "b"]},
        "<ul><li>a</li><li>b</li></ul>",
        id="default-if-and-loop",
    ),
    pytest.param(
        "flag: bool\n---\nif flag:\n    # later\n<p>x</p>\n",
        {"flag": True},
        "<p>x</p>",
        id="mend-block-of-comments",
    ),
    pytest.param(
        "title: str\n# nothing to render yet\n",
        {"title": "x"},
        "",
        id="mend-function-of-comments",
    ),
    pytest.param(
        "title:\n---\n<p>{title}</p>\n",
        {"title": "a"},
        "<p>a</p>",
        id="mend-empty-annotation",
    ),
    pytest.param(
        "html: str\n---\nbody = safe(html)\n<div>{body}</div>\n",
        {"html": "<b>x</b>"},
        "<div><b>x</b></div>",
        id="mend-safe-in-a-statement",
    ),
    pytest.param(
        "url: str\n---\n<a href={safe(url)}>x</a>\n",
        {"url": "a&b"},
        '<a href="a&b">x</a>',
        id="mend-safe-in-an-attribute",
    ),
    pytest.param(
        "body: str = safe('<i>x</i>')\n---\n<p>{body}</p>\n",
        {},
        "<p><i>x</i></p>",
        id="mend-safe-in-a-prop-default",
    ),
    pytest.param(
        "name: str\n---\nwho = escape(name)\n<p>{safe(who)}</p>\n",
        {"name": "<b>"},
        "<p>&lt;b&gt;</p>",
        id="mend-escape-in-a-statement",
    ),
    pytest.param(
        "---\ntext = ''.join([\n'''\n  a\n''', 'b'])\n<pre>{text}</pre>\n",
        {},
        "<pre>\n  a\nb</pre>",
        id="mend-continued-statement-keeps-its-string",
    ),
    pytest.param(
        "def Layout() -> Component:\n    <title>{...title}</title>\n    <h1>{...title}</h1>\n"
        "    for i in range(2):\n        <li>{...}</li>\n\n"
        "<{Layout}>\n    <{...title}>Home</{...title}>\n    x\n</{Layout}>\n",
        {},
        "<title>Home</title><h1>Home</h1><li>x</li><li>x</li>",
        id="mend-slot-rendered-twice-and-in-a-loop",
    ),
]


@pytest.mark.parametrize(("source", "props", "html"), PAGES)
def test_renders(source, props, html):
    assert render(source, **props) == html


@pytest.mark.parametrize("filename", ["my-card.html", "404.html", "none.html"])
def test_mend_root_from_an_unusable_stem_renders(filename):
    assert render("<p>x</p>\n", filename=filename) == "<p>x</p>"


def test_module_of_components_renders_a_named_one():
    source = (
        "import math\nPI = round(math.pi, 2)\n\n"
        "def Badge(*, label: str, count: int = 0) -> Component:\n"
        "    <span class=\"badge\">{label}: {count} of {PI}</span>\n"
    )
    assert render(source, "Badge", label="a&b", count=2) == (
        '<span class="badge">a&amp;b: 2 of 3.14</span>'
    )


def test_mend_slot_rendered_twice_in_an_async_body():
    source = (
        "async def ready():\n    return 1\n\n"
        "async def Layout() -> Component:\n    x = await ready()\n"
        "    <h1>{...title}</h1>\n    <p>{...title}</p>\n"
    )
    assert render(source, "Layout", title=iter(["Home"])) == "<h1>Home</h1><p>Home</p>"
