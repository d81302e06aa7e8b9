"""Prints the build folder under the given folder (build/ by default) that made the
installed `quarnhtml._native`, or nothing when none did.

`pip install .` leaves its build folder behind; the C++ tests and the benchmark's native
helpers link that folder's compiler library instead of building it a second time. The
install strips the module but keeps its build ID, so equal IDs mean the same build.
"""

import importlib.util
import subprocess
import sys
from pathlib import Path


def build_id(path):
    notes = subprocess.run(["readelf", "-n", str(path)], capture_output=True, text=True)
    for line in notes.stdout.splitlines():
        if line.strip().startswith("Build ID:"):
            return line.split(":", 1)[1].strip()
    return None


def installed_build(builds):
    spec = importlib.util.find_spec("quarnhtml._native")
    installed = build_id(spec.origin) if spec and spec.origin else None
    if installed is None:
        return None
    for folder in sorted(Path(builds).glob("*/")):
        module = folder / "_native.abi3.so"
        if (folder / "libquarn_compiler.a").is_file() and module.is_file() and build_id(module) == installed:
            return folder
    return None


if __name__ == "__main__":
    found = installed_build(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[1] / "build")
    if found:
        print(found)
