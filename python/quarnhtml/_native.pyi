__all__ = ["transpile", "transpile_file"]

def transpile(source: str, filename: str | None = None, *, color: bool = False) -> str:
    """Compiles the text of a Quarn template into the text of a Python module.

    `filename` is the name that diagnostics show (`"<string>"` without one), and its file
    stem names the root component. A malformed template raises ValueError whose text is
    the rendered diagnostic: its location, message, source excerpt and help, with terminal
    colours and a link to the file when `color` is true. The call reads no file.
    """

def transpile_file(
    source: str, filename: str | None = None, *, color: bool = False
) -> tuple[str, str | None]:
    """Compiles a template like `transpile`, and also returns the root component's name.

    The name is the file stem of `filename` in PascalCase (`user_card.qh` gives
    `"UserCard"`), `"Render"` without a filename, and None when the file is a module of
    components, which has no root component.
    """
