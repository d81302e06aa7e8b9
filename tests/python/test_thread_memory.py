"""The first call on a new thread, with memory short from its start: it raises MemoryError
or returns the module, and never ends the process. The thread-local state that such a
call touches must then need no allocation, which the C library would otherwise make at
that first touch and end the process when it fails. A preloaded allocator, built here,
fails the first allocations of the thread that asks it to; the calls run in a subprocess
that loads it."""

import os
import shutil
import subprocess
import sys

import pytest

# malloc and its kin, failing the next `count` calls on the thread that set the count.
# The C library's thread-local blocks come from these too.
FAILING_ALLOCATOR = r"""
#include <errno.h>
#include <stddef.h>

void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void *__libc_memalign(size_t alignment, size_t size);

static __thread long failures_left;

void fail_allocations(long count) { failures_left = count; }

static int failing(void) {
  if (failures_left <= 0) return 0;
  --failures_left;
  errno = ENOMEM;
  return 1;
}

void *malloc(size_t size) { return failing() ? NULL : __libc_malloc(size); }
void *calloc(size_t count, size_t size) { return failing() ? NULL : __libc_calloc(count, size); }
void *realloc(void *block, size_t size) { return failing() ? NULL : __libc_realloc(block, size); }
void *memalign(size_t alignment, size_t size) {
  return failing() ? NULL : __libc_memalign(alignment, size);
}
void *aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void **block, size_t alignment, size_t size) {
  void *made = memalign(alignment, size);
  if (!made) return ENOMEM;
  *block = made;
  return 0;
}
"""

# How many allocations fail at the start of each thread's first call: none, then from the
# first alone to every one of the call.
COUNTS = (0, 1, 2, 3, 4, 6, 8, 12, 16, 32, 1 << 40)

FIRST_CALLS = r"""
import ctypes
import threading

from quarnhtml._native import transpile

fail_allocations = ctypes.CDLL(None).fail_allocations
fail_allocations.argtypes = [ctypes.c_long]


def first_call(count, outcomes):
    fail_allocations(count)
    try:
        module = transpile("x = a if b else c\n<p>{{x}}</p>\n")
    except MemoryError:
        module = None
    finally:
        fail_allocations(0)
    outcomes.append("MemoryError" if module is None else
                    type(compile(module, "page.qh.py", "exec")).__name__)


for count in {counts}:
    outcomes = []
    thread = threading.Thread(target=first_call, args=(count, outcomes))
    thread.start()
    thread.join()
    print(count, *outcomes, flush=True)
"""


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="preloads a C library's allocator")
def test_a_first_call_on_a_new_thread_without_memory_raises_memory_error(tmp_path):
    compiler = shutil.which("cc") or shutil.which("gcc")
    if compiler is None:
        pytest.skip("no C compiler to build the failing allocator with")
    (tmp_path / "failing_allocator.c").write_text(FAILING_ALLOCATOR)
    allocator = tmp_path / "failing_allocator.so"
    subprocess.run(
        [compiler, "-shared", "-fPIC", "-O2", "-o", str(allocator),
         str(tmp_path / "failing_allocator.c")],
        check=True,
    )
    run = subprocess.run(
        [sys.executable, "-c", FIRST_CALLS.format(counts=COUNTS)],
        capture_output=True,
        text=True,
        timeout=120,
        env={**os.environ, "LD_PRELOAD": str(allocator)},
    )
    assert (run.returncode, run.stderr) == (0, "")
    outcomes = dict(line.split(" ", 1) for line in run.stdout.splitlines())
    assert set(outcomes) == {str(count) for count in COUNTS}
    assert set(outcomes.values()) <= {"code", "MemoryError"}
    # With memory to spare the call compiles; with every allocation failing it cannot.
    assert (outcomes["0"], outcomes[str(COUNTS[-1])]) == ("code", "MemoryError")
