"""The root component's name is the one Python binds for the file stem (its NFKC form),
and a NUL character in the template's Python code is reported, while one in markup text
or a static value is written escaped."""

import unicodedata

import pytest

from quarnhtml._native import transpile, transpile_file
from rendering import error_text, load, render, rendered

ROOT_NAMES = [
    pytest.param("ｃａｒｄ.html", "Card", id="fullwidth"),
    pytest.param("𝔘nit.html", "Unit", id="mathematical-letter"),
    pytest.param("pages/ｍｙ_ｃａｒｄ.html", "MyCard", id="fullwidth-pieces"),
    pytest.param("ﬁle_list.html", "FileList", id="ligature"),
    pytest.param("a\u0308rger.html", "\u00c4rger", id="combining-mark-composed"),
    pytest.param("ｎｏｎｅ.html", "RenderNone", id="keyword-after-normalising"),
    pytest.param("ärger.html", "Ärger", id="already-normal"),
    # Upper-casing these letters leaves a sequence that NFKC composes again.
    pytest.param("ΐtem.html", "Render\u03aa\u0301tem", id="greek-upper-case-composed"),
    pytest.param("ῧa.html", "Render\u03ab\u0342a", id="greek-perispomeni-composed"),
]


@pytest.mark.parametrize("filename, name", ROOT_NAMES)
def test_root_name_is_the_name_python_binds(filename, name):
    code, root = transpile_file("<p>x</p>\n", filename)
    assert root == name
    # The module may write the name in a form that Python reads as this one.
    assert f"def {name}():\n" in unicodedata.normalize("NFKC", code)
    namespace, _ = load("<p>x</p>\n", filename)
    assert namespace[root]().render() == "<p>x</p>"


def test_diagnostics_keep_the_filename_as_passed():
    assert error_text("<div\n", filename="ｃａｒｄ.html").startswith("\n file: ｃａｒｄ.html:1:1\n")


MESSAGE = "error: Python code can't hold a NUL character."
HELP = " help: Remove it, or write `\\x00` inside a string."

# Each row: the source, the place of the NUL, and the excerpt line with its caret.
NUL_IN_CODE = [
    pytest.param('"""Doc\0"""\n<p>x</p>\n', "1:7", ' 1 | """Doc\0"""', "   |       ^", id="python-line"),
    pytest.param(
        "total = sum(\n  \0items)\n<p>{total}</p>\n", "2:3", " 2 |   \0items)", "   |   ^",
        id="continued-python-line",
    ),
    pytest.param("if ok\0:\n  <p>x</p>\nend\n", "1:6", " 1 | if ok\0:", "   |      ^", id="block-header"),
    pytest.param("# note\0\n<p>x</p>\n", "1:7", " 1 | # note\0", "   |       ^", id="comment"),
    pytest.param(
        'title: str = "a\0"\n---\n<p>{title}</p>\n', "1:16", ' 1 | title: str = "a\0"',
        "   |                ^", id="header-declaration",
    ),
    pytest.param("<p>{name\0}</p>\n", "1:9", " 1 | <p>{name\0}</p>", "   |         ^", id="interpolation"),
    pytest.param(
        "<ul>\n  <li>{item:>\0}</li>\n</ul>\n", "2:14", " 2 |   <li>{item:>\0}</li>",
        "   |              ^", id="format-spec",
    ),
    pytest.param(
        "<a href={url\0}>go</a>\n", "1:13", " 1 | <a href={url\0}>go</a>", "   |             ^",
        id="attribute-expression",
    ),
    pytest.param(
        "<p {**attrs\0}>x</p>\n", "1:12", " 1 | <p {**attrs\0}>x</p>", "   |            ^",
        id="spread",
    ),
    # The first NUL stands in the value's text, the second in its part.
    pytest.param(
        '<a title="a\0 {x\0}">go</a>\n', "1:16", ' 1 | <a title="a\0 {x\0}">go</a>',
        "   |                ^", id="interpolated-value-part",
    ),
    # A field's format spec is searched too, and a field on a later line of its value is
    # placed on that line.
    pytest.param(
        '<a title="{n:>\0}">go</a>\n', "1:15", ' 1 | <a title="{n:>\0}">go</a>',
        "   |               ^", id="interpolated-value-format-spec",
    ),
    pytest.param(
        '<{C} t="{x:{w\0}}" />\n', "1:14", ' 1 | <{C} t="{x:{w\0}}" />', "   |              ^",
        id="interpolated-prop-nested-spec-field",
    ),
    pytest.param(
        '<a title="a\nb {x\0}">go</a>\n', "2:5", ' 2 | b {x\0}">go</a>', "   |     ^",
        id="interpolated-value-second-line",
    ),
    pytest.param(
        "x = <b>a\0{y\0}</b>\n", "1:12", " 1 | x = <b>a\0{y\0}</b>", "   |            ^",
        id="markup-assignment-part",
    ),
    pytest.param("<{Card\0} />\n", "1:7", " 1 | <{Card\0} />", "   |       ^", id="component-expression"),
    # Every kind of code field, and of two NULs the first in the source.
    pytest.param("for a\0 in b:\n  <p>x</p>\nend\n", "1:6", " 1 | for a\0 in b:", "   |      ^", id="for-target"),
    pytest.param("for a in b\0:\n  <p>x</p>\nend\n", "1:11", " 1 | for a in b\0:", "   |           ^", id="for-iterable"),
    pytest.param(
        "if a:\n  <p>x</p>\nelif b\0:\n  <p>y</p>\nend\n", "3:7", " 3 | elif b\0:", "   |       ^",
        id="elif-condition",
    ),
    pytest.param("match s\0:\n  case 1:\n    <p>x</p>\nend\n", "1:8", " 1 | match s\0:", "   |        ^", id="match-subject"),
    pytest.param(
        "match s:\n  case 1\0:\n    <p>x</p>\nend\n", "2:9", " 2 |   case 1\0:", "   |         ^",
        id="case-pattern",
    ),
    pytest.param("while w\0:\n  <p>x</p>\nend\n", "1:8", " 1 | while w\0:", "   |        ^", id="while"),
    pytest.param("with w\0:\n  <p>x</p>\nend\n", "1:7", " 1 | with w\0:", "   |       ^", id="with"),
    pytest.param(
        "try:\n  <p>x</p>\nexcept E\0:\n  <p>y</p>\nend\n", "3:9", " 3 | except E\0:", "   |         ^",
        id="exception-type",
    ),
    pytest.param("def f(a\0):\n  pass\n<p/>\n", "1:8", " 1 | def f(a\0):", "   |        ^", id="def-header"),
    pytest.param("@dec\0\ndef f():\n  pass\n<p/>\n", "1:5", " 1 | @dec\0", "   |     ^", id="decorator"),
    pytest.param("na\0me: str\n---\n<p/>\n", "1:3", " 1 | na\0me: str", "   |   ^", id="prop-name"),
    pytest.param("name: st\0r\n---\n<p/>\n", "1:9", " 1 | name: st\0r", "   |         ^", id="prop-annotation"),
    pytest.param(
        "<p>{children_a\0}</p>\n", "1:15", " 1 | <p>{children_a\0}</p>", "   |               ^",
        id="slot-name",
    ),
    pytest.param("<p {x\0}>t</p>\n", "1:6", " 1 | <p {x\0}>t</p>", "   |      ^", id="element-shorthand"),
    pytest.param("<{C} {x\0} />\n", "1:8", " 1 | <{C} {x\0} />", "   |        ^", id="call-shorthand"),
    pytest.param("<{C} a={b\0} />\n", "1:10", " 1 | <{C} a={b\0} />", "   |          ^", id="call-attribute"),
    pytest.param("<p {...a\0}>t</p>\n", "1:9", " 1 | <p {...a\0}>t</p>", "   |         ^", id="slot-marker"),
    # Blanks around the '=' of a quoted value move its fields along.
    pytest.param(
        '<p title = "a {x\0}">t</p>\n', "1:17", ' 1 | <p title = "a {x\0}">t</p>', "   |                 ^",
        id="interpolated-value-after-blanks",
    ),
    pytest.param(
        '<{C} t =  "{x\0}" />\n', "1:14", ' 1 | <{C} t =  "{x\0}" />', "   |              ^",
        id="interpolated-prop-after-blanks",
    ),
    # A NUL in a block's body comes before one in the header of its next branch.
    pytest.param(
        "if a:\n  <p>{x\0}</p>\nelif b\0:\n  <p>y</p>\nend\n", "2:8", " 2 |   <p>{x\0}</p>",
        "   |        ^",
        id="body-before-next-branch",
    ),
    # One in a call's attribute comes before one in the next call's expression.
    pytest.param(
        "<{C} a={b\0} />\n<{D\0} />\n", "1:10", " 1 | <{C} a={b\0} />", "   |          ^",
        id="attribute-before-next-call",
    ),
]


@pytest.mark.parametrize("source, place, excerpt, caret", NUL_IN_CODE)
def test_nul_in_python_code_is_reported(source, place, excerpt, caret):
    assert error_text(source) == rendered(
        f" file: <string>:{place}", MESSAGE, "   |", excerpt, caret, "", HELP
    )


NUL_ESCAPED = [
    pytest.param("<p>a\0b</p>\n", "<p>a\0b</p>", id="text"),
    pytest.param('<a title="a\0">t</a>\n', '<a title="a\0">t</a>', id="static-value"),
    pytest.param('<a title="a\0 {n}">t</a>\n', '<a title="a\0 1">t</a>', id="interpolated-value-text"),
    pytest.param(
        "def T(*, t: str = '') -> Component:\n  <b>{t}</b>\nend\n<{T} t=\"\0\" />\n",
        "<b>\0</b>",
        id="static-prop",
    ),
    pytest.param("x = <b>a\0</b>\n<p>{x}</p>\n", "<p><b>a\0</b></p>", id="markup-assignment-text"),
]


@pytest.mark.parametrize("source, html", NUL_ESCAPED)
def test_nul_in_markup_stays_escaped(source, html):
    compile(transpile("n: int = 1\n---\n" + source), "page.py", "exec")
    assert render("n: int = 1\n---\n" + source) == html
