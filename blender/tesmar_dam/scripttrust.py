"""Whether Python scripts inside a .blend file the panel opens may run on their own.

The files come from the DAM, written by other people, so they get exactly the trust the artist has
set up in Blender: the "Auto Run Python Scripts" preference, overruled for this session by Blender's
command line (-y, -Y), and never for a folder the preference's exclusion list names. Blender's own
session flag is not used: once any file has been trusted by hand ("Allow Execution") it stays on,
and would then run the scripts of every file opened after it.
"""

import fnmatch
import ntpath
import os
import posixpath

ENABLE_OPTIONS = ("-y", "--enable-autoexec")
DISABLE_OPTIONS = ("-Y", "--disable-autoexec")


def command_line_choice(argv):
    """True or False when Blender's command line decided, None when it left it to the preference.
    Arguments after "--" belong to scripts, not to Blender."""
    choice = None
    for argument in argv[1:]:
        if argument == "--":
            break
        if argument in ENABLE_OPTIONS:
            choice = True
        elif argument in DISABLE_OPTIONS:
            choice = False
    return choice


def is_excluded(path, excluded_folders, system=os.name):
    """excluded_folders: (pattern, is_glob) pairs from the preference. A plain entry excludes every
    file whose folder starts with it; a glob entry excludes a file whose folder matches it. Windows
    compares without regard to case."""
    paths = ntpath if system == "nt" else posixpath
    fold = str.lower if system == "nt" else str
    folder = fold(paths.dirname(path) + paths.sep)
    for pattern, is_glob in excluded_folders:
        if not pattern:
            continue
        pattern = fold(pattern)
        if is_glob:
            if fnmatch.fnmatchcase(folder, pattern) or fnmatch.fnmatchcase(folder[:-1], pattern):
                return True
        elif folder.startswith(pattern):
            return True
    return False


def scripts_may_run(path, auto_run_preference, excluded_folders, argv, system=os.name):
    choice = command_line_choice(argv)
    trusted = auto_run_preference if choice is None else choice
    return trusted and not is_excluded(path, excluded_folders, system)
