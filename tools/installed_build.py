"""Prints the build folder under the given folder (build/ by default) that made the
installed `quarnhtml._native`, or nothing when none did or when that build is older than
the sources it was made from.

`pip install .` leaves its build folder behind; the C++ tests and the benchmark's native
helpers link that folder's compiler library instead of building it a second time. The
install strips the module but keeps its build ID, so equal IDs mean the same build. A
source changed since that build would not be in what they link, so then they build
their own.
"""

import importlib.util
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]


def build_id(path):
    notes = subprocess.run(["readelf", "-n", str(path)], capture_output=True, text=True)
    for line in notes.stdout.splitlines():
        if line.strip().startswith("Build ID:"):
            return line.split(":", 1)[1].strip()
    return None


def newest_change(paths):
    return max((path.stat().st_mtime_ns for path in paths if path.is_file()), default=0)


def stale_parts(folder):
    """What of `folder` some source has changed after: the compiler library, built from
    src/ without the binding (src/entry/, which goes into the module alone), and
    the configuration (so tree-sitter's libraries), made from CMakeLists.txt and cmake/."""
    compiler = [path for path in (ROOT / "src").rglob("*") if path.parent.name != "entry"]
    configuration = [ROOT / "CMakeLists.txt", *(ROOT / "cmake").glob("*.cmake")]
    built_from = {"libquarn_compiler.a": compiler, "build.ninja": configuration}
    return [name for name, sources in built_from.items()
            if not (folder / name).is_file()
            or newest_change(sources) > (folder / name).stat().st_mtime_ns]


def installed_build(builds):
    spec = importlib.util.find_spec("quarnhtml._native")
    installed = build_id(spec.origin) if spec and spec.origin else None
    if installed is None:
        return None
    for folder in sorted(Path(builds).glob("*/")):
        module = folder / "_native.abi3.so"
        if (folder / "libquarn_compiler.a").is_file() and module.is_file() and build_id(module) == installed:
            stale = stale_parts(folder)
            if stale:
                print(f"{folder}: {' and '.join(stale)} older than the sources, so not linked "
                      "(reinstall the package to link it again)", file=sys.stderr)
                return None
            return folder
    return None


if __name__ == "__main__":
    found = installed_build(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build")
    if found:
        print(found)
