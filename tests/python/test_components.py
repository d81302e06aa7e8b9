import pytest

from quarnhtml._native import transpile
from rendering import error_text, rendered

INVALID_HELP = " help: Use `def Name() -> Component:` or `def Name(*, prop: Type) -> Component:`."


def keyword_only_help(header):
    """The help lines of the keyword-only error, up to the header's first line."""
    return (" help: Add `*,` before the first prop:", "       ", "         " + header)


def module(*lines):
    return "".join(line + "\n" for line in lines)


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


# Which blocks become components, where they are written, their decorator lines and the
# runtime import line.
MODULES = [
    pytest.param(
        (
            "from app import cache\n"
            "\n"
            "def Header(*, title: str) -> Component:\n"
            "    <h1>{title}</h1>\n"
            "\n"
            "def Footer() -> Component:\n"
            "    <footer>bye</footer>\n"
        ),
        module(
            "from app import cache",
            "from quarn import component, Component, escape",
            "",
            "",
            "@component",
            "def Header(",
            "        *,",
            "        title: str,",
            ") -> Component:",
            '    yield f"""<h1>{escape(title)}</h1>"""',
            "",
            "",
            "@component",
            "def Footer() -> Component:",
            '    yield """<footer>bye</footer>"""',
            "",
            "",
        ),
        id="two components of a module, hoisted in source order",
    ),
    pytest.param(
        (
            "def Header(*, title: str) -> Component:\n"
            "    <h1>{title}</h1>\n"
            "\n"
            '<{Header} title="x" />\n'
        ),
        module(
            "from quarn import component, Component, escape",
            "",
            "",
            "@component",
            "def Render():",
            "    @component",
            "    def Header(",
            "            *,",
            "            title: str,",
            "    ) -> Component:",
            '        yield f"""<h1>{escape(title)}</h1>"""',
            '    yield from Header(title="x").render(stream=True)',
        ),
        id="a file with markup keeps its components in place",
    ),
    pytest.param(
        (
            "def Page() -> Component:\n"
            "    @subcomponent\n"
            "    def Title() -> Component:\n"
            "        <h1>t</h1>\n"
            "    def helper():\n"
            "        @subcomponent\n"
            "        def Note() -> Component:\n"
            "            <p>n</p>\n"
            "    <{Title} />\n"
        ),
        module(
            "from quarn import component, Component, subcomponent",
            "",
            "",
            "@subcomponent",
            "@component",
            "def Title() -> Component:",
            '    yield """<h1>t</h1>"""',
            "",
            "",
            "@subcomponent",
            "@component",
            "def Note() -> Component:",
            '    yield """<p>n</p>"""',
            "",
            "",
            "@component(subcomponents=[Title, Note])",
            "def Page() -> Component:",
            "    def helper():",
            "        pass",
            "    yield from Title().render(stream=True)",
            "",
            "",
        ),
        id="marked components are hoisted and listed by the enclosing one",
    ),
    pytest.param(
        (
            "@subcomponent\n"
            "@cache\n"
            "def Card() -> Component:\n"
            "    <p>x</p>\n"
            "@subcomponent\n"
            "class Box:\n"
            "    pass\n"
        ),
        module(
            "from quarn import component, Component",
            "",
            "",
            "class Box:",
            "    pass",
            "",
            "",
            "@cache",
            "@component",
            "def Card() -> Component:",
            '    yield """<p>x</p>"""',
            "",
            "",
        ),
        id="a marker cleared by a decorator or above a class is written nowhere",
    ),
    pytest.param(
        (
            "def helper(x) -> Component:\n"
            "    return x\n"
        ),
        module(
            "from quarn import Component",
            "",
            "",
            "def helper(x) -> Component:",
            "    return x",
            "",
            "",
        ),
        id="-> Component without markup stays a function",
    ),
    pytest.param(
        (
            "def Page() -> Component:\n"
            "    @wraps(Page)\n"
            "    @subcomponent\n"
            "    def Item() -> Component:\n"
            "        <li>i</li>\n"
            "    <{Item} />\n"
            "\n"
            "@cache\n"
            "# why\n"
            "@other\n"
            "def Card() -> Component:\n"
            "    <p>x</p>\n"
        ),
        module(
            "from quarn import component, Component, subcomponent",
            "",
            "",
            "@wraps(Page)",
            "@subcomponent",
            "@component",
            "def Item() -> Component:",
            '    yield """<li>i</li>"""',
            "",
            "",
            "@component(subcomponents=[Item])",
            "def Page() -> Component:",
            "    yield from Item().render(stream=True)",
            "",
            "",
            "@cache",
            "# why",
            "@other",
            "@component",
            "def Card() -> Component:",
            '    yield """<p>x</p>"""',
            "",
            "",
        ),
        id="hoisted components take their decorators and comments along",
    ),
    pytest.param(
        (
            "<p>hi</p>\n"
            "@subcomponent\n"
            "def Badge() -> Component:\n"
            "    <b>new</b>\n"
        ),
        module(
            "from quarn import component, Component, subcomponent",
            "",
            "",
            "@subcomponent",
            "@component",
            "def Badge() -> Component:",
            '    yield """<b>new</b>"""',
            "",
            "",
            "@component(subcomponents=[Badge])",
            "def Render():",
            '    yield """<p>hi</p>"""',
        ),
        id="the file lists its own marked components",
    ),
    pytest.param(
        "@subcomponent\n<p>hi</p>\n",
        module(
            "from quarn import component, subcomponent",
            "",
            "",
            "@subcomponent",
            "@component",
            "def Render():",
            '    yield """<p>hi</p>"""',
        ),
        id="mend: a @subcomponent line of the file's own is imported",
    ),
]


@pytest.mark.parametrize(("source", "expected"), MODULES)
def test_component_modules(source, expected):
    code = transpile(source)
    assert code == expected
    compile(code, "<module>", "exec")
