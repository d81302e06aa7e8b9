"""The folders of src/ are layers: each includes only itself and the layers below it, so
no two folders include each other, directly or around a loop."""

import pathlib
import re

SRC = pathlib.Path(__file__).resolve().parents[2] / "src"
LAYERS = ["text", "tree", "error", "parse", "lower", "plugins", "generate", "entry"]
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
