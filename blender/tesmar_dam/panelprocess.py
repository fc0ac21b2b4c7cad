"""The panel program as Blender's child: started where panellocation found it, with pipes on its
standard input and output, fed host lines from Blender's main thread, its open requests read on a
thread of its own.
Once it has ended nothing more is written to it; closing its input is how it is asked to end.
"""

import os
import queue
import subprocess

from . import openrequests


def panel_environment(ui_scale, environ=os.environ):
    """The panel's environment: Blender's own, with Blender's interface scale (Preferences >
    Interface > Resolution Scale) as Qt's scale factor when it is not 1, so that the panel's text
    is as large as Blender's. Qt multiplies it with the screen's scale, as Blender does its own."""
    environment = dict(environ)
    if abs(ui_scale - 1) > 1e-6:
        environment["QT_SCALE_FACTOR"] = "%.6g" % ui_scale  # Blender's float32: 1.1, not 1.10000002
    return environment


def error_output(folder):
    """Where the panel's standard error goes: logs/stderr.txt of the folder it runs in, kept for the
    latest run only; nowhere when that cannot be written."""
    try:
        os.makedirs(os.path.join(folder, "logs"), exist_ok=True)
        return open(os.path.join(folder, "logs", "stderr.txt"), "wb")
    except OSError:
        return subprocess.DEVNULL


class PanelProcess:
    def __init__(self, process, requests, folder):
        self._process = process
        self._folder = folder
        self.requests = requests  # open requests, then openrequests.PANEL_ENDED
        self._input_open = True

    @classmethod
    def start(cls, where, ui_scale=1.0):
        """Starts the program of a PanelStart in its folder (the installed launcher moves to that
        folder itself; it must exist before, as the error output goes there), at Blender's
        interface scale."""
        errors = error_output(where.folder)
        try:
            process = subprocess.Popen(
                [where.program],
                cwd=where.folder,
                env=panel_environment(ui_scale),
                stdin=subprocess.PIPE,
                stdout=subprocess.PIPE,
                stderr=errors,
            )
        finally:
            if errors is not subprocess.DEVNULL:
                errors.close()  # the child holds its own copy
        panel = cls(process, queue.Queue(), where.folder)
        # The reader also reaps the ended panel, so it never lingers as a zombie under Blender.
        openrequests.start_reader(process.stdout, panel.requests, on_end=process.wait)
        return panel

    @property
    def pid(self):
        return self._process.pid

    @property
    def folder(self):
        return self._folder

    def exit_status(self):
        """The ended panel's exit status (negative: the signal that ended it); None while it
        runs."""
        return self._process.poll()

    def is_running(self):
        return self._input_open and self._process.poll() is None

    def send(self, line):
        """Writes one host line and flushes it; False when the panel has ended (then nothing is
        written, now or later)."""
        if not self.is_running():
            return False
        try:
            self._process.stdin.write(line)
            self._process.stdin.flush()
            return True
        except (OSError, ValueError):  # a broken pipe: the panel ended since the check
            self._input_open = False
            return False

    def close(self):
        """Closes the panel's input: the panel takes the end of input as the end of its host and
        ends with everything it started."""
        self._input_open = False
        try:
            self._process.stdin.close()
        except OSError:
            pass
