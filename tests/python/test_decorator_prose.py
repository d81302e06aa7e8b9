"""Lines that begin with `@` at the top of a file: prose, like an @-mention, is markup
text, and every line whose `@` a Python expression follows decorates the file's own
component, as the line below a decorator. A scan of the text turns most prose down
before any parse; these rows show that it turns down no decorator."""

import pytest

from quarnhtml._native import transpile_file
from rendering import html_of, run_module

HEAD = "import functools\nuser: str = 'ann'\n"


@pytest.mark.parametrize(
    ("line", "html"),
    [
        pytest.param("@alice wrote:", "@alice wrote:\n<p>hi</p>", id="two-names"),
        pytest.param("@{user} wrote:", "@ann wrote:\n<p>hi</p>", id="field-and-name"),
        pytest.param(
            "@{user} mentioned @bob, thanks", "@ann mentioned @bob, thanks\n<p>hi</p>", id="two-mentions"
        ),
        pytest.param("@alice said 'hi'", "@alice said 'hi'\n<p>hi</p>", id="name-and-string"),
        pytest.param("@alice's post", "@alice's post\n<p>hi</p>", id="apostrophe"),
        pytest.param("@team: the release is out", "@team: the release is out\n<p>hi</p>", id="after-a-colon"),
    ],
)
def test_prose_is_text(line, html):
    code, root = transpile_file(HEAD + line + "\n<p>hi</p>\n", "page.html")
    assert "\n\n\n@component\ndef Page(\n" in code
    assert html_of(run_module(code)[root]()) == html


@pytest.mark.parametrize(
    "line",
    [
        pytest.param("@functools.cache", id="attribute"),
        pytest.param("@functools.cache  # keep it", id="with-a-comment"),
        pytest.param("@lambda f: f", id="lambda"),
        pytest.param("@(lambda f: f)", id="parenthesised"),
        pytest.param("@functools.cache if True else None", id="conditional"),
        pytest.param("@[functools.cache][0]", id="subscript"),
        pytest.param("@keep := functools.cache", id="named"),
        pytest.param('@{"a" "b": functools.cache}["ab"]', id="strings-side-by-side"),
    ],
)
def test_expression_decorates_the_file(line):
    code, root = transpile_file(HEAD + line + "\n<p>hi</p>\n", "page.html")
    assert f"\n\n{line}\n@component\ndef Page(\n" in code
    assert html_of(run_module(code)[root]()) == "<p>hi</p>"
