"""Front-end faults that were mended: each row shows the sound behaviour through the
generated module or the rendered diagnostic."""

import pytest

from rendering import error_text, render, rendered


def never_closed(location, line_number, line, caret_column):
    return rendered(
        f" file: <string>:{location}",
        "error: This interpolation is never closed.",
        "   |",
        f" {line_number} | {line}",
        "   | " + " " * caret_column + "^",
        "",
        " help: Close it with `}`, or write `{{` for a literal brace.",
    )


@pytest.mark.parametrize(
    ("source", "expected"),
    [
        pytest.param("<p>{name</p>\n<p>x</p>\n", never_closed("1:4", 1, "<p>{name</p>", 3), id="markup"),
        pytest.param("<p>a</p>\n<p>{x}{\n  y\n", never_closed("2:7", 2, "<p>{x}{", 6), id="last-of-a-line"),
        pytest.param("x = <b>{name</b>\n", never_closed("1:8", 1, "x = <b>{name</b>", 7), id="assignment"),
    ],
)
def test_an_interpolation_left_open_is_an_error_at_its_brace(source, expected):
    assert error_text(source) == expected


ICON = "def Icon(*, name: str) -> Component:\n    <i class={name}></i>\n"

RENDERS = [
    # An interpolation that spans lines and closes is unchanged.
    pytest.param("n: int\n---\n<p>{n +\n  1}</p>\n", None, {"n": 1}, "<p>2</p>", id="open-over-lines"),
    # Comments are cut line by line, outside strings.
    pytest.param(
        'title: str = "x"  # shown in the header\nmark: str = "#"  # a hash\n---\n<h1>{title}{mark}</h1>\n',
        None,
        {},
        "<h1>x#</h1>",
        id="comment-after-a-header-prop",
    ),
    pytest.param(
        'def Card(*,  # props\n    # the title\n    title: str = "t",  # shown\n) -> Component:\n'
        "    <p>{title}</p>\n",
        "Card",
        {},
        "<p>t</p>",
        id="comment-inside-a-signature",
    ),
    # A line that looks like a declaration is text outside the header.
    pytest.param(
        "<p>x</p>\nNote: prices include VAT.\n", None, {}, "<p>x</p>\nNote: prices include VAT.", id="prose-after-markup"
    ),
    pytest.param(
        "def Card() -> Component:\n    Note: {1 + 1} items.\n", "Card", {}, "Note: 2 items.", id="prose-in-a-component"
    ),
    pytest.param("note: str\n---\n<p>{note}</p>\n", None, {"note": "n"}, "<p>n</p>", id="a-header-prop-stays-one"),
    pytest.param("<p>x</p>\nprice: int = 12\n<b>{price}</b>\n", None, {}, "<p>x</p><b>12</b>", id="python-stays-python"),
    # A markup assignment renders its markup once, with its values escaped.
    pytest.param(
        "name: str\n---\nwho = <b>{name}</b>\n<p>{who} {safe(who)}</p>\n",
        None,
        {"name": "<i>"},
        "<p><b>&lt;i&gt;</b> <b>&lt;i&gt;</b></p>",
        id="assignment-escapes-once",
    ),
    pytest.param(
        'p: float\n---\nx = <span title="a\\b">{p:.2f} {{b}} } "q" {p!r}</span>\n<div>{x}</div>\n',
        None,
        {"p": 2.5},
        '<div><span title="a\\b">2.50 {b} } "q" 2.5</span></div>',
        id="assignment-keeps-its-text",
    ),
    # Component and slot opening tags inside a line are tags.
    pytest.param(
        ICON + 'def Item(*, label: str) -> Component:\n    <li><{Icon} name="home" /> {label}</li>\n',
        "Item",
        {"label": "Home"},
        '<li><i class="home"></i> Home</li>',
        id="call-inside-a-line",
    ),
    pytest.param(
        ICON + "def Item() -> Component:\n    <li><{Icon} name={'a'}></{Icon}><b>x</b></li>\n",
        "Item",
        {},
        '<li><i class="a"></i><b>x</b></li>',
        id="call-with-closing-tag-inside-a-line",
    ),
    pytest.param(
        "def Card() -> Component:\n    <h1><{...title}>Untitled</{...title}></h1>\n",
        "Card",
        {},
        "<h1>Untitled</h1>",
        id="slot-block-inside-a-line",
    ),
    pytest.param(
        "def Card() -> Component:\n    <h1><{...title}>Untitled</{...title}></h1>\n"
        "def Page() -> Component:\n    <{Card}><{...title}>Hello</{...title}></{Card}>\n",
        "Page",
        {},
        "<h1>Hello</h1>",
        id="slot-fill-inside-a-line",
    ),
]


@pytest.mark.parametrize(("source", "component", "props", "expected"), RENDERS)
def test_mended_templates_render(source, component, props, expected):
    assert render(source, component, **props) == expected
