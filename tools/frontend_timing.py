"""Times `transpile` on the shapes that stress the template front end: costs per line,
single long lines of tags and braces, a page of long minified lines, and the time per
byte of each shape from 1 KB to 4 MB (which stays flat when every path is linear).

    python tools/frontend_timing.py [--quick]

Run it against the installed package. It measures, it asserts nothing."""

import sys
import time

from quarnhtml._native import transpile


def seconds_per_call(source, budget=0.2):
    """Best time of one call, over rounds that each last about `budget` / 5 seconds."""
    calls, spent = 1, 0.0
    while True:
        start = time.perf_counter()
        for _ in range(calls):
            run(source)
        spent = time.perf_counter() - start
        if spent >= budget / 5 or calls >= 1 << 20:
            break
        calls *= 2
    best = spent
    for _ in range(4):
        start = time.perf_counter()
        for _ in range(calls):
            run(source)
        best = min(best, time.perf_counter() - start)
    return best / calls


def run(source):
    try:
        transpile(source)
    except ValueError:
        pass


def repeated(unit, size, head="", tail=""):
    return head + unit * max(1, (size - len(head) - len(tail)) // len(unit)) + tail


LINES = {
    "plain text line": "Some plain text on a line here.\n",
    '<div class="card"></div> line': '<div class="card"></div>\n',
    "Python statement line": "total = compute(price, count)\n",
    "prose line with a colon": "Note: prices include VAT.\n",
}

SHAPES = {
    "text lines": lambda n: repeated("Some plain text on a line here.\n", n),
    "table rows": lambda n: repeated(
        "for u in users:\n    <tr><td>{u.name}</td><td>{u.email}</td></tr>\n", n, "<table>\n", "</table>\n"
    ),
    "static page": lambda n: repeated(
        '<div class="row"><h2 id="t">Title</h2><p>Some <b>static</b> text, '
        'with <a href="/x">a link</a>.</p></div>\n',
        n,
    ),
    "slot blocks, one line": lambda n: repeated("<{...s}></{...s}>", n),
    "self-closing calls, one line": lambda n: repeated("<{C} />", n),
    "literal braces, one line": lambda n: repeated("{{}}", n),
    "minified markup, one line": lambda n: repeated(
        '<a href="x" onclick="f(1)">y</a>', n, "div(", ")\n"
    ),
    "prose with colons": lambda n: repeated("Note: see below (x) and more.\n", n),
    "long Python line": lambda n: repeated("a, ", n, "x = f(", ")\n"),
    "blank lines in a body": lambda n: repeated("  \n", n, "if a:\n", "    x\n"),
}


def main():
    quick = "--quick" in sys.argv
    print("per line (1000 lines a template)")
    for name, line in LINES.items():
        print(f"  {name:40} {seconds_per_call(line * 1000) / 1000 * 1e6:8.2f} us")
    print(f"  {'empty template':40} {seconds_per_call('') * 1e6:8.2f} us")
    sizes = [1 << 10, 1 << 16, 1 << 20] if quick else [1 << 10, 1 << 16, 1 << 20, 1 << 22]
    print("time per byte: " + "  ".join(f"{size >> 10:>6} KB" for size in sizes))
    for name, make in SHAPES.items():
        cells = [f"{seconds_per_call(make(size), 0.5) / size * 1e9:6.1f} ns" for size in sizes]
        print(f"  {name:30} " + "  ".join(cells))


if __name__ == "__main__":
    main()
