"""The folders of src/ are layers: each includes only itself and the layers below it, so
no two folders include each other, directly or around a loop. The front end's folder,
parse/, is layered the same way inside: what a line is, then the tokenizer, then the
tree builder."""

import pathlib
import re

SRC = pathlib.Path(__file__).resolve().parents[2] / "src"
LAYERS = ["text", "tree", "error", "treesitter", "parse", "lower", "plugins", "generate", "driver", "entry"]
PARSE_LAYERS = ["lines", "tokenize", "build"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def test_every_folder_is_a_layer():
    assert sorted(path.name for path in SRC.iterdir() if path.is_dir()) == sorted(LAYERS)


def test_no_folder_includes_a_layer_above_it():
    upward = []
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in {".h", ".cpp", ".inc"}:
            continue
        layer = path.relative_to(SRC).parts[0]
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            folder = included.split("/")[0]
            if folder not in LAYERS or LAYERS.index(folder) > LAYERS.index(layer):
                upward.append(f"{path.relative_to(SRC)} includes {included}")
    assert upward == []


def test_every_folder_of_parse_is_a_layer():
    assert sorted(path.name for path in (SRC / "parse").iterdir()) == sorted(PARSE_LAYERS)


def test_no_folder_of_parse_includes_a_layer_above_it():
    upward = []
    for path in sorted((SRC / "parse").rglob("*")):
        if path.suffix not in {".h", ".cpp", ".inc"}:
            continue
        layer = path.relative_to(SRC / "parse").parts[0]
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            parts = included.split("/")
            if parts[0] != "parse":
                continue
            if len(parts) != 3 or parts[1] not in PARSE_LAYERS or (
                PARSE_LAYERS.index(parts[1]) > PARSE_LAYERS.index(layer)
            ):
                upward.append(f"parse/{path.relative_to(SRC / 'parse')} includes {included}")
    assert upward == []
