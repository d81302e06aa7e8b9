"""Records what the installed compiler makes of a fixed set of templates, or compares it
with such a record, so that a change meant to keep every module and diagnostic as it
was can show that it did.

    python tools/output_record.py record OUT.json   # inputs and outputs, today's
    python tools/output_record.py compare OUT.json  # the same inputs, compared

The inputs are every template text of the Python tests (as the fuzzer's seeds take them),
the saved fuzz findings and the benchmark's templates, small and large. For each, the
record keeps the input and what `transpile_file` gives under a file name, plain and
coloured: the module and the root name, or the error's text.
"""

import argparse
import hashlib
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "fuzz"))
sys.path.insert(0, str(ROOT / "bench"))

from make_seeds import template_literals  # noqa: E402
from quarnhtml._native import transpile_file  # noqa: E402


def inputs():
    for path in sorted((ROOT / "tests" / "python").glob("*.py")):
        yield from template_literals(path)
    for path in sorted((ROOT / "fuzz" / "findings").glob("*.txt")):
        yield path.read_bytes().decode("utf-8", "replace")
    import templates

    for template in templates.ALL:
        for size in ("small", "large"):
            yield template.sources(size)["quarn"]


def outcome(source, color):
    try:
        return list(transpile_file(source, "page.html", color=color))
    except ValueError as error:
        return ["error", str(error)]
    except BaseException as error:  # an internal error is an outcome too
        return ["internal", repr(error)]


def digest(source):
    outputs = [outcome(source, False), outcome(source, True)]
    return hashlib.sha256(json.dumps(outputs).encode("utf-8", "surrogatepass")).hexdigest()


def record(path):
    rows = {}
    for source in inputs():
        key = hashlib.sha256(source.encode("utf-8", "surrogatepass")).hexdigest()
        rows[key] = [source, digest(source)]
    path.write_text(json.dumps(rows, ensure_ascii=True), encoding="utf-8")
    print(f"{len(rows)} inputs recorded in {path}")


def compare(path):
    rows = json.loads(path.read_text(encoding="utf-8"))
    changed = [source for source, before in rows.values() if digest(source) != before]
    for source in changed[:20]:
        print("changed:", repr(source)[:300])
    print(f"{len(changed)} of {len(rows)} inputs changed")
    return 1 if changed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("action", choices=("record", "compare"))
    parser.add_argument("path", type=pathlib.Path)
    arguments = parser.parse_args()
    if arguments.action == "record":
        record(arguments.path)
        return 0
    return compare(arguments.path)


if __name__ == "__main__":
    sys.exit(main())
