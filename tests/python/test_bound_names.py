"""A name that a component's own scope binds may not be one its generated code relies on:
the parameter of a slot the component has, or a runtime function the component's code
calls. Names bound in a scope of their own, and names the code never relies on, stay
allowed."""

import re

import pytest

from quarnhtml._native import transpile
from rendering import error_text, render, rendered

SLOT = "` holds what the caller passed to this component; binding it here replaces it."
RUNTIME = "` is a function the generated module calls; binding it here breaks it."
RUNTIME_FUNCTIONS = ("escape", "safe", "render_class", "render_style", "render_attr",
                     "render_data", "render_aria", "spread_attrs")

# A template, where its binding starts (line and column), the name and what it replaces.
REPORTED = [
    pytest.param("for content in posts:\n  <p>{content}</p>\n<main>{...}</main>\n",
                 1, 5, "content", SLOT, id="for-target-replaces-the-default-slot"),
    pytest.param('footer = "local"\n<footer>{...footer}</footer>\n',
                 1, 1, "footer", SLOT, id="assignment-replaces-a-named-slot"),
    pytest.param("<p>a</p>\ncontent += [1]\n{...}\n", 2, 1, "content", SLOT, id="augmented"),
    pytest.param("a, [b, *content] = x\n{...}\n", 1, 9, "content", SLOT, id="unpacking"),
    pytest.param("if x:\n  content = 1\n{...}\n", 2, 3, "content", SLOT, id="inside-a-block"),
    pytest.param("total = (\n  1 +\n  (content := 2)\n)\n{...}\n",
                 3, 4, "content", SLOT, id="walrus-in-a-statement-over-lines"),
    pytest.param("<p>{[x for x in [1] if (content := x)]}</p>\n{...}\n",
                 1, 25, "content", SLOT, id="walrus-in-a-comprehension-binds-around-it"),
    pytest.param("class content:\n  pass\n{...}\n", 1, 7, "content", SLOT, id="class-name"),
    pytest.param("del content\n{...}\n", 1, 5, "content", SLOT, id="del"),
    pytest.param("safe: bool\n---\nx = <b>a</b>\n<p>{x}</p>\n",
                 1, 1, "safe", RUNTIME, id="header-prop"),
    pytest.param("def Card(*, escape: str) -> Component:\n  <p>{escape}</p>\nend\n",
                 1, 13, "escape", RUNTIME, id="signature-prop"),
    pytest.param("def Card(**safe) -> Component:\n  x = <b>a</b>\n  <p>{x}</p>\nend\n",
                 1, 12, "safe", RUNTIME, id="signature-catch-all"),
    pytest.param("<p>{x}</p>\nescape: str = 'a'\n", 2, 1, "escape", RUNTIME, id="annotated"),
    pytest.param("<p>{x}</p>\nescape: str\n", 2, 1, "escape", RUNTIME,
                 id="annotation-alone-makes-the-name-local"),
    pytest.param("<p>a</p>\nsafe = <b>a</b>\n", 2, 1, "safe", RUNTIME,
                 id="markup-assignment-target"),
    pytest.param("<i class={c}>a</i>\nrender_class = 1\n", 2, 1, "render_class", RUNTIME,
                 id="attribute-function"),
    pytest.param("<i {**a}>a</i>\nfor spread_attrs in x:\n  pass\n", 2, 5, "spread_attrs",
                 RUNTIME, id="spread-function"),
    pytest.param("with open(p) as (f, escape):\n  <p>{f}</p>\n", 1, 21, "escape", RUNTIME,
                 id="with-as"),
    pytest.param("try:\n  <p>{x}</p>\nexcept ValueError as escape:\n  pass\n",
                 3, 22, "escape", RUNTIME, id="except-as"),
    pytest.param("<p>{(escape := 1)}</p>\n", 1, 6, "escape", RUNTIME, id="walrus-in-a-field"),
    pytest.param('<a href="/{(escape := x)}">go</a>\n', 1, 13, "escape", RUNTIME,
                 id="walrus-in-a-quoted-value"),
    pytest.param("<{Card} title={(escape := 1)} />\n<p>{x}</p>\n", 1, 17, "escape", RUNTIME,
                 id="walrus-in-a-call-prop"),
    pytest.param("while (escape := next(it)):\n  <p>{escape}</p>\n", 1, 8, "escape", RUNTIME,
                 id="walrus-in-a-condition"),
    pytest.param("@decorate(escape := 1)\ndef f():\n  pass\n<p>{x}</p>\n", 1, 11, "escape",
                 RUNTIME, id="walrus-in-a-decorator"),
    pytest.param("if x:\n  from html import escape\n<p>{x}</p>\n", 2, 20, "escape", RUNTIME,
                 id="import-in-a-block"),
    pytest.param("<div>\nimport a.b as escape\n<p>{x}</p>\n</div>\n", 2, 15, "escape",
                 RUNTIME, id="import-inside-an-element"),
    pytest.param("def escape(s):\n  return s\n<p>{x}</p>\n", 1, 5, "escape", RUNTIME,
                 id="def-name"),
    pytest.param("match p:\n  case Point(x=escape):\n    <p>{p}</p>\n", 2, 16, "escape",
                 RUNTIME, id="match-capture"),
    pytest.param("def item(x):\n  <li>{x}</li>\nescape = str\n<ul>static</ul>\n", 3, 1,
                 "escape", RUNTIME, id="called-from-a-nested-def"),
]


@pytest.mark.parametrize("source, line, column, name, message", REPORTED)
def test_a_binding_of_what_the_code_relies_on_is_reported(source, line, column, name, message):
    text = source.splitlines()[line - 1]
    assert error_text(source) == rendered(
        f" file: <string>:{line}:{column}",
        f"error: `{name}{message}",
        "   |",
        f" {line} | {text}",
        "   | " + " " * (column - 1) + "^" * len(name),
        "",
        " help: Give the variable another name.",
    )


# Templates whose bindings replace nothing their code relies on, and what they render.
ALLOWED = [
    pytest.param("<p>{[escape for escape in (1, 2)]}</p>\n", {}, "<p>[1, 2]</p>",
                 id="comprehension-variable"),
    pytest.param("f = lambda escape: escape\n<p>{f(1)}</p>\n", {}, "<p>1</p>",
                 id="lambda-parameter"),
    pytest.param("def f(content):\n  escape = content\n  return escape\n<p>{f(2)}</p>\n{...}\n",
                 {}, "<p>2</p>", id="nested-def-scope"),
    pytest.param("class Box:\n  escape = 1\n  content = 2\n<p>{Box.escape}</p>\n{...}\n",
                 {}, "<p>1</p>", id="class-body"),
    pytest.param("escape = 1\n<p>hi</p>\n", {}, "<p>hi</p>", id="function-never-called"),
    pytest.param("<p>{1}</p>\nsafe = 1\n", {}, "<p>1</p>", id="another-function-called"),
    pytest.param("content = 'x'\n<p>{content}</p>\n", {}, "<p>x</p>",
                 id="content-without-a-default-slot"),
    pytest.param("footer = 1\n<p>{footer}</p>\n{...}\n", {}, "<p>1</p>",
                 id="name-of-no-slot-of-this-component"),
    pytest.param("<p>a</p>\nbox = type('Box', (), {})()\nbox.escape = 1\n"
                 "items = {}\nitems[content] = 1\n{...}\n", {}, "<p>a</p>",
                 id="attribute-and-item-targets"),
    pytest.param("<p>a</p>\ncontent: list\n{...}\n", {"content": ["<b>"]}, "<p>a</p><b>",
                 id="annotation-of-a-slot-keeps-its-value"),
    pytest.param("def Card() -> Component:\n  escape = 1\n  <p>static</p>\nend\n"
                 "def Other() -> Component:\n  <p>{2}</p>\nend\n", {}, "<p>2</p>",
                 id="another-component-calls-it"),
]


@pytest.mark.parametrize("source, props, html", ALLOWED)
def test_a_binding_of_nothing_relied_on_is_allowed(source, props, html):
    component = "Other" if "def Other" in source else None
    assert render(source, component, **props) == html


def runtime_imports(code):
    imported = re.search(r"^from quarn import (.*)$", code, re.M)
    return set(imported.group(1).split(", ")) if imported else set()


# Templates that call runtime functions in several ways; none declares a header default,
# whose calls stand outside the component's scope.
CALLERS = [
    "<p>{x}</p>\n",
    "x = <b>a</b>\n<p>{x}</p>\n",
    '<i class={c} style={s} title="t {u}">a</i>\n',
    "<input hidden={h} {data} {aria} {title} />\n",
    "<i {**a} id={k}>a</i>\n",
    "<{Card} x={y}>text</{Card}>\n",
    "if x:\n  <b>{y}</b>\nelse:\n  <i class={z}>a</i>\n",
    "def row(v):\n  <td>{v}</td>\n<table>static</table>\n",
    "{...}\n<p>static</p>\n",
]


@pytest.mark.parametrize("template", CALLERS)
def test_a_runtime_function_is_reported_exactly_when_the_module_calls_it(template):
    imported = runtime_imports(transpile(template))
    for function in RUNTIME_FUNCTIONS:
        source = f"{template}{function} = 1\n"
        if function in imported:
            assert f"error: `{function}{RUNTIME}" in error_text(source)
        else:
            compile(transpile(source), "page.py", "exec")
