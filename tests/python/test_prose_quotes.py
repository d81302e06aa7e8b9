"""Quotes in prose: only a pair of quotes shields the markup between them, so an
apostrophe or a lone quote in running text keeps the tags and values after it."""

import pytest

from rendering import render


@pytest.mark.parametrize(
    ("source", "html"),
    [
        pytest.param("<p>It's <b>{name}</b></p>\n", "<p>It's <b>Ann &amp; Bo</b></p>", id="apostrophe"),
        pytest.param("<p>l'été, {name}'s</p>\n", "<p>l'été, Ann &amp; Bo's</p>", id="non-ascii-word"),
        pytest.param('<p>5" screen, {name}</p>\n', '<p>5" screen, Ann &amp; Bo</p>', id="lone-quote"),
        pytest.param('<p>"""</p>\n', '<p>"""</p>', id="three-quotes"),
        # A closed pair still shields its braces, as before.
        pytest.param('<p>Say "{name}"</p>\n', '<p>Say "{name}"</p>', id="pair"),
    ],
)
def test_quotes_in_prose(source, html):
    assert render("name: str\n---\n" + source, name="Ann & Bo") == html
