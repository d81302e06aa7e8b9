"""What a caller's process keeps through the compiler's use of its resources: a parse that
runs out of memory is a MemoryError that leaves nothing behind, the module's hold on an
interpreter ends with the module, and a file name cannot send the terminal commands. The
cases that could take a process down run in a subprocess of their own."""

import subprocess
import sys
import textwrap

import pytest

from rendering import error_text, rendered

# Builds its template, then compiles it under a rising address-space limit, each a few
# MB over what the process uses. Every compile either succeeds or raises MemoryError, and
# a compile that parses a Python line works afterwards under the same limit: the parser
# that ran out left nothing behind.
UNDER_LIMITS = r"""
import resource
from quarnhtml._native import transpile

source, first, stop, step = {source}, {first}, {stop}, {step}
with open("/proc/self/status") as status:
    used = next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmSize:"))
soft, hard = resource.getrlimit(resource.RLIMIT_AS)
for extra in range(first, stop, step):
    resource.setrlimit(resource.RLIMIT_AS, (used + (extra << 20), hard))
    try:
        transpile(source)
        outcome = "module"
    except MemoryError as error:
        outcome = f"MemoryError{{error.args}}"
    after = compile(transpile("x = a if b else c\n<p>{{x}}</p>\n"), "card", "exec")
    resource.setrlimit(resource.RLIMIT_AS, (soft, hard))
    print(outcome, type(after).__name__)
"""

PYTHON_TEMPLATES = {
    # One call over a whole line, the longest Python line accepted: its parse alone
    # takes well over a hundred MB.
    "one long line": ('"x = f(" + "a, " * 340_000 + ")\\n<p>{x}</p>\\n"', 4, 160, 16),
    # Many short statements that are parsed one by one, between markup.
    "many statements": (
        '"".join(f"y{i} = a if b else c\\n<p>{{y{i}}}</p>\\n" for i in range(60_000))',
        2,
        46,
        4,
    ),
}


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="reads /proc/self/status")
@pytest.mark.parametrize(
    "source, first, stop, step", PYTHON_TEMPLATES.values(), ids=list(PYTHON_TEMPLATES)
)
def test_a_parse_out_of_memory_is_a_memory_error(source, first, stop, step):
    script = UNDER_LIMITS.format(source=source, first=first, stop=stop, step=step)
    run = subprocess.run(
        [sys.executable, "-c", script], capture_output=True, text=True, timeout=300
    )
    assert (run.returncode, run.stderr) == (0, "")
    outcomes = run.stdout.splitlines()
    assert len(outcomes) == len(range(first, stop, step))
    # The tightest limit leaves the parser short; every call after a failure compiles.
    assert outcomes[0] == "MemoryError() code"
    assert set(outcomes) <= {"MemoryError() code", "module code"}


# The first sub-interpreter to import the module holds it while it lives; once it is
# destroyed another interpreter may import the module, which then refuses the next one.
AFTER_A_SUB_INTERPRETER = r"""
import _testcapi

code = '''
try:
    import quarnhtml._native
    print("imported", flush=True)
except ImportError as error:
    print("ImportError", flush=True)
'''
_testcapi.run_in_subinterp(code)
_testcapi.run_in_subinterp(code)
from quarnhtml._native import transpile
print(type(compile(transpile("<p>{x}</p>\n"), "card", "exec")).__name__, flush=True)
_testcapi.run_in_subinterp(code)
"""


def test_the_claim_on_an_interpreter_ends_with_its_module():
    testcapi = pytest.importorskip("_testcapi")
    if not hasattr(testcapi, "run_in_subinterp"):
        pytest.skip("this interpreter cannot run a sub-interpreter")
    if sys.version_info >= (3, 13):
        pytest.skip("the main interpreter makes a module like this one first, and holds it")
    run = subprocess.run(
        [sys.executable, "-c", AFTER_A_SUB_INTERPRETER],
        capture_output=True,
        text=True,
        timeout=60,
    )
    assert (run.returncode, run.stdout, run.stderr) == (
        0,
        "imported\nimported\ncode\nImportError\n",
        "",
    )


UNCLOSED = (
    "error: <p> is never closed.",
    " 1 | <p>",
    "   | ^^^ opened here",
    "",
    " help: Close with </p> or <p />",
)

# Control characters of a display name (C0, DEL and C1) are written escaped.
CONTROL_NAMES = [
    ("a\x1b]0;title\x07b.html", "a\\x1b]0;title\\x07b.html"),
    ("\x9b2J.html", "\\x9b2J.html"),
    ("line\nbreak\r\ttab\x7f.html", "line\\x0abreak\\x0d\\x09tab\\x7f.html"),
    ("\x00.html", "\\x00.html"),
    ("caf\u00e9\u00a0\u0085.html", "caf\u00e9\u00a0\\x85.html"),
]


@pytest.mark.parametrize("name, shown", CONTROL_NAMES)
def test_control_characters_of_a_file_name_are_escaped(name, shown):
    assert error_text("<p>\n", filename=name) == rendered(f" file: {shown}:1:1", *UNCLOSED)
    location = error_text("<p>\n", filename=name, color=True).split("\n")[1]
    assert location == (
        f" \x1b[2mfile:\x1b[0m \x1b]8;;file://{shown}\x07\x1b[4m{shown}:1:1\x1b[0m\x1b]8;;\x07"
    )


def test_the_link_to_a_file_with_control_characters_is_escaped(tmp_path):
    template = tmp_path / "card\x1b[2J.html"
    template.write_text("<p>\n")
    location = error_text("<p>\n", filename=str(template), color=True).split("\n")[1]
    shown = str(template.resolve()).replace("\x1b", "\\x1b")
    assert location == (
        f" \x1b[2mfile:\x1b[0m \x1b]8;;file://{shown}\x07\x1b[4m{shown}:1:1\x1b[0m\x1b]8;;\x07"
    )


def test_a_long_file_name_is_escaped_in_both_its_ends():
    name = "\x1b" + "n" * 300 + "\x1b.html"
    text = error_text("<p>\n", filename=name, color=True).split("\n")[1]
    assert text.startswith(" \x1b[2mfile:\x1b[0m \\x1bnnn")
    assert text.endswith("nnn\\x1b.html:1:1")
    assert text.count("\x1b") == 2  # the dim colour and its reset
