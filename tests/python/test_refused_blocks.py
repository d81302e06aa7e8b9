"""Blocks that Python would refuse in the module are reported in the template."""

import pytest

from rendering import error_text, rendered


@pytest.mark.parametrize(
    ("source", "expected"),
    [
        pytest.param(
            "try:\n    <p>a</p>\n<p>b</p>\n",
            rendered(
                " file: <string>:1:1",
                "error: This `try` block has no `except` or `finally` branch.",
                "   |",
                " 1 | try:",
                "   | ^^^^",
                "",
                " help: Add an `except` or `finally` line at the column of `try`.",
            ),
            id="try-without-handler",
        ),
        pytest.param(
            "try:\n    <p>a</p>\nelse:\n    <p>b</p>\n",
            rendered(
                " file: <string>:3:1",
                "error: The `else` branch of a `try` block needs an `except` branch.",
                "   |",
                " 3 | else:",
                "   | ^^^^^",
                "",
                " help: Add an `except` branch, or move the `else` body into the `try` body.",
            ),
            id="try-else-without-except",
        ),
        pytest.param(
            "match x:\n<p>y</p>\n",
            rendered(
                " file: <string>:1:1",
                "error: This `match` block has no `case` branch.",
                "   |",
                " 1 | match x:",
                "   | ^^^^^^^^",
                "",
                " help: Add a `case` line below `match`, for instance `case _:`.",
            ),
            id="match-without-case",
        ),
        pytest.param(
            "match x:\n    case :\n        <p>a</p>\n",
            rendered(
                " file: <string>:2:5",
                "error: This `case` line has no pattern.",
                "   |",
                " 2 |     case :",
                "   |     ^^^^^^",
                "",
                " help: Write the pattern after `case`, for instance `case _:`.",
            ),
            id="case-without-pattern",
        ),
    ],
)
def test_blocks_python_refuses_are_reported(source, expected):
    assert error_text(source) == expected
