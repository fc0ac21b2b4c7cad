"""Open requests: the panel writes the path of a .blend file the artist chose, one per line, on its
standard output. A reader thread takes them off the pipe; Blender's main thread takes them from a
queue, checks them and opens the file.
"""

import os
import queue
import threading

from .hostlines import PANEL_ENCODING

BLEND_SUFFIX = ".blend"
# Put on the queue by the reader when the panel's output has ended, that is, the panel is gone.
PANEL_ENDED = object()


def decode_open_request(raw, encoding=PANEL_ENCODING):
    """The path of one line as read from the pipe (its terminator, LF or CR LF, removed), or None
    for a blank line."""
    if raw.endswith(b"\r\n"):
        raw = raw[:-2]
    elif raw.endswith(b"\n"):
        raw = raw[:-1]
    if not raw:
        return None
    return raw.decode(encoding, "surrogateescape" if encoding == "utf-8" else "replace")


def open_request_problem(path):
    """Why the file cannot be opened, or None when it can. Only an existing .blend file named by an
    absolute path is opened: the panel names files in its workspace, never relative ones."""
    if not os.path.isabs(path):
        return "the panel asked to open a file without a full path: %s" % path
    if not path.endswith(BLEND_SUFFIX):
        return "the panel asked to open a file that is not a .blend file: %s" % path
    if not os.path.isfile(path):
        return "the file the panel asked to open does not exist: %s" % path
    return None


def start_reader(stream, requests, on_end=None, encoding=PANEL_ENCODING):
    """Reads open requests from the panel's output on a thread of its own until the output ends,
    putting each path on the queue, then PANEL_ENDED; closes the stream; on_end runs last on that
    thread."""

    def read():
        try:
            for raw in iter(stream.readline, b""):
                path = decode_open_request(raw, encoding)
                if path is not None:
                    requests.put(path)
        except (OSError, ValueError):
            pass  # the pipe was closed under us: the panel is being ended
        finally:
            stream.close()
            requests.put(PANEL_ENDED)
            if on_end is not None:
                on_end()

    thread = threading.Thread(target=read, name="Tesmar DAM open requests", daemon=True)
    thread.start()
    return thread


def take_open_requests(requests):
    """Everything queued so far: (the newest path or None, whether the panel has ended). Of several
    requests that arrived together only the newest counts: each open would replace the one
    before."""
    newest = None
    ended = False
    while True:
        try:
            item = requests.get_nowait()
        except queue.Empty:
            return newest, ended
        if item is PANEL_ENDED:
            ended = True
        else:
            newest = item
