"""The guide (docs/guide.md) and the README show what the compiler does, and these tests
hold them to it. Every fenced `quarn` block is a template: it is transpiled, its module
compiled and run, and each block that follows it in its section shows a result of it:
`python` the module text, `html` the page that the call named before it (in a sentence
"`Call(...)` renders:") gives, `text` the diagnostic that transpiling raises. The guide's
own minimal runtime (the `python` block that starts "# quarn.py") is the `quarn` module
the examples render with, so that it is shown working too."""

import asyncio
import inspect
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys
import types

import pytest

from quarnhtml import transpile_file

ROOT = pathlib.Path(__file__).resolve().parents[2]
GUIDE = ROOT / "docs" / "guide.md"
README = ROOT / "README.md"
RUNTIME_MARK = "# quarn.py"
CALL = re.compile(r"`([^`]+)` renders:")


def fenced_blocks(text):
    """(section heading, info string, block text, prose since the last block, line) of
    every fenced block, in order; a section runs from one "## " heading to the next."""
    heading, prose, blocks = "", [], []
    lines = iter(enumerate(text.splitlines(keepends=True), start=1))
    for number, line in lines:
        if line.startswith("```"):
            body = []
            for _, inner in lines:
                if inner.startswith("```"):
                    break
                body.append(inner)
            blocks.append((heading, line[3:].strip(), "".join(body), "".join(prose), number))
            prose = []
        elif line.startswith("## "):
            heading, prose = line.strip("# \n"), []
        else:
            prose.append(line)
    return blocks


def sections(path):
    """The blocks of a document grouped by their section, for the sections that hold a
    template."""
    grouped = {}
    for block in fenced_blocks(path.read_text()):
        grouped.setdefault(block[0], []).append(block)
    return [
        pytest.param(blocks, id=f"{path.name}: {heading}")
        for heading, blocks in grouped.items()
        if any(info.split()[:1] == ["quarn"] for _, info, _, _, _ in blocks)
    ]


def guide_runtime():
    runtimes = [text for _, info, text, _, _ in fenced_blocks(GUIDE.read_text())
                if info == "python" and text.startswith(RUNTIME_MARK)]
    assert len(runtimes) == 1
    module = types.ModuleType("quarn")
    exec(compile(runtimes[0], "quarn.py", "exec"), module.__dict__)
    return module


def page_of(made):
    result = made.render()
    return asyncio.run(result) if inspect.isawaitable(result) else result


@pytest.mark.parametrize("blocks", sections(GUIDE) + sections(README))
def test_each_example_gives_what_the_page_shows(blocks, monkeypatch):
    monkeypatch.setitem(sys.modules, "quarn", guide_runtime())
    template = None
    for _, info, text, prose, line in blocks:
        words = info.split()
        where = f"the block at line {line}"
        if words[:1] == ["quarn"]:
            filename = words[1] if len(words) > 1 else "page.qh"
            template = {"source": text, "filename": filename}
            try:
                template["code"], _ = transpile_file(text, filename)
            except ValueError as error:
                template["error"] = str(error)
                continue
            stem = filename.split(".")[0]
            module = types.ModuleType(stem)
            exec(compile(template["code"], filename + ".py", "exec"), module.__dict__)
            # Later templates of the section may import this one by its stem.
            monkeypatch.setitem(sys.modules, stem, module)
            template["module"] = module
        elif template is None or text.startswith(RUNTIME_MARK):
            continue
        elif info == "python":
            assert template.get("code") == text, where
        elif info == "text":
            # A diagnostic begins and ends with an empty line, which the page leaves out.
            assert template.get("error", "").strip("\n") == text.strip("\n"), where
        elif info == "html":
            calls = CALL.findall(prose)
            assert calls, f"{where} names no call"
            made = eval(calls[-1], vars(template["module"]))
            assert page_of(made) == text.removesuffix("\n"), where


def readme_block(start):
    return next(text for _, info, text, _, _ in fenced_blocks(README.read_text())
                if info in ("python", "sh") and text.startswith(start))


def test_the_readme_recipe_prints_the_page_it_shows(tmp_path):
    greeting = next(text for _, info, text, _, _ in fenced_blocks(README.read_text())
                    if info == "quarn greeting.qh")
    (tmp_path / "greeting.qh").write_text(greeting)
    (tmp_path / "tests" / "python").mkdir(parents=True)
    shutil.copy(ROOT / "tests" / "python" / "quarn.py", tmp_path / "tests" / "python")
    recipe = readme_block("import sys")
    run = subprocess.run([sys.executable, "-c", recipe], cwd=tmp_path, capture_output=True,
                         text=True, check=False)
    shown = [line.removeprefix("# ") for line in recipe.splitlines() if line.startswith("# ")]
    assert (run.returncode, run.stderr, run.stdout.splitlines()) == (0, "", shown)
    assert (tmp_path / "greeting.qh.py").read_text() == transpile_file(greeting, "greeting.qh")[0]


def test_the_readme_transpile_command_prints_a_module(tmp_path):
    command = readme_block("pip install")
    transpile_command = command.split(" && ", 1)[1]
    words = shlex.split(transpile_command)
    assert words[:2] == ["python", "-c"]
    run = subprocess.run([sys.executable, "-c", words[2]], cwd=tmp_path, capture_output=True,
                         text=True, check=False, env={**os.environ, "PYTHONPATH": ""})
    assert (run.returncode, run.stderr) == (0, "")
    code = run.stdout.removesuffix("\n")
    compile(code, "greeting.qh.py", "exec")
    assert code.startswith("from quarn import component, escape\n")
