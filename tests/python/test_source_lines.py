"""How the physical text of a template is read: lines that begin with `@`, a leading
byte-order mark, backslash continuations, comments in header lines and signatures, and
bare carriage returns as line endings. Each row shows the behaviour through a render with the test
runtime or the exact diagnostic."""

import pathlib

import pytest

from quarnhtml._native import transpile, transpile_file
from rendering import error_text, render, rendered

BOM = "\ufeff"
ICON = "def Icon() -> Component:\n    <i></i>\n"


def module_of(source):
    code, _ = transpile_file(source, "page.html")
    compile(code, "page.html", "exec")
    return code


@pytest.mark.parametrize(
    ("source", "props", "expected"),
    [
        # An `@` line whose text after the `@` is no Python expression is markup text.
        pytest.param("<p>hi</p>\n@shop on social media\n", {}, "<p>hi</p>\n@shop on social media", id="prose-below"),
        pytest.param("@shop on social media\n<p>hi</p>\n", {}, "@shop on social media\n<p>hi</p>", id="prose-above"),
        pytest.param('<p>hi</p>\n@click.prevent="go()"\n', {}, '<p>hi</p>\n@click.prevent="go()"', id="attribute-like"),
        pytest.param("n: int\n---\n<p>a</p>\n@ {n}pm\n", {"n": 5}, "<p>a</p>\n@ 5pm", id="with-a-field"),
        # One that holds an expression still decorates the root.
        pytest.param(
            "import functools\n@functools.cache\n<p>hi</p>\n", {}, "<p>hi</p>", id="expression-decorates"
        ),
        # A leading byte-order mark is passed over: the header keeps its props.
        pytest.param(BOM + "n: int = 1\n<p>{n}</p>\n", {"n": 2}, "<p>2</p>", id="bom-header"),
        pytest.param(BOM + "<p>x</p>\n", {}, "<p>x</p>", id="bom-markup"),
        # A backslash that ends a Python line continues it, as an open bracket does.
        pytest.param(
            "a: int\nb: int\n---\nt = a * \\\n    b\n<p>{t}</p>\n", {"a": 2, "b": 3}, "<p>6</p>", id="statement"
        ),
        pytest.param(
            "a: bool\nb: bool\n---\nif a and \\\n   b:\n  <p>yes</p>\nelse:\n  <p>no</p>\n",
            {"a": True, "b": False},
            "<p>no</p>",
            id="block-opener",
        ),
        pytest.param(
            "a: bool\nb: bool\nc: bool\n---\nif a:\n  <p>a</p>\nelif b or \\\n     c:\n  <p>bc</p>\n",
            {"a": False, "b": False, "c": True},
            "<p>bc</p>",
            id="branch",
        ),
        pytest.param(
            "xs: list\n---\nfor x in \\\n    xs:\n  <i>{x}</i>\n", {"xs": [1, 2]}, "<i>1</i><i>2</i>", id="loop"
        ),
        pytest.param("n: int = \\\n  1\n<p>{n}</p>\n", {}, "<p>1</p>", id="prop-default"),
        # A backslash in a comment continues nothing, nor one that ends a line of text.
        pytest.param("x = 1  # \\\n<p>{x}</p>\n", {}, "<p>1</p>", id="in-a-comment"),
        pytest.param(
            "<p>x</p>\nPath: C:\\\n<p>y</p>\n", {}, "<p>x</p>\nPath: C:\\\n<p>y</p>", id="text-annotation"
        ),
        pytest.param(
            "<p>x</p>\nsee (this) \\\n<p>y</p>\n", {}, "<p>x</p>\nsee (this) \\\n<p>y</p>", id="text-call-shape"
        ),
        # In the header a '#' outside strings starts a comment whatever stands before it.
        pytest.param(
            'title: str = "x"  # shown in the header\nmark: str = "#"  # a hash\n---\n<h1>{title}{mark}</h1>\n',
            {},
            "<h1>x#</h1>",
            id="comment-after-a-header-prop",
        ),
        pytest.param("n: int = 1#c\nm: int = 2\n---\n<p>{n}{m}</p>\n", {}, "<p>12</p>", id="default-comment"),
        pytest.param("n: int#c\nm: int = 2\n---\n<p>{n}{m}</p>\n", {"n": 3}, "<p>32</p>", id="annotation-comment"),
        pytest.param('title: str = "a#b"#c\n<p>{title}</p>\n', {}, "<p>a#b</p>", id="hash-in-a-string"),
        pytest.param('s: str = """a"b#"""\n<p>{s}</p>\n', {}, "<p>a&quot;b#</p>", id="hash-in-triple-quotes"),
        pytest.param("**attrs#c\n<p>{attrs}</p>\n", {"k": 1}, "<p>{&#x27;k&#x27;: 1}</p>", id="catch-all"),
        pytest.param("from string import digits#:\n<p>{digits}</p>\n", {}, "<p>0123456789</p>", id="import"),
        pytest.param("import string#: x\n<p>{string.digits}</p>\n", {}, "<p>0123456789</p>", id="plain-import"),
    ],
)
def test_renders(source, props, expected):
    module_of(source)
    assert render(source, **props) == expected


def test_a_continued_line_in_a_component_stays_in_its_body():
    source = "def Card(*, n: int) -> Component:\n    t = n + \\\n        1\n    <p>{t}</p>\n"
    assert render(source, "Card", n=1) == "<p>2</p>"


@pytest.mark.parametrize(
    "source",
    [
        "n: int = 1\n<p>{n}</p>\n",
        "import functools\n@functools.cache\n<p>hi</p>\n",
        "def Card(*, n: int) -> Component:\n    <p>{n}</p>\n",
        "<p>\n  <div>x</div>\n</p>\n",
    ],
)
def test_a_byte_order_mark_leaves_the_module_and_diagnostic_of_the_file_without_it(source):
    try:
        expected = transpile_file(source, "t.qh")
    except ValueError as error:
        with pytest.raises(ValueError) as raised:
            transpile_file(BOM + source, "t.qh")
        assert str(raised.value) == str(error)
        assert error_text(BOM + source, color=True) == error_text(source, color=True)
    else:
        compile(expected[0], "t.qh", "exec")
        assert transpile_file(BOM + source, "t.qh") == expected


def test_a_byte_order_mark_is_not_shown_in_the_excerpt_nor_counted_in_columns():
    assert error_text(BOM + "<p>a <br></p>\n") == rendered(
        " file: <string>:1:6",
        "error: <br> cannot have content or a closing tag.",
        "   |",
        " 1 | <p>a <br></p>",
        "   |      ^^^^",
        "",
        " help: <br> is a void element (like <img>, <input>, <hr>). Write it as <br /> instead.",
    )


def test_prose_after_the_page_does_not_decorate_the_root():
    assert "@shop" not in module_of("<p>hi</p>\n@shop on social media\n").split("def ")[0]
    assert "@functools.cache\n@component\n" in module_of("import functools\n@functools.cache\n<p>hi</p>\n")


def test_an_at_line_holding_a_nul_stays_python_so_that_the_nul_is_reported():
    assert error_text("<p>a</p>\n@ca\0che\n") == rendered(
        " file: <string>:2:4",
        "error: Python code can't hold a NUL character.",
        "   |",
        " 2 | @ca\0che",
        "   |    ^",
        "",
        " help: Remove it, or write `\\x00` inside a string.",
    )


# Comments are cut line by line, outside strings, in a component's signature as in the
# file's header.
@pytest.mark.parametrize(
    ("source", "component", "props", "expected"),
    [
        pytest.param(
            'def Card(*,  # props\n    # the title\n    title: str = "t",  # shown\n) -> Component:\n'
            "    <p>{title}</p>\n",
            "Card",
            {},
            "<p>t</p>",
            id="comment-inside-a-signature",
        ),
    ],
)
def test_comments_in_a_signature_stay_out_of_it(source, component, props, expected):
    assert render(source, component, **props) == expected


def test_a_header_comment_without_a_blank_stays_out_of_the_signature():
    code = module_of("n: int = 1#c\nfrom a import b#:\n**attrs#c\n<p>{n}</p>\n")
    assert code.startswith("from a import b#:\n")
    assert "def Page(\n        *,\n        n: int = 1,\n        **attrs,\n):\n" in code


NESTED_DIV = "<section>\n  <p>\n    <b>x</b>\n    <div>y</div>\n  </p>\n</section>\n"
MISALIGNED_END = "<div>\n    if a:\n        <p>x</p>\n      end\n</div>\n"
UNCLOSED = "<main>\n  <ul>\n    <li>a</li>\n"
BAD_CALL = "<p>a</p>\n<p>b</p>\n<p>c</p>\n<{Card}>\n"


@pytest.mark.parametrize("source", [NESTED_DIV, MISALIGNED_END, UNCLOSED, BAD_CALL])
@pytest.mark.parametrize("color", [False, True])
def test_a_file_of_bare_carriage_returns_gets_the_diagnostic_of_its_line_feed_form(source, color):
    expected = error_text(source, color=color)
    assert error_text(source.replace("\n", "\r"), color=color) == expected
    assert error_text(source.replace("\n", "\r\n"), color=color) == expected


def test_a_bare_carriage_return_ends_a_line_of_the_excerpt():
    assert error_text(NESTED_DIV.replace("\n", "\r")) == rendered(
        " file: <string>:4:5",
        "error: <div> cannot appear inside <p>.",
        "   |",
        " 4 |     <div>y</div>",
        "   |     ^^^^^",
        "",
        " help: Browsers silently close <p> when they encounter <div>, so this renders",
        "       as <p></p><div>...</div> — probably not what you want.",
    )


def test_mixed_line_endings_each_end_one_line():
    assert error_text("<p>a</p>\r\n<p>b</p>\r<p>c</p>\n<p>\r  <div>x</div></p>") == rendered(
        " file: <string>:5:3",
        "error: <div> cannot appear inside <p>.",
        "   |",
        " 5 |   <div>x</div></p>",
        "   |   ^^^^^",
        "",
        " help: Browsers silently close <p> when they encounter <div>, so this renders",
        "       as <p></p><div>...</div> — probably not what you want.",
    )


SITE = pathlib.Path(__file__).parent / "site"

# Templates whose blocks, branches, `end` lines and header depend on how far each line
# is indented.
INDENTED = [
    pytest.param("if a:\n    <p>x</p>\nelif b:\n    <p>y</p>\nelse:\n    <p>z</p>\n", id="branches"),
    pytest.param("<ul>\n  for i in items:\n    <li>{i}</li>\n  end\n</ul>\n", id="end-lines"),
    pytest.param("match v:\n    case 1:\n        <p>one</p>\n    case _:\n        <p>other</p>\n", id="match"),
    pytest.param("try:\n\t<p>{x}</p>\nexcept NameError:\n\t<p>none</p>\n", id="tabs"),
    # After the body of a `def` the header goes on: a prop declared over lines is one.
    pytest.param(
        "def Card() -> Component:\n    <p>x</p>\nTotal: (int\n  | None)\n---\n<p>{Total}</p>\n",
        id="header-after-a-def",
    ),
    pytest.param("<div>\n    raw:\n        <{x}>\n    end\n    {y}\n</div>\n", id="raw-block"),
    pytest.param(
        ICON + "def Nav() -> Component:\n    <nav>\n        <{Icon} /> Home\n    </nav>\n", id="call-in-a-body"
    ),
]


def site_templates():
    return [pytest.param((SITE / name).read_text(), id=name) for name in sorted(p.name for p in SITE.glob("*.qh"))]


@pytest.mark.parametrize("source", INDENTED + site_templates())
def test_lines_ending_in_a_carriage_return_give_the_same_module(source):
    module = transpile(source)
    assert transpile(source.replace("\n", "\r")) == module
    compile(module, "page.py", "exec")


def test_a_misaligned_end_in_a_file_of_carriage_returns_counts_its_own_line():
    # A bare carriage return ends a line as a line feed does; the help counts the `end`
    # line's own indentation.
    lines = error_text("<div>\r    if a:\r        <p>x</p>\r      end\r</div>\r").split("\n")
    assert lines[1:6] == [
        " file: <string>:4:7",
        "error: `end` must align with the block opener.",
        "   |",
        " 4 |       end",
        "   |       ^^^",
    ]
    assert lines[-3] == " help: Indent `end` by 4 spaces."


@pytest.mark.parametrize("ending", ["\r", "\r\n"])
@pytest.mark.parametrize(
    ("source", "component", "props", "expected"),
    [
        ("a: bool\n---\nif a:\n  <p>x</p>\nelse:\n  <p>y</p>\n", None, {"a": False}, "<p>y</p>"),
        (
            "xs: list\n---\n<ul>\n  for x in xs:\n    <li>{x}</li>\n  end\n</ul>\n",
            None,
            {"xs": [1, 2]},
            "<ul><li>1</li><li>2</li></ul>",
        ),
        ("def Card(*, n: int) -> Component:\n    if n:\n        <p>{n}</p>\n", "Card", {"n": 4}, "<p>4</p>"),
        ("x = 1\n---\n<div\n  class=\"a\">\n  <b>{x}</b>\n</div>\n", None, {}, '<div class="a"><b>1</b></div>'),
    ],
)
def test_blocks_in_files_of_other_line_endings_render_as_their_line_feed_form(
    source, component, props, expected, ending
):
    assert render(source, component, **props) == expected
    assert render(source.replace("\n", ending), component, **props) == expected
