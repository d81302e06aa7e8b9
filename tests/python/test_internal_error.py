"""A broken invariant of the compiler reaches the caller as the module's InternalError, a
BaseException that `except Exception` lets pass, with the fault's message as its text,
and the next call starts afresh. No template breaks one, so the test loads the module
built with the fault hook (tests/run.sh builds it and names it in
QUARN_FAULT_HOOK_MODULE), in a process of its own beside the installed module."""

import os
import subprocess
import sys

import pytest

from rendering import render

# The one source that the module of the fault hook fails as an internal fault.
FAULT_HOOK_SOURCE = "\0fault hook\0"

CALLS = r"""
import importlib.util
import sys

source = sys.stdin.read()
spec = importlib.util.spec_from_file_location("quarnhtml._native", sys.argv[1])
native = importlib.util.module_from_spec(spec)
spec.loader.exec_module(native)
for call in (native.transpile, native.transpile_file):
    try:
        call(source, "page.html", color=True)
    except Exception as error:
        print("caught as an Exception:", repr(error))
    except BaseException as error:
        print(type(error).__module__, type(error).__qualname__, str(error))
print(type(compile(native.transpile("<p>{x}</p>\n"), "card", "exec")).__name__)
"""


@pytest.mark.skipif(
    not os.environ.get("QUARN_FAULT_HOOK_MODULE"),
    reason="needs the module of the fault hook, which tests/run.sh builds",
)
def test_a_broken_invariant_is_an_internal_error():
    run = subprocess.run(
        [sys.executable, "-c", CALLS, os.environ["QUARN_FAULT_HOOK_MODULE"]],
        input=FAULT_HOOK_SOURCE,
        capture_output=True,
        text=True,
        timeout=60,
    )
    line = "quarnhtml._native InternalError an invariant broken on purpose by the fault hook\n"
    assert (run.returncode, run.stdout, run.stderr) == (0, line * 2 + "code\n", "")


def test_the_installed_module_has_no_fault_hook():
    # The hook's source is a template like any other: markup text holding two NULs.
    assert render(FAULT_HOOK_SOURCE) == FAULT_HOOK_SOURCE
