"""Inputs the fuzzer flagged (fuzz/findings/): each must transpile, or raise ValueError
with a rendered diagnostic, the same way in both colour modes, without crashing or
hanging."""

import pytest

from quarnhtml._native import transpile

FINDINGS = [
    pytest.param(
        '<{érd} ti />="Welcome, {nc::::::::::' + "b" * 20 + ":" * 46 + "return" + ":" * 46
        + "x</{Card}> = <p<] " + ":" * 26 + "ase ame} {{x}} {{**spread}class=>"
        + "\0" * 5 + "price:.1f" + "\0" * 20 + '}\\\\" />' + "\0" * 4 + "\n\0",
        id="error-recovery-colons",
    ),
    # A long run of decorator lines: each once looked past the whole rest of the run.
    pytest.param("@d\n\n" * 20000 + "<p>x</p>\n", id="decorator-run"),
]


def outcome(source, color):
    try:
        return "module", transpile(source, "pages/fuzz_card.html", color=color)
    except ValueError as error:
        return "error", str(error)


@pytest.mark.parametrize("source", FINDINGS)
def test_finding_transpiles_or_raises_value_error(source):
    plain_kind, plain = outcome(source, False)
    colored_kind, colored = outcome(source, True)
    assert plain_kind == colored_kind
    if plain_kind == "module":
        assert plain == colored
    else:
        assert "pages/fuzz_card.html:" in plain or plain.startswith("error: Generation error: ")
