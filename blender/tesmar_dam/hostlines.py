"""Host lines: what Blender tells the panel on the panel's standard input, one event per line.

A line is a command letter and its payload: ``i<pid>,<path>`` names Blender's process and its file
at start, ``f<path>`` a file was loaded, ``s<path>`` saved, ``r<path>`` a render started, ``l`` asks
the panel to come to the front. Paths travel in the encoding the panel decodes its standard input
with: the locale's (UTF-8, file names byte for byte) elsewhere, the ANSI code page on Windows.
"""

import os

LINE_END = b"\n"
PANEL_ENCODING = "mbcs" if os.name == "nt" else "utf-8"


def _errors(encoding):
    # Blender decodes file names with surrogateescape: this gives back the file system's bytes.
    return "surrogateescape" if encoding == "utf-8" else "strict"


class UnsendablePath(ValueError):
    """A path that no host line can carry: a line break in it would end the line early (and what
    follows would read as a line of its own), or a character the panel's encoding lacks."""


def encode_path(path, encoding=PANEL_ENCODING):
    if "\n" in path or "\r" in path:
        raise UnsendablePath("a file name with a line break cannot be named to the panel")
    try:
        return path.encode(encoding, _errors(encoding))
    except UnicodeEncodeError as error:
        raise UnsendablePath("the file name has characters the panel cannot read") from error


def document_path(path):
    """The file's absolute path, or the empty text for a file that has never been saved."""
    if not path:
        return ""
    return path if os.path.isabs(path) else os.path.abspath(path)


def identity_line(pid, path, encoding=PANEL_ENCODING):
    return b"i%d," % pid + encode_path(document_path(path), encoding) + LINE_END


def loaded_line(path, encoding=PANEL_ENCODING):
    return b"f" + encode_path(document_path(path), encoding) + LINE_END


def saved_line(path, encoding=PANEL_ENCODING):
    return b"s" + encode_path(document_path(path), encoding) + LINE_END


def rendering_line(path, encoding=PANEL_ENCODING):
    return b"r" + encode_path(document_path(path), encoding) + LINE_END


def show_line():
    return b"l" + LINE_END
