"""The HTML rules a template is held to: a `p` holds no element that would close it, a
clickable element holds no other, a void element has no content or closing tag, and no
attribute is set twice on one tag."""

import pytest

from rendering import error_text, rendered

DIAGNOSTICS = [
    pytest.param(
        "<p><div>x</div></p>",
        rendered(
            " file: <string>:1:4",
            "error: <div> cannot appear inside <p>.",
            "   |",
            " 1 | <p><div>x</div></p>",
            "   |    ^^^^^",
            "",
            " help: Browsers silently close <p> when they encounter <div>, so this renders",
            "       as <p></p><div>...</div> \u2014 probably not what you want.",
        ),
        id="div-inside-p",
    ),
    pytest.param(
        "<a href={url}>\n  <button>x</button>\n</a>",
        rendered(
            " file: <string>:2:3",
            "error: <button> cannot appear inside <a>.",
            "   |",
            " 2 |   <button>x</button>",
            "   |   ^^^^^^^^",
            "",
            " help: Nesting clickable elements is invalid HTML and causes unpredictable "
            "behavior across browsers.",
        ),
        id="button-inside-a",
    ),
    pytest.param(
        "<p>a<br>b</p>",
        rendered(
            " file: <string>:1:5",
            "error: <br> cannot have content or a closing tag.",
            "   |",
            " 1 | <p>a<br>b</p>",
            "   |     ^^^^",
            "",
            " help: <br> is a void element (like <img>, <input>, <hr>). Write it as <br /> "
            "instead.",
        ),
        id="void-element-with-content",
    ),
    pytest.param(
        '<div class="a"\n     class={b}></div>',
        rendered(
            " file: <string>:1:6",
            'error: "class" is set twice on this element.',
            "   |",
            " 2 |      class={b}></div>",
            "   |      ^^^^^^^^^",
            ' 1 | <div class="a"',
            "   |      ^^^^^^^^^ first use",
        ),
        id="attribute-set-twice",
    ),
    pytest.param(
        "<{Card} title title />",
        rendered(
            " file: <string>:1:9",
            'error: "title" is set twice on this element.',
            "   |",
            " 1 | <{Card} title title />",
            "   |               ^^^^^",
            " 1 | <{Card} title title />",
            "   |         ^^^^^ first use",
        ),
        id="call-prop-set-twice",
    ),
]


@pytest.mark.parametrize(("source", "expected"), DIAGNOSTICS)
def test_html_check_error_text(source, expected):
    assert error_text(source) == expected
