"""What a caller's process sees at the edges: running out of memory is a MemoryError the
process survives, and the deepest nesting the compiler accepts runs on a small thread
stack. Each case runs in a subprocess, since a failure here would take the process down."""

import re
import subprocess
import sys

import pytest

from quarnhtml._native import transpile
from rendering import error_text, nested_blocks, nested_calls, nested_elements, nested_slots

# Builds its template first, then leaves itself 64 MB of address space more than it uses,
# which a compile of a 30 MB template needs many times over. The template is markup
# alone, so no line of it is parsed as Python; test_resources.py runs the parser out of
# memory.
OUT_OF_MEMORY = r"""
import resource
from quarnhtml._native import transpile

source = '<p class="card">Hello, world and {{all}}</p>\n' * 700_000
with open("/proc/self/status") as status:
    used = next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmSize:"))
soft, hard = resource.getrlimit(resource.RLIMIT_AS)
resource.setrlimit(resource.RLIMIT_AS, (used + (64 << 20), hard))
try:
    transpile(source)
except MemoryError as error:
    print("MemoryError", error.args)
resource.setrlimit(resource.RLIMIT_AS, (soft, hard))
# The next call starts afresh.
print(type(compile(transpile("<p>{x}</p>\n"), "card", "exec")).__name__)
"""


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="reads /proc/self/status")
def test_running_out_of_memory_is_a_memory_error():
    run = subprocess.run(
        [sys.executable, "-c", OUT_OF_MEMORY], capture_output=True, text=True, timeout=300
    )
    assert (run.returncode, run.stdout, run.stderr) == (0, "MemoryError ()\ncode\n", "")


def nested_defs(depth):
    lines = [" " * level + f"def f{level}():\n" for level in range(depth)]
    return "".join(lines) + " " * depth + "<p>x</p>\n"


NESTINGS = {
    "elements": nested_elements,
    "components": nested_calls,
    "slots": nested_slots,
    "blocks": nested_blocks,
    "defs": nested_defs,
}


def nesting_limit():
    message = error_text(nested_elements(10_000))
    return int(re.search(r"Nesting is too deep: more than (\d+) levels", message)[1])


def deepest_accepted(make):
    """The source of the deepest nesting of its kind that compiles."""
    for depth in range(nesting_limit(), 0, -1):
        try:
            transpile(make(depth))
        except ValueError:
            continue
        return make(depth)
    raise AssertionError("no depth compiles")


# musl-based systems give a thread 128 KB of stack.
ON_SMALL_STACK = r"""
import sys
import threading
from quarnhtml._native import transpile

source = sys.stdin.read()
outcome = []
threading.stack_size(128 * 1024)
thread = threading.Thread(target=lambda: outcome.append(transpile(source)))
thread.start()
thread.join()
print([type(compile(module, "card", "exec")).__name__ for module in outcome])
"""


@pytest.mark.parametrize("kind", NESTINGS)
def test_deepest_nesting_compiles_on_a_small_thread_stack(kind):
    run = subprocess.run(
        [sys.executable, "-c", ON_SMALL_STACK],
        input=deepest_accepted(NESTINGS[kind]),
        capture_output=True,
        text=True,
        timeout=60,
    )
    assert (run.returncode, run.stderr) == (0, "")
    assert run.stdout == "['code']\n"
