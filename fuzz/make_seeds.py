"""Writes the fuzzer's seed corpus: every template text of the Python tests, and the
saved findings.

The tests keep their templates as string literals (often in parametrized tables), so
every literal that could be a template (one holding a line break, a tag, a brace or a
block keyword) becomes one seed file, named by its hash so repeated runs agree.
"""

import argparse
import ast
import hashlib
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEMPLATE_MARKS = ("\n", "<", "{", ":", "---", "end")


def template_literals(path):
    tree = ast.parse(path.read_text(encoding="utf-8"), filename=str(path))
    for node in ast.walk(tree):
        if isinstance(node, ast.Constant) and isinstance(node.value, str):
            text = node.value
            if text and any(mark in text for mark in TEMPLATE_MARKS):
                yield text


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("corpus", type=pathlib.Path, help="folder to write the seeds into")
    arguments = parser.parse_args()
    arguments.corpus.mkdir(parents=True, exist_ok=True)
    sources = sorted((ROOT / "tests" / "python").glob("*.py"))
    written = set()
    for path in sources:
        for text in template_literals(path):
            data = text.encode("utf-8", "surrogatepass")
            name = hashlib.sha1(data).hexdigest()
            if name not in written:
                (arguments.corpus / name).write_bytes(data)
                written.add(name)
    for path in sorted((ROOT / "fuzz" / "findings").glob("*.txt")):
        data = path.read_bytes()
        name = hashlib.sha1(data).hexdigest()
        if name not in written:
            (arguments.corpus / name).write_bytes(data)
            written.add(name)
    print(f"{len(written)} seeds in {arguments.corpus}")


if __name__ == "__main__":
    main()
