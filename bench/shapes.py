"""Shapes of template text for the scaling table, each grown to any size.

A shape is a unit repeated (with a fixed start and end where it needs them) until the
text reaches the asked size. The one-line shapes put everything on a single line: they
are the inputs on which a scan that restarts at every token of a line goes quadratic.
The carriage-return shapes end their lines with "\r" alone, which ends a line as a line
feed does. The unclosed tag is a diagnostic on a line as long as the text.
"""

from templates import STATIC, USERS


def _repeat(unit, size, head="", tail=""):
    count = max(1, (size - len(head) - len(tail)) // len(unit))
    return head + unit * count + tail


def _nested(elements, blocks):
    """Elements nested `elements` deep, one per line, around blocks nested `blocks` deep
    by indentation: 100 levels in all, close to the compiler's limit of 128."""
    opening = "<div>\n" * elements
    conditions = "".join("  " * level + f"if shown_{level}:\n" for level in range(blocks))
    inner = "  " * blocks + "<b>{value}</b>\n"
    return opening + conditions + inner + "</div>\n" * elements


def _numbers(size):
    """One Python statement on one line: a list literal of about `size` bytes."""
    head, tail = "data = [", "]\n"
    count = max(1, (size - len(head) - len(tail)) // 7)
    return head + ", ".join(f"{n % 100000:5d}" for n in range(count)) + tail


def _named_slots(size):
    """Slot placeholders of distinct names, one a line: each name becomes a prop."""
    lines = []
    total = 0
    while total < size or not lines:
        line = f"{{...s{len(lines)}}}\n"
        lines.append(line)
        total += len(line)
    return "".join(lines)


SHAPES = {
    "markup lines": lambda size: _repeat('<div class="card"><p>Hello {name}</p></div>\n', size),
    "text lines": lambda size: _repeat("Plain words of one paragraph, nothing more\n", size),
    "@-mention lines": lambda size: _repeat("@{user.handle} wrote: plain words, no more\n", size),
    "python lines": lambda size: _repeat("total = compute(price, count) + 1\n", size),
    "blocks": lambda size: _repeat(
        "for item in items:\n  if item.shown:\n    <li>{item.name}</li>\n  else:\n    <li>-</li>\n",
        size,
    ),
    "users table": lambda size: _repeat(USERS.parts["quarn"].section, size, "users: list\n---\n"),
    "static page": lambda size: _repeat(
        STATIC.parts["quarn"].section, size, STATIC.parts["quarn"].head, STATIC.parts["quarn"].tail
    ),
    "deep nesting": lambda size: _repeat(_nested(80, 20), size),
    "long python line": _numbers,
    "slot blocks, one line": lambda size: _repeat("<{...s}>", size, tail="\n"),
    "self-closing calls, one line": lambda size: _repeat("<{C} />", size, tail="\n"),
    "literal braces, one line": lambda size: _repeat("{{}}", size, tail="\n"),
    "minified markup, one line": lambda size: _repeat(
        '<div class="x"><span>(1)</span> <a href="/p">next</a></div>', size, "main", "\n"
    ),
    "named slots": _named_slots,
    "blocks, carriage returns": lambda size: _repeat("if x:\r", size),
    "text, carriage returns": lambda size: _repeat("hello\r", size),
    "signatures, carriage returns": lambda size: _repeat(
        "def F(*, a: int = 1) -> Component:\r", size
    ),
    "unclosed tag, one line": lambda size: _repeat("<b>{x}</b> ", size, "<div>", "\n"),
    "headers left open": lambda size: _repeat("if ((a and\n)\n", size),
    "annotations left open": lambda size: _repeat("Note: ((see\n)\n", size),
    "interpolations, one line": lambda size: _repeat("{x} ", size, tail="\n"),
    "bold interpolations, one line": lambda size: _repeat("<b>{x}</b>", size, tail="\n"),
    "classed paragraphs, one line": lambda size: _repeat('<p class="a">{x}</p>', size, tail="\n"),
}

KB = 1024
SIZES = (KB, 4 * KB, 16 * KB, 64 * KB, 256 * KB, 1024 * KB, 4096 * KB)
SHORT_SIZES = SIZES[:3]
