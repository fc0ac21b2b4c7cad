"""Blender's side of the link with one panel: starts it or brings it to the front, tells it about
loads, saves and renders, and hands over its open requests. Knows nothing of Blender itself, so the
whole exchange can be tried without it.
"""

import os

from . import hostlines, openrequests
from .panellocation import locate_panel
from .panelprocess import PanelProcess


class HostSession:
    def __init__(
        self, start_panel=PanelProcess.start, warn=print, encoding=hostlines.PANEL_ENCODING
    ):
        self._start_panel = start_panel
        self._warn = warn
        self._encoding = encoding
        self.panel = None

    def is_panel_running(self):
        return self.panel is not None and self.panel.is_running()

    def show_panel(self, folder, pid, document, ui_scale=1.0):
        """Brings the running panel to the front, or starts it (from the folder, or the installed
        one when the folder is empty) at Blender's interface scale and names Blender's process and
        file. Returns why it could not, or None."""
        if self.is_panel_running():
            self.panel.send(hostlines.show_line())
            return None
        where, problem = locate_panel(folder)
        if problem:
            return problem
        try:
            self.panel = self._start_panel(where, ui_scale)
        except OSError as error:
            return "the panel could not be started: %s" % error
        try:
            line = hostlines.identity_line(pid, document, self._encoding)
        except hostlines.UnsendablePath as error:
            self._warn("%s: %r" % (error, document))
            # The panel still needs the process id to follow Blender; it learns of no file.
            line = hostlines.identity_line(pid, "", self._encoding)
        self.panel.send(line)
        return None

    def file_loaded(self, path):
        self._tell(hostlines.loaded_line, path)

    def file_saved(self, path):
        self._tell(hostlines.saved_line, path)

    def render_started(self, path):
        self._tell(hostlines.rendering_line, path)

    def _tell(self, make_line, path):
        if not self.is_panel_running():
            return
        try:
            self.panel.send(make_line(path, self._encoding))
        except hostlines.UnsendablePath as error:
            self._warn("%s: %r" % (error, path))

    def take_open_request(self):
        """The newest open request that has arrived, or None. Forgets a panel that has ended."""
        if self.panel is None:
            return None
        path, ended = openrequests.take_open_requests(self.panel.requests)
        if ended:
            # Only Blender ends the panel on purpose, and then forgets it first: this one failed.
            self._warn(
                "the panel ended unexpectedly (exit status %s); its error output is in %s"
                % (self.panel.exit_status(), os.path.join(self.panel.folder, "logs", "stderr.txt"))
            )
            self.panel = None
        return path

    def end_panel(self):
        if self.panel is not None:
            self.panel.close()
            self.panel = None
