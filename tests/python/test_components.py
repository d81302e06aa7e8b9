import pytest

from quarnhtml._native import transpile

INVALID_HELP = " help: Use `def Name() -> Component:` or `def Name(*, prop: Type) -> Component:`."


def rendered(*lines):
    """The text of a rendered diagnostic: an empty line, the given lines, an empty line."""
    return "\n" + "".join(line + "\n" for line in lines) + "\n"


def keyword_only_help(header):
    """The help lines of the keyword-only error, up to the header's first line."""
    return (" help: Add `*,` before the first prop:", "       ", "         " + header)


def error_text(source):
    with pytest.raises(ValueError) as raised:
        transpile(source)
    return str(raised.value)


SIGNATURE_ERRORS = [
    # The header is no clean function definition: the whole opener line.
    (
        "def Card(*, title str) -> Component:\n    <p>{title}</p>\n",
        rendered(
            " file: <string>:1:1",
            "error: This component signature is invalid.",
            "   |",
            " 1 | def Card(*, title str) -> Component:",
            "   | ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^",
            "",
            INVALID_HELP,
        ),
    ),
    # A parameter of a kind no prop can be: that parameter.
    (
        "def Card(*, (a, b)) -> Component:\n    <p>x</p>\n",
        rendered(
            " file: <string>:1:13",
            "error: This component signature is invalid.",
            "   |",
            " 1 | def Card(*, (a, b)) -> Component:",
            "   |             ^^^^^^",
            "",
            INVALID_HELP,
        ),
    ),
    # A default parameter named by a pattern: the name alone.
    (
        "def Card(*, (a, b)=(1, 2)) -> Component:\n    <p>x</p>\n",
        rendered(
            " file: <string>:1:13",
            "error: This component signature is invalid.",
            "   |",
            " 1 | def Card(*, (a, b)=(1, 2)) -> Component:",
            "   |             ^^^^^^",
            "",
            INVALID_HELP,
        ),
    ),
    # A prop before the `*`: the whole parameter; the help puts "*, " before them all.
    (
        'def Card(title: str = "x", n=1) -> Component:\n    <p>{title}</p>\n',
        rendered(
            " file: <string>:1:10",
            "error: Component props must be keyword-only.",
            "   |",
            ' 1 | def Card(title: str = "x", n=1) -> Component:',
            "   |          ^^^^^^^^^^^^^^^^",
            "",
            *keyword_only_help('def Card(*, title: str = "x", n=1) -> Component:'),
        ),
    ),
    # The help always names the return annotation Component.
    (
        "async def Card(*items) -> Component:\n    <p>x</p>\n",
        rendered(
            " file: <string>:1:16",
            "error: Component props must be keyword-only.",
            "   |",
            " 1 | async def Card(*items) -> Component:",
            "   |                ^^^^^^",
            "",
            *keyword_only_help("def Card(*, *items) -> Component:"),
        ),
    ),
    (
        "def Card(*items: int) -> Component:\n    <p>x</p>\n",
        rendered(
            " file: <string>:1:10",
            "error: Component props must be keyword-only.",
            "   |",
            " 1 | def Card(*items: int) -> Component:",
            "   |          ^^^^^^",
            "",
            *keyword_only_help("def Card(*, *items: int) -> Component:"),
        ),
    ),
    (
        "def Card(*, a, /) -> Component:\n    <p>x</p>\n",
        rendered(
            " file: <string>:1:16",
            "error: Component props must be keyword-only.",
            "   |",
            " 1 | def Card(*, a, /) -> Component:",
            "   |                ^",
            "",
            *keyword_only_help("def Card(*, *, a, /) -> Component:"),
        ),
    ),
    # A header over several lines: the span lies on its later line, columns counted in
    # characters from that line's start.
    (
        "<main>x</main>\ndef Café(\n    **rest,\n    título: str,\n) -> Component:\n    <p>x</p>\n",
        rendered(
            " file: <string>:4:5",
            "error: Component props must be keyword-only.",
            "   |",
            " 4 |     título: str,",
            "   |     ^^^^^^^^^^^",
            "",
            *keyword_only_help("def Café(*, **rest,"),
            "           título: str,) -> Component:",
        ),
    ),
    # A component nested in another one is checked too.
    (
        "def Outer() -> Component:\n    def Inner(x) -> Component:\n        <i>{x}</i>\n"
        "    <p>x</p>\n",
        rendered(
            " file: <string>:2:15",
            "error: Component props must be keyword-only.",
            "   |",
            " 2 |     def Inner(x) -> Component:",
            "   |               ^",
            "",
            *keyword_only_help("def Inner(*, x) -> Component:"),
        ),
    ),
]


@pytest.mark.parametrize(("source", "expected"), SIGNATURE_ERRORS)
def test_signature_errors(source, expected):
    assert error_text(source) == expected
