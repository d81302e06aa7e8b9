"""The body of a generated component, for tests that assert the module text."""

from quarnhtml._native import transpile


def body(source):
    """The lines of the first function in the module, after its signature, without the
    empty lines at the end; the module must compile."""
    code = transpile(source)
    compile(code, "page.py", "exec")
    lines = code.splitlines(keepends=True)
    start = next(
        i for i, line in enumerate(lines)
        if line.rstrip("\n").endswith(":") and line.startswith(("def ", "async def ", ")"))
    )
    return "".join(lines[start + 1:]).rstrip("\n") + "\n"
