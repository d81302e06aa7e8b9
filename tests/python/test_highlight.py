"""Colour mode highlights the source excerpts, the message and the help of a diagnostic;
plain mode writes the same diagnostics without a single escape sequence."""

import pytest

from rendering import (
    ATTRIBUTE, BUILTIN, GUTTER, KEYWORD, NUMBER, STRING, TAG, carets, colored_location, error,
    error_text, help_text, opened_here, paint, rendered, source,
)


def component_start(name, closing=False):
    """The start of a component tag as both highlighters write it: braces as keywords."""
    return paint(TAG, "</" if closing else "<") + paint(KEYWORD, "{") + name + paint(KEYWORD, "}")


def component(name, closing=False, end=">"):
    return component_start(name, closing) + paint(TAG, end)


INDENTATION = "This line does not match an active indentation level."

# Each row shows one highlight rule: the template, its plain text, its coloured text.
ROWS = [
    pytest.param(
        "if ready:\n    x = 1\n elif ready and not done:\n",
        rendered(
            " file: <string>:3:2",
            f"error: {INDENTATION}",
            "   |",
            " 3 |  elif ready and not done:",
            "   |  ^^^^^^^^^^^^^^^^^^^^^^^^",
        ),
        rendered(
            colored_location("<string>:3:2"),
            error(INDENTATION),
            GUTTER,
            source(3, f" {paint(KEYWORD, 'elif')} ready {paint(KEYWORD, 'and')} "
                   f"{paint(KEYWORD, 'not')} done:"),
            carets(1, 24),
        ),
        id="keyword line: its operators are keywords too",
    ),
    pytest.param(
        "if a:\n    x = b\n  y = a and print(len(z)) + 1.5e3_0 - n1 + range (3)\n",
        rendered(
            " file: <string>:3:3",
            f"error: {INDENTATION}",
            "   |",
            " 3 |   y = a and print(len(z)) + 1.5e3_0 - n1 + range (3)",
            "   |   " + "^" * 50,
        ),
        rendered(
            colored_location("<string>:3:3"),
            error(INDENTATION),
            GUTTER,
            source(3, f"  y = a and {paint(BUILTIN, 'print')}({paint(BUILTIN, 'len')}(z)) + "
                   f"{paint(NUMBER, '1.5e3_0')} - n1 + range ({paint(NUMBER, '3')})"),
            carets(2, 50),
        ),
        id="other line: builtin calls and numbers",
    ),
    pytest.param(
        "if a:\n    x = b\n" r"""  s = "say \"hi\"" + 'it\'s' + "open""" "\n",
        rendered(
            " file: <string>:3:3",
            f"error: {INDENTATION}",
            "   |",
            r""" 3 |   s = "say \"hi\"" + 'it\'s' + "open""",
            "   |   " + "^" * 34,
        ),
        rendered(
            colored_location("<string>:3:3"),
            error(INDENTATION),
            GUTTER,
            source(3, "  s = " + paint(STRING, r'"say \"hi\""') + " + "
                   + paint(STRING, r"'it\'s'") + " + " + paint(STRING, '"open')),
            carets(2, 34),
        ),
        id="strings with escaped quotes, one left open",
    ),
    pytest.param(
        '<p>\n  <div>{ {"k": {"v": 1}}["k"] }</div>\n</p>\n',
        rendered(
            " file: <string>:2:3",
            "error: <div> cannot appear inside <p>.",
            "   |",
            ' 2 |   <div>{ {"k": {"v": 1}}["k"] }</div>',
            "   |   ^^^^^",
            "",
            " help: Browsers silently close <p> when they encounter <div>, so this renders",
            "       as <p></p><div>...</div> \u2014 probably not what you want.",
        ),
        rendered(
            colored_location("<string>:2:3"),
            error(f"{paint(TAG, '<div>')} cannot appear inside {paint(TAG, '<p>')}."),
            GUTTER,
            source(2, "  " + paint(TAG, "<div") + paint(TAG, ">") + paint(STRING, "{") + " "
                   + paint(STRING, "{") + '"k": ' + paint(STRING, "{") + '"v": 1'
                   + paint(STRING, "}") + paint(STRING, "}") + '["k"] ' + paint(STRING, "}")
                   + paint(TAG, "</div") + paint(TAG, ">")),
            carets(2, 5),
            *help_text(
                f"Browsers silently close {paint(TAG, '<p>')} when they encounter "
                f"{paint(TAG, '<div>')}, so this renders",
                f"as {paint(TAG, '<p>')}{paint(TAG, '</p>')}{paint(TAG, '<div>')}..."
                f"{paint(TAG, '</div>')} \u2014 probably not what you want.",
            ),
        ),
        id="interpolation with nested braces; known tags in the message and help",
    ),
    pytest.param(
        '<section class="card" id={key} data-x="1" hidden>\n  text\n',
        rendered(
            " file: <string>:1:1",
            "error: <section> is never closed.",
            ' 1 | <section class="card" id={key} data-x="1" hidden>',
            "   | " + "^" * 49 + " opened here",
            "",
            " help: Close with </section> or <section />",
        ),
        rendered(
            colored_location("<string>:1:1"),
            error(f"{paint(TAG, '<section>')} is never closed."),
            source(1, paint(TAG, "<section") + " " + paint(ATTRIBUTE, "class") + paint(STRING, "=")
                   + paint(STRING, '"card"') + " " + paint(ATTRIBUTE, "id") + paint(STRING, "=")
                   + paint(STRING, "{") + "key" + paint(STRING, "}") + " "
                   + paint(ATTRIBUTE, "data-x") + paint(STRING, "=") + paint(STRING, '"1"')
                   + " " + paint(ATTRIBUTE, "hidden") + paint(TAG, ">")),
            opened_here(49),
            *help_text(f"Close with {paint(TAG, '</section>')} or {paint(TAG, '<section />')}"),
        ),
        id="tag with attributes; a self-closing tag in the help",
    ),
    pytest.param(
        '<{Card} title="Hi" {**props}>\n  x\n',
        rendered(
            " file: <string>:1:1",
            "error: <{Card}> is never closed.",
            ' 1 | <{Card} title="Hi" {**props}>',
            "   | " + "^" * 29 + " opened here",
            "",
            " help: Close with </{Card}> or <{Card} />",
        ),
        rendered(
            colored_location("<string>:1:1"),
            error(f"{component('Card')} is never closed."),
            source(1, component_start("Card") + " "
                   + paint(ATTRIBUTE, "title") + paint(STRING, "=") + paint(STRING, '"Hi"') + " "
                   + paint(STRING, "{") + "**props" + paint(STRING, "}") + paint(TAG, ">")),
            opened_here(29),
            *help_text(f"Close with {component('Card', closing=True)} or "
                       f"{component('Card', end=' />')}"),
        ),
        id="component tags",
    ),
    pytest.param(
        "<{...footer}>\n  x\n",
        rendered(
            " file: <string>:1:1",
            "error: <{...footer}> is never closed.",
            " 1 | <{...footer}>",
            "   | ^^^^^^^^^^^^^ opened here",
            "",
            " help: Close with </{...footer}>",
        ),
        rendered(
            colored_location("<string>:1:1"),
            error("<{...footer}> is never closed."),
            source(1, "<" + paint(STRING, "{") + "...footer" + paint(STRING, "}") + ">"),
            opened_here(13),
            *help_text("Close with </{...footer}>"),
        ),
        id="slot tags: only their braces, as an expression's",
    ),
    pytest.param(
        "<img src=\"a.png\" alt='A' /\n",
        rendered(
            " file: <string>:1:1",
            "error: Unclosed opening tag.",
            "   |",
            " 1 | <img src=\"a.png\" alt='A' /",
            "   | " + "^" * 26,
            "",
            " help: Close the opening tag with '>'.",
        ),
        rendered(
            colored_location("<string>:1:1"),
            error("Unclosed opening tag."),
            GUTTER,
            source(1, paint(TAG, "<img") + " " + paint(ATTRIBUTE, "src") + paint(STRING, "=")
                   + paint(STRING, '"a.png"') + " " + paint(ATTRIBUTE, "alt") + paint(STRING, "=")
                   + paint(STRING, "'A'") + " " + paint(TAG, "/")),
            carets(0, 26),
            *help_text(f"Close the opening tag with {paint(KEYWORD, '`>`')}."),
        ),
        id="a code span in the help; a tag left open",
    ),
    pytest.param(
        "<param>x</param>\n",
        rendered(
            " file: <string>:1:1",
            "error: <param> cannot have content or a closing tag.",
            "   |",
            " 1 | <param>x</param>",
            "   | ^^^^^^^",
            "",
            " help: <param> is a void element (like <br>, <img>, <input>). Write it as <param /> "
            "instead.",
        ),
        rendered(
            colored_location("<string>:1:1"),
            error("<param> cannot have content or a closing tag."),
            GUTTER,
            source(1, paint(TAG, "<param") + paint(TAG, ">") + "x" + paint(TAG, "</param")
                   + paint(TAG, ">")),
            carets(0, 7),
            *help_text(f"<param> is a void element (like {paint(TAG, '<br>')}, "
                       f"{paint(TAG, '<img>')}, {paint(TAG, '<input>')}). Write it "
                       f"{paint(KEYWORD, 'as')} <param /> instead."),
        ),
        id="a tag HTML does not know: keywords in the help",
    ),
]


@pytest.mark.parametrize(("template", "plain", "colored"), ROWS)
def test_highlighted_diagnostic(template, plain, colored):
    assert error_text(template) == plain
    assert error_text(template, color=True) == colored
