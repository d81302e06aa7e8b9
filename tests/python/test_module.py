import importlib
import inspect
import os
import pathlib
import sys
import textwrap

import pytest

from quarnhtml import _native
from quarnhtml._native import transpile, transpile_file

FUNCTIONS = [transpile, transpile_file]


def test_module_exposes_exactly_the_two_functions():
    assert _native.__all__ == ["transpile", "transpile_file"]
    own = {name for name in vars(_native) if not name.startswith("__")}
    assert own == {"transpile", "transpile_file"}
    assert pathlib.Path(_native.__file__).name == "_native.abi3.so"


@pytest.mark.parametrize("function", FUNCTIONS)
def test_doc_is_the_text_signature(function):
    assert str(inspect.signature(function)) == "(source, filename=None, *, color=False)"
    assert function.__doc__ is None


def test_reimport_in_the_same_interpreter_gives_the_same_module():
    first = sys.modules.pop("quarnhtml._native")
    try:
        again = importlib.import_module("quarnhtml._native")
        assert again is first
    finally:
        sys.modules["quarnhtml._native"] = first


def test_import_from_a_sub_interpreter_fails(tmp_path):
    testcapi = pytest.importorskip("_testcapi")
    if not hasattr(testcapi, "run_in_subinterp"):
        pytest.skip("this interpreter cannot run a sub-interpreter")
    report = tmp_path / "report"
    code = textwrap.dedent(
        f"""
        try:
            import quarnhtml._native
            outcome = "imported"
        except ImportError as error:
            outcome = "ImportError: " + str(error)
        with open({str(report)!r}, "w") as file:
            file.write(outcome)
        """
    )
    testcapi.run_in_subinterp(code)
    assert report.read_text().startswith("ImportError: ")


def _type_error(function, *args, **kwargs):
    with pytest.raises(TypeError) as raised:
        function(*args, **kwargs)
    return str(raised.value)


@pytest.mark.parametrize("function", FUNCTIONS)
@pytest.mark.parametrize(
    "args, kwargs, message",
    [
        ((), {}, "{}() missing 1 required positional argument: 'source'"),
        ((), {"filename": "a"}, "{}() missing 1 required positional argument: 'source'"),
        (("a", "b", False), {}, "{}() takes from 1 to 2 positional arguments but 3 were given"),
        (("a", "b", 1, 2), {}, "{}() takes from 1 to 2 positional arguments but 4 were given"),
        (("a",), {"colour": True}, "{}() got an unexpected keyword argument 'colour'"),
        (("a",), {"fïlename": "x"}, "{}() got an unexpected keyword argument 'fïlename'"),
        (("a",), {"source": "b"}, "{}() got multiple values for argument 'source'"),
        (("a", "b"), {"filename": "c"}, "{}() got multiple values for argument 'filename'"),
        ((b"a",), {}, "argument 'source': 'bytes' object cannot be cast as 'str'"),
        ((None,), {}, "argument 'source': 'NoneType' object cannot be cast as 'str'"),
        (("a", 3), {}, "argument 'filename': 'int' object cannot be cast as 'str'"),
        (
            ("a", pathlib.PurePosixPath("x.html")),
            {},
            "argument 'filename': 'PurePosixPath' object cannot be cast as 'str'",
        ),
        (("a",), {"color": 1}, "argument 'color': 'int' object cannot be cast as 'bool'"),
        (("a",), {"color": 0}, "argument 'color': 'int' object cannot be cast as 'bool'"),
        (("a",), {"color": None}, "argument 'color': 'NoneType' object cannot be cast as 'bool'"),
        (("a",), {"color": "yes"}, "argument 'color': 'str' object cannot be cast as 'bool'"),
    ],
)
def test_argument_errors(function, args, kwargs, message):
    assert _type_error(function, *args, **kwargs) == message.format(function.__name__)


@pytest.mark.parametrize("function", FUNCTIONS)
def test_all_arguments_by_keyword_are_accepted(function):
    function(source="", filename=None, color=False)
    function("", "page.html", color=True)


def test_numpy_bool_scalars_are_accepted_for_color():
    numpy = pytest.importorskip("numpy")
    transpile("", color=numpy.bool_(True))
    transpile("", color=numpy.bool_(False))
    assert "cannot be cast as 'bool'" in _type_error(transpile, "", color=numpy.int64(1))


@pytest.mark.parametrize("kwargs", [{"source": "\ud800"}, {"source": "", "filename": "\udcff"}])
def test_lone_surrogates_raise_the_interpreters_encode_error(kwargs):
    with pytest.raises(UnicodeEncodeError):
        transpile(**kwargs)


def test_source_is_not_modified_and_nothing_is_written(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    source = "<p>hi</p>\n"
    transpile_file(source, "page.html")
    assert source == "<p>hi</p>\n"
    assert os.listdir(tmp_path) == []
