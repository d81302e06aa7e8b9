"""A small shop written as templates: a layout with named slots, two pages that fill
them, and a module of components that call each other. Each template is compiled as its
own module under its own name, so the pages import the layout and the widgets as they
would in an application."""

import pathlib
import sys
import types

import pytest

from quarnhtml._native import transpile_file

SITE = pathlib.Path(__file__).parent / "site"

PRODUCTS = [
    {"id": 7, "name": "Salt & Pepper <Set>", "price": 1234.5, "stock": 3, "sale": True},
    {"id": 8, "name": "Olive oil", "price": 9.99, "stock": 0},
]
USER = {"name": "O'Brien & <Co>"}


@pytest.fixture
def site(monkeypatch):
    """Compiles every template of the site into a module registered under its stem and
    returns the root component of each page by its stem."""
    roots = {}
    # The widgets and the layout first: the pages import them by name.
    for stem in ["widgets", "layout", "page", "about"]:
        code, root = transpile_file((SITE / f"{stem}.qh").read_text(), f"{stem}.qh")
        module = types.ModuleType(stem)
        monkeypatch.setitem(sys.modules, stem, module)
        exec(compile(code, str(SITE / f"{stem}.qh"), "exec"), module.__dict__)
        roots[stem] = root and getattr(module, root)
    return roots


def test_each_template_names_its_root(site):
    assert {stem: made and made.__name__ for stem, made in site.items()} == {
        "widgets": None, "layout": "Layout", "page": "Page", "about": "About",
    }


def head(title, extra=""):
    """The layout's page up to the end of its <head>; `extra` is what a page adds to it."""
    return (
        f'<html lang="en"><head><meta charset="utf-8">\n<title>{title} · Corner Shop</title>\n'
        f"{extra}</head>"
    )


NAME = "O&#x27;Brien &amp; &lt;Co&gt;"
CARD_TOP = (
    '<h3>Salt &amp; Pepper &lt;Set&gt;</h3>'
    '<span class="price" title="1234.50 EUR" data-currency="EUR">1,234.50 EUR</span>'
    '<span class="badge badge-hot">Sale</span>'
)


def page_head(name):
    return (
        f'<meta name="description" content="Fresh picks for {name}">'
        '<link rel="stylesheet" href="/static/shop.css">'
    )


def search_form(data, disabled):
    return (
        f'<form action="/search" method="get"{data}>\n'
        '    <input type="search" name="q" value="" placeholder="Search the shop" required>\n'
        f'    <button type="submit"{disabled}>Search</button>\n'
        "</form>\n"
    )


def test_page_renders_the_layout_filled_with_widgets(site):
    html = site["page"](user=USER, products=PRODUCTS, data={"page": "home"}).render()
    assert html == (
        head("Shop", page_head(NAME))
        + '<body class="page"><header><h1>Shop</h1></header><main>'
        + f'<p class="greeting">Welcome back, {NAME}!</p>\n'
        + search_form(' data-page="home"', "")
        # The featured card: its actions filled by a marker, no content of its own.
        + '<article class="card featured" id="product-7">'
        + CARD_TOP
        + '<footer><button type="button">Add to basket</button></footer></article>'
        # The list: only the product in stock, with its content and the fallback actions.
        + f'<section aria-label="Our picks for {NAME}"><h2>Our picks for {NAME}</h2><ul>'
        + '<li style="--stock: 3"><article class="card" id="product-7" data-stock="3">'
        + CARD_TOP
        + "<p>3 in stock</p>"
        + '<footer><a href="/products/7" title="More about Salt &amp; Pepper &lt;Set&gt;">'
        + "Details</a></footer></article></li></ul></section>"
        + "</main><footer>"
        + f'<nav><a href="/about">About</a><span class="badge badge-member">{NAME}</span></nav>'
        + "</footer></body></html>"
    )


def test_page_without_products_or_data(site):
    # The guarded default of `data`, the boolean attribute and the subcomponent.
    html = site["page"](user={"name": "Ann"}, products=[]).render()
    assert html == (
        head("Shop", page_head("Ann"))
        + '<body class="page"><header><h1>Shop</h1></header><main>'
        + '<p class="greeting">Welcome back, Ann!</p>\n'
        + search_form("", " disabled")
        + '<section aria-label="Our picks for Ann"><h2>Our picks for Ann</h2><ul></ul>'
        + '<p class="empty">Nothing in stock right now.</p></section>'
        + "</main><footer>"
        + '<nav><a href="/about">About</a><span class="badge badge-member">Ann</span></nav>'
        + "</footer></body></html>"
    )


def test_about_page_fills_only_the_header(site):
    # Only line breaks stand around the header fill: the layout gets no content, and
    # its footer falls back to its own.
    html = site["about"]().render()
    assert html == (
        head("About us")
        + '<body class="page"><header><h1>About the Corner Shop</h1></header><main></main>'
        + "<footer><p>&copy; Corner Shop</p></footer></body></html>"
    )
