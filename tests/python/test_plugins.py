"""The per-body passes: the return-and-yield check, slot fills, class renaming, async
detection, slot props, default guards and the spread prop."""

import pytest

from quarnhtml._native import transpile


def rendered(*lines):
    """The text of a rendered diagnostic: an empty line, the given lines, an empty line."""
    return "\n" + "".join(line + "\n" for line in lines) + "\n"


def error_text(source, **options):
    with pytest.raises(ValueError) as raised:
        transpile(source, **options)
    return str(raised.value)


CARD = "def Card() -> Component:\n"

ERRORS = [
    pytest.param(
        CARD + "    return 1\n    <p>x</p>\n",
        rendered(
            " file: <string>:2:5",
            "error: Components cannot return a value.",
            "   |",
            " 2 |     return 1",
            "   |     ^^^^^^^^",
            "",
            " help: Use bare 'return' to stop rendering.",
        ),
        id="return-value",
    ),
    pytest.param(
        "<p>x</p>\nreturn(x)\n",
        rendered(
            " file: <string>:2:1",
            "error: Components cannot return a value.",
            "   |",
            " 2 | return(x)",
            "   | ^^^^^^^^^",
            "",
            " help: Use bare 'return' to stop rendering.",
        ),
        id="return-call-form-in-root",
    ),
    pytest.param(
        CARD + "    yield from items\n    <p>x</p>\n",
        rendered(
            " file: <string>:2:5",
            "error: Components cannot use explicit yield.",
            "   |",
            " 2 |     yield from items",
            "   |     ^^^^^^^^^^^^^^^^",
            "",
            " help: Write markup directly; Quarn yields rendered output.",
        ),
        id="yield",
    ),
    pytest.param(
        # The nested definition is checked before the body around it.
        "def Outer() -> Component:\n    return 1\n    def Inner() -> Component:\n"
        "        yield\n        <p>i</p>\n    <{Inner} />\n",
        rendered(
            " file: <string>:4:9",
            "error: Components cannot use explicit yield.",
            "   |",
            " 4 |         yield",
            "   |         ^^^^^",
            "",
            " help: Write markup directly; Quarn yields rendered output.",
        ),
        id="nested-definition-first",
    ),
    pytest.param(
        "<div {...title}>T</div>\n",
        rendered(
            " file: <string>:1:6",
            "error: The `title` slot marker is not a direct component child.",
            "   |",
            " 1 | <div {...title}>T</div>",
            "   |      ^^^^^^^^^^",
            "",
            " help: Move this element directly inside the component call.",
        ),
        id="misplaced-marker",
    ),
    pytest.param(
        "<{Card}>\n    <div {...a}>\n        <b {...b}>x</b>\n    </div>\n</{Card}>\n",
        rendered(
            " file: <string>:3:12",
            "error: The `b` slot marker is not a direct component child.",
            "   |",
            " 3 |         <b {...b}>x</b>",
            "   |            ^^^^^^",
            "",
            " help: Move this element directly inside the component call.",
        ),
        id="marker-inside-a-fill",
    ),
    pytest.param(
        "<{Card} {...a} />\n",
        rendered(
            " file: <string>:1:9",
            "error: The `a` slot marker is not a direct component child.",
            "   |",
            " 1 | <{Card} {...a} />",
            "   |         ^^^^^^",
            "",
            " help: Move this element directly inside the component call.",
        ),
        id="marked-call-outside-a-call",
    ),
    pytest.param(
        "<{Card}>\n    <h1 {...a} {...b}>T</h1>\n</{Card}>\n",
        rendered(
            " file: <string>:2:9",
            "error: An element can fill only one named slot.",
            "   |",
            " 2 |     <h1 {...a} {...b}>T</h1>",
            "   |                ^^^^^^",
            " 2 |     <h1 {...a} {...b}>T</h1>",
            "   |         ^^^^^^ first slot",
            "",
            " help: Remove one slot marker, or use explicit named slot blocks.",
        ),
        id="two-markers",
    ),
    pytest.param(
        "<{Card}>\n    <h1 {...content}>T</h1>\n</{Card}>\n",
        rendered(
            " file: <string>:2:9",
            "error: `content` names the default slot, not a named slot.",
            "   |",
            " 2 |     <h1 {...content}>T</h1>",
            "   |         ^^^^^^^^^^^^",
            "",
            " help: Remove the marker for default content, or rename this named slot.",
        ),
        id="content-marker",
    ),
    pytest.param(
        "<{Card}>\n    <{...content}>T</{...content}>\n</{Card}>\n",
        rendered(
            " file: <string>:2:5",
            "error: `content` names the default slot, not a named slot.",
            "   |",
            " 2 |     <{...content}>T</{...content}>",
            "   |     ^^^^^^^^^^^^^^",
            "",
            " help: Remove the marker for default content, or rename this named slot.",
        ),
        id="content-slot-block",
    ),
    pytest.param(
        "<{Card}>\n    <h1 {...}>T</h1>\n</{Card}>\n",
        rendered(
            " file: <string>:2:9",
            "error: A slot fill must have a name.",
            "   |",
            " 2 |     <h1 {...}>T</h1>",
            "   |         ^^^^^",
            "",
            " help: Remove the marker for default content, or use `{...name}`.",
        ),
        id="unnamed-fill",
    ),
    pytest.param(
        "<{Card}>\n    <h1 {...a}>T</h1>\n    <{...a}>x</{...a}>\n</{Card}>\n",
        rendered(
            " file: <string>:2:9",
            "error: The `a` slot is filled more than once.",
            "   |",
            " 3 |     <{...a}>x</{...a}>",
            "   |     ^^^^^^^^",
            " 2 |     <h1 {...a}>T</h1>",
            "   |         ^^^^^^ first fill",
            "",
            " help: Wrap all content for this slot in one named slot block.",
        ),
        id="duplicate-fill",
    ),
    pytest.param(
        "def Card(*, content: str) -> Component:\n    <p>x</p>\n",
        rendered(
            " file: <string>:1:13",
            "error: `content` is reserved for the default slot.",
            "   |",
            " 1 | def Card(*, content: str) -> Component:",
            "   |             ^^^^^^^^^^^^",
            "",
            " help: Rename this prop. Use `{...}` to render caller content.",
        ),
        id="reserved-prop",
    ),
    pytest.param(
        "**content\n---\n<p>x</p>\n",
        rendered(
            " file: <string>:1:1",
            "error: `content` is reserved for the default slot.",
            "   |",
            " 1 | **content",
            "   | ^^^^^^^^^",
            "",
            " help: Rename this prop. Use `{...}` to render caller content.",
        ),
        id="reserved-catch-all",
    ),
    pytest.param(
        "<p>{...content}</p>\n",
        rendered(
            " file: <string>:1:4",
            "error: `content` names the default slot, not a named slot.",
            "   |",
            " 1 | <p>{...content}</p>",
            "   |    ^^^^^^^^^^^^",
            "",
            " help: Use `{...}` for the default slot, or rename this named slot.",
        ),
        id="content-slot",
    ),
    pytest.param(
        "title: str\n---\n<h1>{...title}</h1>\n<p>{...title}</p>\n",
        rendered(
            " file: <string>:1:1",
            "error: `title` is both a prop and a named slot.",
            "   |",
            " 4 | <p>{...title}</p>",
            "   |    ^^^^^^^^^^",
            " 1 | title: str",
            "   | ^^^^^^^^^^ prop declared here",
            "",
            " help: Rename the prop or the slot.",
        ),
        id="prop-and-slot-at-last-reference",
    ),
    pytest.param(
        "<p>{...class}</p>\n",
        rendered(
            " file: <string>:1:4",
            "error: `class` is not a valid slot name.",
            "   |",
            " 1 | <p>{...class}</p>",
            "   |    ^^^^^^^^^^",
            "",
            " help: Name the slot with a Python identifier that is not a keyword.",
        ),
        id="keyword-slot-name",
    ),
    pytest.param(
        "<p>{...side-bar}</p>\n",
        rendered(
            " file: <string>:1:4",
            "error: `side-bar` is not a valid slot name.",
            "   |",
            " 1 | <p>{...side-bar}</p>",
            "   |    ^^^^^^^^^^^^^",
            "",
            " help: Name the slot with a Python identifier that is not a keyword.",
        ),
        id="slot-name-not-an-identifier",
    ),
]


@pytest.mark.parametrize("source, expected", ERRORS)
def test_plugin_errors(source, expected):
    assert error_text(source) == expected


SPREADS = "<div {**attrs}>\n</div>\n<{Card} {**rest} />\n"
SPREAD_MESSAGE = (
    "Cannot use {**attrs} and {**rest} in the same template \u2014 only one spread parameter "
    "is allowed per component"
)


@pytest.mark.parametrize(
    "color, expected",
    [
        (False, "error: Generation error: " + SPREAD_MESSAGE + "\n"),
        (True, "\x1b[1;31merror\x1b[0m: \x1b[1m" + SPREAD_MESSAGE + "\x1b[0m\n"),
    ],
)
def test_two_spread_names(color, expected):
    assert error_text(SPREADS, filename="page.html", color=color) == expected


@pytest.mark.parametrize(
    "source",
    [
        pytest.param(CARD + "    return\n    <p>x</p>\n", id="bare-return"),
        pytest.param(CARD + "    return   # done\n    <p>x</p>\n", id="return-and-comment"),
        pytest.param(CARD + "    returned = 1\n    yielded = 3\n    yield_value()\n    <p>x</p>\n",
                     id="words-that-start-alike"),
        pytest.param(CARD + "    def inner():\n        return 1\n    <p>{inner()}</p>\n",
                     id="return-in-nested-def"),
        pytest.param("import os\nyield 1\ndef helper():\n    return 2\n", id="module-mode-root"),
        pytest.param("<{Card}>\n    <{...a}>x</{...a}>\n</{Card}>\n<{Card}>\n"
                     "    <p {...a}>y</p>\n</{Card}>\n", id="same-slot-in-two-calls"),
        pytest.param("<div {**attrs}>\n    <{Card} {**attrs} />\n</div>\n", id="one-spread-twice"),
    ],
)
def test_accepted(source):
    transpile(source)
