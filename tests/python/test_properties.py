"""Properties over generated templates (Hypothesis, bounded to keep the suite quick):
- markup text and static attribute values render byte-exact, whatever they hold (a
  doubled brace standing for one);
- every accepted template of markup, interpolations of names and blocks gives a
  module that `compile()` accepts and that renders, every value it shows escaped;
- one source gives the same module text from 8 threads at once.
"""

import builtins
import threading
import types

from hypothesis import HealthCheck, assume, given, settings
from hypothesis import strategies as st

from quarnhtml._native import transpile, transpile_file
from rendering import html_of, render, run_module

BOUNDED = settings(max_examples=150, deadline=None, suppress_health_check=[HealthCheck.too_slow])

# Any character Python text can hold (no lone surrogates), line breaks aside for the
# text of one markup line.
ANY_CHARACTER = st.characters(blacklist_categories=("Cs",))
LINE_CHARACTER = st.characters(blacklist_categories=("Cs",), blacklist_characters="\n\r")
# The Unicode White_Space property (Python's isspace adds U+001C to U+001F).
WHITE_SPACE = set("\t\n\x0b\x0c\r \x85\xa0\u1680\u2028\u2029\u202f\u205f\u3000")
WHITE_SPACE.update(map(chr, range(0x2000, 0x200B)))


def is_ascii_letter(character):
    return character.isascii() and character.isalpha()


def is_tag_start(after):
    """Whether a '<' followed by `after` (its next two characters) begins a tag: an
    element's, a closing tag, or a component or slot tag (`<{`, even before a doubled
    brace)."""
    first, second = after[:1], after[1:2]
    return (is_ascii_letter(first) or first == "{"
            or first == "/" and (is_ascii_letter(second) or second == "{"))


def as_markup_text(text):
    """The template text that renders `text` on one markup line, or None.

    Outside quoted runs a brace is doubled; inside one (opened by a quote that is no
    apostrophe inside a word, closed by the same quote, a backslash taking the next
    character along) it is written as it stands. A run still open at the end is closed by its quote, which is then part of
    the text. Texts that would read as a tag or a trailing comment are not markup text.
    """
    written = []
    quote = None
    pending_is_blank = False  # everything since the last token is white space
    pending = False
    index = 0
    while index < len(text):
        character = text[index]
        following = text[index + 1] if index + 1 < len(text) else ""
        if quote:
            if character == "\\":
                if not following:
                    return None, None
                written.append(character + following)
                pending, pending_is_blank = True, False
                index += 2
                continue
            if character == quote:
                quote = None
        elif character == "'" and index and text[index - 1].isalnum() and following.isalnum():
            # An apostrophe inside a word opens no run; beside other letters the compiler's
            # Unicode word test and Python's may differ, so such texts are left out.
            if not (text[index - 1].isascii() and following.isascii()):
                return None, None
        elif character in "\"'":
            quote = character
        elif character in "{}":
            written.append(character * 2)
            pending, pending_is_blank = False, False
            index += 1
            continue
        elif character == "#" and pending and pending_is_blank:
            return None, None
        elif character == "<" and is_tag_start(text[index + 1:index + 3]):
            return None, None
        written.append(character)
        pending_is_blank = (pending_is_blank or not pending) and character in WHITE_SPACE
        pending = True
        index += 1
    if quote:
        written.append(quote)
        text += quote
    return "".join(written), text


@BOUNDED
@given(st.text(LINE_CHARACTER, max_size=40))
def test_markup_text_renders_byte_exact(text):
    source, expected = as_markup_text(text)
    assume(source is not None)
    assert render(f"<p>{source}</p>\n") == f"<p>{expected}</p>"


def closes_at_the_end(value, quote):
    """Whether the scanner reads `value` followed by `quote` as one quoted attribute
    value: a doubled brace is a literal one, a single '{' opens an interpolation that
    runs to its closing brace (past quoted strings), and the quote ends the value
    anywhere else."""
    i = 0
    while i < len(value):
        if value.startswith("{{", i):
            i += 2
        elif value[i] == "{":
            i = interpolation_end(value + quote, i + 1)
            if i is None or i >= len(value):
                return False
            i += 1
        elif value[i] == quote:
            return False
        else:
            i += 1
    return True


def interpolation_end(text, start):
    """The index of the brace that closes an interpolation whose body starts at
    `start`, or None: braces nest, and a quote opens a string that the same quote
    closes, a backslash in it taking the next character along."""
    depth, string, i = 1, None, start
    while i < len(text):
        character = text[i]
        if string:
            if character == "\\":
                i += 1
            elif character == string:
                string = None
        elif character in "\"'":
            string = character
        elif character == "{":
            depth += 1
        elif character == "}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return None


def is_static(value):
    """Whether no field opens in `value`: read from the left, a doubled brace is a
    literal one, and a single `{` with a `}` after it opens a field."""
    i = 0
    while i < len(value):
        if value.startswith(("{{", "}}"), i):
            i += 2
            continue
        if value[i] == "{" and "}" in value[i + 1:]:
            return False
        i += 1
    return True


@BOUNDED
@given(st.text(ANY_CHARACTER, max_size=40), st.sampled_from("\"'"))
def test_static_attribute_value_renders_byte_exact(value, quote):
    assume(closes_at_the_end(value, quote) and is_static(value))
    rendered = render(f"<p title={quote}{value}{quote}>x</p>\n")
    # A doubled brace stands for one brace, as in markup text.
    shown = value.replace("{{", "{").replace("}}", "}").replace(chr(34), "&quot;")
    assert rendered == f'<p title="{shown}">x</p>'


NAME_LIST = ["x", "item", "_", "class", "match", "type", "print", "été", "名前"]
NAMES = st.sampled_from(NAME_LIST)


def interpolation():
    return st.builds(
        lambda name, form: "{" + name + form + "}", NAMES, st.sampled_from(["", "!r", ":>4", "="])
    )


def markup_line():
    words = st.text(st.characters(whitelist_categories=("Ll", "Lu", "Nd")), min_size=1, max_size=6)
    inline = st.lists(st.one_of(words, interpolation(), st.just(" ")), max_size=4).map("".join)
    return st.one_of(
        st.builds(lambda tag, body: f"<{tag}>{body}</{tag}>", st.sampled_from(["p", "b", "li"]), inline),
        interpolation(),
        st.builds(lambda name: f'<a href="/{{{name}}}" title="t">go</a>', NAMES),
        st.just("<br />"),
    )


# Each opener with the branch lines that may follow it. A `try` without a handler and a
# `match` without a case are among them: the compiler must refuse those, not write them.
HEADERS = [
    ("if {}:", [[], ["else:"], ["elif {}:"], ["elif {}:", "else:"]]),
    ("for {} in names:", [[]]),
    ("while {}:", [[]]),
    ("with {} as handle:", [[]]),
    (
        "try:",
        [
            [],
            ["else:"],
            ["except:"],
            ["finally:"],
            ["except ValueError:", "else:"],
            ["except ValueError:", "except:", "else:", "finally:"],
        ],
    ),
]


@st.composite
def block_template(draw, depth=0):
    """Lines of markup and blocks; each block's body is indented two more spaces and may
    be closed by an `end` line at the opener's column."""
    lines = []
    for _ in range(draw(st.integers(1, 3))):
        if depth < 3 and draw(st.booleans()):
            name = draw(NAMES.filter(lambda n: n not in ("class", "match", "type")))
            if draw(st.integers(0, len(HEADERS))) == len(HEADERS):
                lines.append(f"match {name}:")
                for pattern in draw(st.lists(st.sampled_from(["1", '"a"', "[x, *_]", "{'k': v}"]),
                                             min_size=0, max_size=3)):
                    lines.append(f"  case {pattern}:")
                    lines += ["    " + line for line in draw(block_template(depth + 1))]
                continue
            opener, orders = draw(st.sampled_from(HEADERS))
            lines.append(opener.format(name))
            lines += ["  " + line for line in draw(block_template(depth + 1))]
            for branch in draw(st.sampled_from(orders)):
                lines.append(branch.format(name))
                lines += ["  " + line for line in draw(block_template(depth + 1))]
            if draw(st.booleans()):
                lines.append("end")
        else:
            lines.append(draw(markup_line()))
    return lines


# What every name a template reads stands for when its module is rendered.
UNSAFE = "<&>"


class Stand(str):
    """Text that comes out escaped wherever the template shows it; true only the first
    time it is tested, so that every loop ends; one item long (itself, so that a loop
    that rebinds the name a `while` tests makes no fresh true value), and a context
    manager."""

    def __new__(cls):
        return super().__new__(cls, UNSAFE)

    def __init__(self):
        super().__init__()
        self.tested = False

    def __bool__(self):
        first = not self.tested
        self.tested = True
        return first

    def __iter__(self):
        return iter([self])

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        return False


def global_names(code):
    """The names that a code object and the code inside it look up (attributes too)."""
    names = set(code.co_names)
    for constant in code.co_consts:
        if isinstance(constant, types.CodeType):
            names |= global_names(constant)
    return names


@BOUNDED
@given(block_template())
def test_accepted_templates_compile_and_render(lines):
    source = "\n".join(lines) + "\n"
    try:
        code, root = transpile_file(source)
    except ValueError:
        assume(False)
    namespace = run_module(code, "generated.py")
    # Names the module does not define stand for the template's values, and so do the
    # builtins a template may name.
    for name in global_names(compile(code, "generated.py", "exec")):
        if name not in namespace and (name in NAME_LIST or not hasattr(builtins, name)):
            namespace[name] = Stand()
    try:
        html = html_of(namespace[root]())
    except UnboundLocalError:
        # The template reads a loop's target where no loop has bound it: Python's fault
        # to report, and this template's, not the module's.
        assume(False)
    assert isinstance(html, str)
    # Every value the template shows is escaped, whatever its form.
    assert UNSAFE not in html


@settings(max_examples=20, deadline=None)
@given(block_template())
def test_same_module_text_from_eight_threads(lines):
    source = "\n".join(lines) + "\n"
    try:
        expected = transpile(source)
    except ValueError as error:
        expected = error.args[0]
    results = [None] * 8
    barrier = threading.Barrier(8)

    def work(slot):
        barrier.wait()
        texts = []
        for _ in range(20):
            try:
                texts.append(transpile(source))
            except ValueError as error:
                texts.append(error.args[0])
        results[slot] = texts

    threads = [threading.Thread(target=work, args=(slot,)) for slot in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert all(texts == [expected] * 20 for texts in results)
