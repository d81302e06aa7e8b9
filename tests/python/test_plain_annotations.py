"""A line `name: annotation` whose annotation is plainly a type expression is read as a
Python statement without a parse. The same line with a trailing comment always goes to
the parser, so each row compares the two readings through the generated module."""

import pytest

from quarnhtml._native import transpile

SETTLED_WITHOUT_A_PARSE = [
    "dict",
    "str",
    "None",
    "typing.Any",
    "a.b.c",
    "list[str]",
    "dict[str, int]",
    "dict[str,int]",
    "dict[ str , int ]",
    "str | None",
    "str|None",
    "int | str | None",
    "list[str] | None",
    "dict[str, list[int]]",
    "Mapping[str, Sequence[tuple[int, str]]] | None",
    "typing.Optional[models.User]",
    "x1_",
    "_private",
    "Nonex",
]

LEFT_TO_THE_PARSER = [
    "list[]",
    "list[str,]",
    "list [str]",
    "list[str][int]",
    "list[str].x",
    "None[int]",
    "None.x",
    "a.",
    "a..b",
    "a.match",
    "a.type",
    "type",
    "match",
    "print",
    "_",
    "__future__",
    "not x",
    "x | not",
    "str |",
    "| str",
    "str || None",
    "dict[str, int",
    "dict[str, int]]",
    "str, int",
    "see below",
    "list[str] int",
    "Callable[[int], str]",
    "Literal['a']",
    "'Forward'",
    "int\tx",
    "ünïcode",
    "lambda: 1",
    "1",
    "a(b)",
    "a[b:c]",
    "True",
    "*Ts",
]


def reads_as_statement(line):
    module = transpile(f"n: int\n---\n{line}\n<p>{{n}}</p>\n")
    return f"    {line}" in module.splitlines()


@pytest.mark.parametrize("annotation", SETTLED_WITHOUT_A_PARSE + LEFT_TO_THE_PARSER)
@pytest.mark.parametrize("name", ["x", "product", "x "])
def test_a_plain_annotation_reads_as_the_parser_reads_it(name, annotation):
    line = f"{name}: {annotation}"
    assert reads_as_statement(line) == reads_as_statement(line + "  # c")


@pytest.mark.parametrize("annotation", SETTLED_WITHOUT_A_PARSE)
def test_a_plain_annotation_is_a_statement(annotation):
    assert reads_as_statement(f"x: {annotation}")
    # Settled without a parse, the line must still be one Python accepts.
    module = transpile(f"n: int\n---\nx: {annotation}\n<p>{{n}}</p>\n")
    compile(module, "annotation.py", "exec")


@pytest.mark.parametrize("name", ["type", "match", "print", "_", "exec", "await"])
def test_a_keyword_name_is_left_to_the_parser(name):
    line = f"{name}: int"
    assert reads_as_statement(line) == reads_as_statement(line + "  # c")
