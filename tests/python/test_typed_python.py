"""Python lines as typed code bases write them: a `from __future__` import, a statement
keyword with a trailing comment, a `type` alias and the type parameters of a component.
Each row shows the module's text or a render with the test runtime. Every module goes
through compile(): the syntax that Python learnt in 3.12 compiles and renders where
Python has it, and is refused, as any other syntax it lacks, where it does not."""

import sys

import pytest

from quarnhtml._native import transpile_file
from rendering import error_text, html_of, rendered, run_module

KNOWS_PYTHON_312 = sys.version_info >= (3, 12)


def import_lines(code):
    """The module's lines before the first two empty lines: its imports."""
    return code.split("\n\n\n")[0] + "\n"


@pytest.mark.parametrize(
    ("source", "imports", "component", "html"),
    [
        pytest.param(
            "from __future__ import annotations\ntitle: str\n---\n<h1>{title}</h1>\n",
            "from __future__ import annotations\nfrom quarn import component, escape\n",
            None,
            "<h1>a&lt;b</h1>",
            id="above-the-props",
        ),
        # Written first of the imports, whatever stands before it in the template.
        pytest.param(
            "# A card\ntitle: str\nimport os\nfrom __future__ import annotations\n<h1>{title}</h1>\n",
            "from __future__ import annotations\nimport os\nfrom quarn import component, escape\n",
            None,
            "<h1>a&lt;b</h1>",
            id="below-a-comment-props-and-an-import",
        ),
        pytest.param(
            "from os import path\nfrom __future__ import annotations\nfrom __future__ import division\n"
            "title: str\n---\n<h1>{title}</h1>\n",
            "from __future__ import annotations\nfrom __future__ import division\nfrom os import path\n"
            "from quarn import component, escape\n",
            None,
            "<h1>a&lt;b</h1>",
            id="two-in-source-order",
        ),
        # A module of components stays one.
        pytest.param(
            "import os\nfrom __future__ import annotations\n\ndef Card(*, title: str) -> Component:\n"
            "    <h1>{title}</h1>\n",
            "from __future__ import annotations\nimport os\nfrom quarn import component, Component, escape\n",
            "Card",
            "<h1>a&lt;b</h1>",
            id="module-of-components",
        ),
    ],
)
def test_future_import_is_the_first_import(source, imports, component, html):
    code, root = transpile_file(source, "page.html")
    assert import_lines(code) == imports
    assert root == (None if component else "Page")
    namespace = run_module(code)
    assert html_of(namespace[component or root](title="a<b")) == html


@pytest.mark.parametrize(
    ("line", "html"),
    [
        pytest.param("continue  # skip", "<b>1</b><b>3</b>", id="continue"),
        pytest.param("break  # done", "<b>1</b>", id="break"),
        pytest.param("pass  # later", "<b>1</b><b>2</b><b>3</b>", id="pass"),
        pytest.param("continue # one blank", "<b>1</b><b>3</b>", id="one-blank"),
    ],
)
def test_statement_keyword_keeps_its_comment(line, html):
    source = f"xs: list\n---\nfor x in xs:\n    if x == 2:\n        {line}\n    <b>{{x}}</b>\n"
    code, root = transpile_file(source, "page.html")
    assert f"\n            {line}\n" in code
    assert html_of(run_module(code)[root](xs=[1, 2, 3])) == html


def run_where_python_knows_it(code):
    """The namespace of the module where Python has the 3.12 syntax it holds; elsewhere
    checks that Python refuses the module, and gives None."""
    if KNOWS_PYTHON_312:
        return run_module(code)
    with pytest.raises(SyntaxError):
        compile(code, "page.html", "exec")
    return None


@pytest.mark.parametrize(
    ("source", "module", "component", "props", "html"),
    [
        # At the top of a file it leaves the header open for the props below it.
        pytest.param(
            "type Pair = tuple[int, int]\ntitle: str\n---\n<p>{title}</p>\n",
            "from quarn import component, escape\n\n\n@component\ndef Page(\n        *,\n"
            "        title: str,\n):\n    type Pair = tuple[int, int]\n"
            '    yield f"""<p>{escape(title)}</p>"""\n',
            "Page",
            {"title": "a<b"},
            "<p>a&lt;b</p>",
            id="alias-above-the-props",
        ),
        pytest.param(
            "type Grid[T] = list[list[T]]\n\ndef Board(*, rows: Grid[int]) -> Component:\n"
            "    <p>{len(rows)}</p>\n",
            "from quarn import component, Component, escape\n\n\ntype Grid[T] = list[list[T]]\n\n\n"
            "@component\ndef Board(\n        *,\n        rows: Grid[int],\n) -> Component:\n"
            '    yield f"""<p>{escape(len(rows))}</p>"""\n\n\n',
            "Board",
            {"rows": [[1], [2]]},
            "<p>2</p>",
            id="generic-alias-in-a-module",
        ),
        pytest.param(
            "def ListOf[T](*, items: list[T]) -> Component:\n    for item in items:\n"
            "        <li>{item}</li>\n",
            "from quarn import component, Component, escape\n\n\n@component\ndef ListOf[T](\n"
            "        *,\n        items: list[T],\n) -> Component:\n    for item in items:\n"
            '        yield f"""<li>{escape(item)}</li>"""\n\n\n',
            "ListOf",
            {"items": ["a", "<b>"]},
            "<li>a</li><li>&lt;b&gt;</li>",
            id="type-parameter",
        ),
        # Bounds, constraints and every kind of parameter are kept as written, also on a
        # header that goes on below and for a component defined where it stands.
        pytest.param(
            "def Pick[T: (int, str), U: object, *Ts, **P](\n        *, value: T) -> Component:\n"
            "    <b>{value}</b>\n<{Pick} value={1} />\n",
            "from quarn import component, Component, escape\n\n\n@component\ndef Page():\n"
            "    @component\n    def Pick[T: (int, str), U: object, *Ts, **P](\n            *,\n"
            "            value: T,\n    ) -> Component:\n"
            '        yield f"""<b>{escape(value)}</b>"""\n'
            "    yield from Pick(value=1).render(stream=True)\n",
            "Page",
            {},
            "<b>1</b>",
            id="type-parameters-in-place",
        ),
    ],
)
def test_syntax_of_python_312_is_written_as_python(source, module, component, props, html):
    code, _ = transpile_file(source, "page.html")
    assert code == module
    namespace = run_where_python_knows_it(code)
    if namespace is not None:
        assert html_of(namespace[component](**props)) == html


def test_keyword_only_help_keeps_the_type_parameters():
    source = "def ListOf[T: (int, str)](items: list[T]) -> Component:\n  <b>{items}</b>\n"
    assert error_text(source) == rendered(
        " file: <string>:1:27",
        "error: Component props must be keyword-only.",
        "   |",
        " 1 | def ListOf[T: (int, str)](items: list[T]) -> Component:",
        "   |                           ^^^^^^^^^^^^^^",
        "",
        " help: Add `*,` before the first prop:",
        "       ",
        "         def ListOf[T: (int, str)](*, items: list[T]) -> Component:",
    )
