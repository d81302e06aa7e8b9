"""Python lines as typed code bases write them. Each row shows the module's text or a
render with the test runtime; every module goes through compile()."""

import pytest

from quarnhtml._native import transpile_file
from rendering import html_of, run_module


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
