"""The panel program as Blender's child: started in its own folder with pipes on its standard input
and output, fed host lines from Blender's main thread, its open requests read on a thread of its
own.
Once it has ended nothing more is written to it; closing its input is how it is asked to end.
"""

import os
import queue
import subprocess

from . import openrequests

PROGRAM_NAME = "tesmar-dam-panel"


def program_path(folder, system=os.name):
    return os.path.join(folder, PROGRAM_NAME + (".exe" if system == "nt" else ""))


def panel_folder_problem(folder, system=os.name):
    """Why the panel cannot be started from this folder, or None when it can."""
    if not folder:
        return "the panel's folder is not set (Preferences > Add-ons > Tesmar DAM)"
    if not os.path.isdir(folder):
        return "the panel's folder does not exist: %s" % folder
    program = program_path(folder, system)
    if not os.path.isfile(program) or not os.access(program, os.X_OK):
        return "the panel's folder has no %s program: %s" % (PROGRAM_NAME, folder)
    return None


def error_output(folder):
    """Where the panel's standard error goes: logs/stderr.txt of its folder, kept for the latest
    run only; nowhere when that cannot be written."""
    try:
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
    def start(cls, folder):
        errors = error_output(folder)
        try:
            process = subprocess.Popen(
                [program_path(folder)],
                cwd=folder,
                stdin=subprocess.PIPE,
                stdout=subprocess.PIPE,
                stderr=errors,
            )
        finally:
            if errors is not subprocess.DEVNULL:
                errors.close()  # the child holds its own copy
        panel = cls(process, queue.Queue(), folder)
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
