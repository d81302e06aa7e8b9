"""The four engines, each reduced to one step: template source to something that can render.

- quarn: `transpile`, source to the text of a Python module.
- jinja2: `Environment.compile(source, raw=True)`, source to Python source text.
- mako: its lexer and its code generator, source to Python source text.
- minijinja: `Environment.add_template`, source to the compiled template (Rust).

The peers escape their output as Quarn does (autoescape on, Mako's "h" filter), so each
one compiles the code that renders the same page.
"""

import sys
import types
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ENGINES = ("quarn", "jinja2", "mako", "minijinja")
LANGUAGE = {"quarn": "quarn", "jinja2": "jinja", "mako": "mako", "minijinja": "jinja"}


def missing_peers():
    missing = []
    for module in ("jinja2", "mako", "minijinja"):
        try:
            __import__(module)
        except ImportError:
            missing.append(module)
    return missing


def compiler(engine, source, name="page.html", accept_errors=False):
    """A call without arguments that compiles `source` once with `engine`. With
    `accept_errors`, a Quarn template error is returned instead of raised."""
    if engine == "quarn":
        from quarnhtml._native import transpile

        if not accept_errors:
            return lambda: transpile(source)

        def compile_quarn():
            # A template error is a result like any other: its text is rendered too.
            try:
                return transpile(source)
            except ValueError as error:
                return error

        return compile_quarn
    if engine == "jinja2":
        import jinja2

        environment = jinja2.Environment(autoescape=True)
        return lambda: environment.compile(source, raw=True)
    if engine == "mako":
        from mako import codegen, lexer

        def compile_mako():
            node = lexer.Lexer(source).parse()
            return codegen.compile(node, name, default_filters=["h"])

        return compile_mako
    if engine == "minijinja":
        import minijinja

        environment = minijinja.Environment()
        return lambda: environment.add_template(name, source)
    raise ValueError(f"unknown engine {engine}")


def quarn_module(source, filename, modules):
    """Compiles a Quarn template and runs its module; returns (module, root component)."""
    from quarnhtml._native import transpile_file

    code, component_name = transpile_file(source, filename)
    module = types.ModuleType(Path(filename).stem)
    module.__dict__["__builtins__"] = __builtins__
    saved = {name: sys.modules.get(name) for name in modules}
    sys.modules.update(modules)
    try:
        exec(compile(code, filename, "exec"), module.__dict__)
    finally:
        for name, previous in saved.items():
            if previous is None:
                sys.modules.pop(name, None)
            else:
                sys.modules[name] = previous
    return module, getattr(module, component_name) if component_name else None


def render(engine, template_name, sources, layouts, data):
    """Renders one template with `engine`; the page template renders into its layout."""
    filename = f"{template_name}.html"
    language = LANGUAGE[engine]
    source = sources[language]
    layout = layouts[language]
    if engine == "quarn":
        # The generated modules import the runtime module `quarn`; the tests' stand-in
        # serves for rendering here.
        sys.path.insert(0, str(ROOT / "tests" / "python"))
        try:
            layout_module, _ = quarn_module(layout, "layout.html", {})
            _, root = quarn_module(source, filename, {"layout": layout_module})
            arguments = {name: data[name] for name in data if name in _prop_names(source)}
            return root(**arguments).render()
        finally:
            sys.path.pop(0)
    if engine == "jinja2":
        import jinja2

        environment = jinja2.Environment(
            loader=jinja2.DictLoader({"layout.html": layout, filename: source}), autoescape=True
        )
        return environment.get_template(filename).render(**data)
    if engine == "mako":
        from mako.lookup import TemplateLookup

        lookup = TemplateLookup(default_filters=["h"])
        lookup.put_string("layout.html", layout)
        lookup.put_string(filename, source)
        return lookup.get_template(filename).render(**data)
    if engine == "minijinja":
        import minijinja

        environment = minijinja.Environment(templates={"layout.html": layout, filename: source})
        return environment.render_template(filename, **data)
    raise ValueError(f"unknown engine {engine}")


def _prop_names(source):
    """The props a Quarn template declares in its header (the lines before `---`)."""
    head, separator, _ = source.partition("\n---\n")
    if not separator:
        return set()
    return {line.split(":", 1)[0].strip() for line in head.splitlines() if ":" in line}
