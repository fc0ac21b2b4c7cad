"""Where the panel starts from: the folder the artist set, else the installed program on the PATH,
which runs in the user's state folder; the error names both places looked at."""

import os
import tempfile
import unittest

from tesmar_dam.panellocation import PROGRAM_NAME, PanelStart, installed_panel_folder, locate_panel


class LocatePanelTest(unittest.TestCase):
    def test_places_looked_at(self):
        with tempfile.TemporaryDirectory() as folder:
            not_executable = os.path.join(folder, "plain")
            os.mkdir(not_executable)
            open(os.path.join(not_executable, PROGRAM_NAME), "w").close()
            runnable = os.path.join(folder, "runnable")
            os.mkdir(runnable)
            program = os.path.join(runnable, PROGRAM_NAME)
            open(program, "w").close()
            os.chmod(program, 0o755)
            empty = os.path.join(folder, "empty")
            os.mkdir(empty)
            state = os.path.join(folder, "state")
            installed = PanelStart(program, os.path.join(state, PROGRAM_NAME))
            # folder preference, PATH: the program and folder it starts in, or words of the problem
            cases = [
                ("", empty, None, ["not set", "no tesmar-dam-panel program is on the PATH", empty]),
                ("", runnable, installed, None),
                ("", not_executable + os.pathsep + runnable, installed, None),
                (runnable, empty, PanelStart(installed.program, runnable), None),
                # A set folder wins, even over a program on the PATH.
                (empty, runnable, None, ["has no tesmar-dam-panel program", empty]),
                (not_executable, runnable, None, ["has no tesmar-dam-panel program"]),
                (os.path.join(folder, "missing"), runnable, None, ["does not exist"]),
            ]
            for preference, search_path, expected, problem_words in cases:
                with self.subTest(preference=preference, path=search_path):
                    environ = {"PATH": search_path, "XDG_STATE_HOME": state}
                    where, problem = locate_panel(preference, environ)
                    if problem_words is None:
                        self.assertIsNone(problem)
                        self.assertEqual(where, expected)
                    for words in problem_words or []:
                        self.assertIn(words, problem)

    def test_the_installed_panels_folder(self):
        cases = [
            ({"XDG_STATE_HOME": "/s", "HOME": "/h"}, "/s/tesmar-dam-panel"),
            ({"XDG_STATE_HOME": "", "HOME": "/h"}, "/h/.local/state/tesmar-dam-panel"),
            ({"XDG_STATE_HOME": "rel/s", "HOME": "/h"}, "/h/.local/state/tesmar-dam-panel"),
            ({"HOME": "/h"}, "/h/.local/state/tesmar-dam-panel"),
        ]
        for environ, expected in cases:
            with self.subTest(environ=environ):
                self.assertEqual(installed_panel_folder(environ), expected)


if __name__ == "__main__":
    unittest.main()
