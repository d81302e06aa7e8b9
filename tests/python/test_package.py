"""What the installed distribution declares and carries: its version, its licence text,
its classifiers, and stubs that are true to the extension and document its functions."""

import ast
import importlib.metadata
import importlib.util
import pathlib
import re
import subprocess
import sys

import pytest

import quarnhtml

ROOT = pathlib.Path(__file__).resolve().parents[2]


def test_the_version_is_the_one_pyproject_declares():
    declared = re.search(r'^version = "([^"]+)"$', (ROOT / "pyproject.toml").read_text(), re.M)
    assert quarnhtml.__version__ == importlib.metadata.version("quarnhtml") == declared.group(1)


def test_the_distribution_carries_the_licence_and_its_classifiers():
    distribution = importlib.metadata.distribution("quarnhtml")
    licences = [file for file in distribution.files if file.name == "LICENSE"]
    assert [file.read_text() for file in licences] == [(ROOT / "LICENSE").read_text()]
    assert distribution.metadata["License"] == "MIT"
    classifiers = distribution.metadata.get_all("Classifier")
    assert "License :: OSI Approved :: MIT License" in classifiers
    assert {f"Programming Language :: Python :: 3.{minor}" for minor in range(10, 14)} <= set(
        classifiers
    )


def test_each_function_of_the_stubs_has_a_docstring():
    stubs = pathlib.Path(quarnhtml._native.__file__).with_name("_native.pyi")
    functions = [node for node in ast.parse(stubs.read_text()).body
                 if isinstance(node, ast.FunctionDef)]
    assert [function.name for function in functions] == ["transpile", "transpile_file"]
    assert all(ast.get_docstring(function) for function in functions)


def test_stubtest_finds_the_stubs_true_to_the_module(tmp_path):
    # mypy, which brings stubtest, comes with the test extra.
    if importlib.util.find_spec("mypy") is None:
        pytest.skip("mypy is not installed")
    run = subprocess.run(
        [sys.executable, "-m", "mypy.stubtest", "quarnhtml"],
        cwd=tmp_path,
        capture_output=True,
        text=True,
        check=False,
    )
    assert run.returncode == 0, run.stdout + run.stderr
