"""Where the panel program is: in the folder the artist set in the add-on's preferences or, with
none set, the installed tesmar-dam-panel on the PATH, which runs in the user's own state folder.
"""

import collections
import os
import shutil

PROGRAM_NAME = "tesmar-dam-panel"

# The program to run and the folder it runs in (where its logs are).
PanelStart = collections.namedtuple("PanelStart", "program folder")


def program_path(folder, system=os.name):
    return os.path.join(folder, PROGRAM_NAME + (".exe" if system == "nt" else ""))


def installed_panel_folder(environ=os.environ):
    """The folder the installed launcher runs the panel in: tesmar-dam-panel under the user's state
    folder, $XDG_STATE_HOME (ignored when relative) or ~/.local/state."""
    state_home = environ.get("XDG_STATE_HOME", "")
    if not os.path.isabs(state_home):
        home = environ.get("HOME") or os.path.expanduser("~")
        state_home = os.path.join(home, ".local", "state")
    return os.path.join(state_home, PROGRAM_NAME)


def locate_panel(folder, environ=os.environ, system=os.name):
    """Where the panel starts from, and why it cannot (None when it can): the folder the artist
    set wins; with none set, the installed tesmar-dam-panel on the PATH."""
    if folder:
        problem = panel_folder_problem(folder, system)
        return PanelStart(program_path(folder, system), folder), problem
    search_path = environ.get("PATH", os.defpath)
    installed = shutil.which(PROGRAM_NAME, path=search_path)
    if installed is None:
        return None, (
            "the panel's folder is not set (Preferences > Add-ons > Tesmar DAM) and no %s "
            "program is on the PATH (%s)" % (PROGRAM_NAME, search_path)
        )
    return PanelStart(installed, installed_panel_folder(environ)), None


def panel_folder_problem(folder, system=os.name):
    """Why the panel cannot be started from this folder, or None when it can."""
    if not os.path.isdir(folder):
        return "the panel's folder does not exist: %s" % folder
    program = program_path(folder, system)
    if not os.path.isfile(program) or not os.access(program, os.X_OK):
        return "the panel's folder has no %s program: %s" % (PROGRAM_NAME, folder)
    return None
