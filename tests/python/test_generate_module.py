"""The module text the generator writes: its parts, the import header, signatures and
the statements between the markup."""

import pytest

from quarnhtml._native import transpile, transpile_file

MODULES = [
    pytest.param(
        "import os\nx = 1\n",
        "import os\n\n\nx = 1\n\n\n",
        id="module-mode-statements-after-the-imports",
    ),
    pytest.param(
        "# only a comment\n\n",
        "\n\n# only a comment\n",
        id="module-mode-blank-body-writes-nothing",
    ),
    pytest.param(
        "\n\ndef Card(*, title: str) -> Component:\n    <p>{title}</p>\n\n\n",
        "from quarn import component, Component, escape\n\n\n"
        "@component\ndef Card(\n        *,\n        title: str,\n) -> Component:\n"
        '    yield f"""<p>{escape(title)}</p>"""\n\n\n',
        id="module-mode-component-after-blank-text",
    ),
    pytest.param(
        "x = 1\n\ndef Card() -> Component:\n    <p>a</p>\n\ny = 2\n",
        "from quarn import component, Component\n\n\nx = 1\ny = 2\n\n\n"
        '@component\ndef Card() -> Component:\n    yield """<p>a</p>"""\n\n\n',
        id="module-mode-statements-before-components",
    ),
    pytest.param(
        "---\n@cache\ndef Item(*, n: int, **rest) -> Component:\n    <li>{n}</li>\n"
        "<{Item} n={1} />\n",
        "from quarn import component, Component, escape\n\n\n@component\ndef Render():\n"
        "    @cache\n    @component\n    def Item(\n            *,\n            n: int,\n"
        "            **rest,\n    ) -> Component:\n"
        '        yield f"""<li>{escape(n)}</li>"""\n'
        "    yield from Item(n=1).render(stream=True)\n",
        id="component-in-place-one-level-deeper",
    ),
    pytest.param(
        "# leading\n# two\nimport os\ntitle: Optional[Any] = None\n"
        "items: Iterable[str] | None = None\n---\nfrom x import y\n",
        "import os\nfrom x import y\n"
        "from typing import Any, Optional\n"
        "from collections.abc import Iterable\n"
        "from quarn import component\n"
        "\n\n"
        "# leading\n# two\n"
        "@component\n"
        "def Render(\n"
        "        *,\n"
        "        title: Optional[Any] = None,\n"
        "        items: Iterable[str] | None = None,\n"
        "):\n"
        "    yield from ()\n",
        id="header-typing-iterable-runtime-and-comments",
    ),
    pytest.param(
        "**attrs: Any = {}\n---\n",
        "from typing import Any\nfrom quarn import component\n\n\n"
        "@component\ndef Render(\n        **attrs: Any,\n):\n    yield from ()\n",
        id="catch-all-alone-without-its-default",
    ),
    pytest.param(
        "title:\n---\n",
        "from quarn import component\n\n\n"
        "@component\ndef Render(\n        *,\n        title,\n):\n    yield from ()\n",
        id="empty-annotation-is-none",
    ),
    pytest.param(
        "---\nif x == 1 ::\n    a = 1\nelif y:\n    b = 2\nelse:\nend\n"
        "for item in items:\n    c = 3\nwhile n:\n  n -= 1\nwith open(p) as f:\n    pass\n",
        "from quarn import component\n\n\n@component\ndef Render():\n"
        "    if x == 1:\n        a = 1\n    elif y:\n        b = 2\n    else:\n        pass\n"
        "    for item in items:\n        c = 3\n"
        "    while n:\n        n -= 1\n"
        "    with open(p) as f:\n        pass\n"
        "    yield from ()\n",
        id="compound-statements",
    ),
    pytest.param(
        "---\nmatch x:\n    case 1:\n        y = 2\n    case _:\n        y = 3\n"
        "try:\n    a()\nexcept ValueError as e:\n    b()\nexcept:\n    c()\n"
        "else:\n    d()\nfinally:\n    e()\n",
        "from quarn import component\n\n\n@component\ndef Render():\n"
        "    match x:\n        case 1:\n            y = 2\n        case _:\n            y = 3\n"
        "    try:\n        a()\n    except ValueError as e:\n        b()\n"
        "    except:\n        c()\n    else:\n        d()\n    finally:\n        e()\n"
        "    yield from ()\n",
        id="match-and-try",
    ),
    pytest.param(
        "def f():\n    x = [\n        1,\n    ]\n",
        "\n\ndef f():\n    x = [\n            1,\n        ]\n\n\n",
        id="continued-statement-re-indented",
    ),
    pytest.param(
        "def f():\n    t = g('''\n  a\n''', [\n  1])\n",
        "\n\ndef f():\n    t = g('''\n  a\n''', [\n      1])\n\n\n",
        id="mend-lines-inside-a-string-keep-their-text",
    ),
    pytest.param(
        "---\nif x:\n    # nothing yet\n",
        "from quarn import component\n\n\n@component\ndef Render():\n"
        "    if x:\n        # nothing yet\n        pass\n    yield from ()\n",
        id="mend-body-of-comments-gets-pass",
    ),
    pytest.param(
        "title: str\n# nothing to render\n",
        "from quarn import component\n\n\n@component\ndef Render(\n        *,\n"
        "        title: str,\n):\n    # nothing to render\n    yield from ()\n",
        id="mend-function-of-comments-stays-a-generator",
    ),
    pytest.param(
        "title: str = safe('<b>')\n---\nbody = safe(html)\nn = html_escape(1)\nm = obj.escape(2)\n",
        "from quarn import component, safe\n\n\n@component\ndef Render(\n        *,\n"
        "        title: str = safe('<b>'),\n):\n"
        "    body = safe(html)\n    n = html_escape(1)\n    m = obj.escape(2)\n"
        "    yield from ()\n",
        id="mend-safe-called-by-the-template-is-imported",
    ),
    pytest.param(
        "---\nwho = escape(name)\n",
        "from quarn import component, escape\n\n\n@component\ndef Render():\n"
        "    who = escape(name)\n    yield from ()\n",
        id="mend-escape-called-by-a-statement-is-imported",
    ),
]


@pytest.mark.parametrize(("source", "expected"), MODULES)
def test_module_text(source, expected):
    assert transpile(source) == expected


ROOT_NAMES = [
    ("card.html", "Card"),
    ("pages/my_card.html", "MyCard"),
    ("__init__.py", "Init"),
    ("ärger.html", "Ärger"),
    ("ßx.html", "SSx"),
    ("my-card.html", "MyCard"),
    ("404.html", "Render404"),
    ("none.html", "RenderNone"),
    ("_.html", "Render"),
    (None, "Render"),
]


@pytest.mark.parametrize(("filename", "name"), ROOT_NAMES)
def test_root_component_name(filename, name):
    code, root = transpile_file("<p>x</p>\n", filename)
    assert root == name
    assert f"def {name}():" in code
    compile(code, "page.py", "exec")


def test_no_root_name_in_module_mode():
    assert transpile_file("x = 1\n", "my_card.html") == ("\n\nx = 1\n\n\n", None)
