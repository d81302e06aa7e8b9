"""Type checkers see the signatures of the extension through the package's stubs."""

import importlib.util
import pathlib
import re
import subprocess
import sys
import textwrap

import pytest

from quarnhtml import _native

# Calls that must type-check, and calls that must not, each with the error code mypy
# gives it: the wrong line numbers are found by their marker comment.
CHECKED = textwrap.dedent(
    """\
    from quarnhtml import transpile, transpile_file
    from quarnhtml._native import transpile as native_transpile

    code: str = transpile("<p>x</p>")
    code = transpile("<p>x</p>", "card.qh", color=True)
    code = native_transpile(source="x", filename=None, color=False)
    pair: tuple[str, str | None] = transpile_file("<p>x</p>", filename="card.qh")
    text, name = transpile_file("x")
    if name is not None:
        shout: str = name.upper() + text

    transpile(b"<p>x</p>")  # wrong: arg-type
    transpile("x", "card.qh", True)  # wrong: call-arg
    transpile_file("x", colour=True)  # wrong: call-arg
    unchecked: str = transpile_file("x")[1]  # wrong: assignment
    """
)


def test_mypy_accepts_right_calls_and_reports_wrong_ones(tmp_path):
    # mypy comes with the test extra; where it is missing the check cannot run.
    if importlib.util.find_spec("mypy") is None:
        pytest.skip("mypy is not installed")
    (tmp_path / "check.py").write_text(CHECKED)
    run = subprocess.run(
        [
            sys.executable, "-m", "mypy", "--strict", "--no-error-summary", "--show-error-codes",
            "--cache-dir", str(tmp_path / "cache"), "check.py",
        ],
        cwd=tmp_path,
        capture_output=True,
        text=True,
        check=False,
    )
    reported = set(re.findall(r"^check\.py:(\d+): error: .*\[([a-z-]+)\]$", run.stdout, re.M))
    expected = {
        (str(number), match.group(1))
        for number, line in enumerate(CHECKED.splitlines(), start=1)
        if (match := re.search(r"# wrong: ([a-z-]+)$", line))
    }
    assert reported == expected, run.stdout + run.stderr
    assert run.returncode == 1


def test_stubs_and_marker_are_installed_beside_the_extension():
    package = pathlib.Path(_native.__file__).parent
    assert (package / "_native.pyi").is_file()
    assert (package / "py.typed").is_file()
