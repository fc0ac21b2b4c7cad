"""Scripts inside an opened file run only with the artist's own trust setting."""

import unittest

from tesmar_dam.scripttrust import scripts_may_run

FILE = "/home/ana/dam/aurora/hero.blend"


class ScriptTrustTest(unittest.TestCase):
    def test_trust(self):
        cases = [
            # preference, exclusions, command line, expected
            (False, [], ["blender"], False),
            (True, [], ["blender"], True),
            (True, [], ["blender", "-Y"], False),
            (True, [], ["blender", "--disable-autoexec"], False),
            (False, [], ["blender", "-y"], True),
            (False, [], ["blender", "--enable-autoexec"], True),
            (False, [], ["blender", "-y", "-Y"], False),  # the last option counts
            (False, [], ["blender", "--python", "s.py", "--", "-y"], False),  # a script's argument
            (True, [("/home/ana/dam/", False)], ["blender"], False),
            (True, [("/home/ana/dam", False)], ["blender"], False),
            (True, [("/home/ana/dam/aurora", False)], ["blender"], False),
            (True, [("/home/ana/other/", False)], ["blender"], True),
            (True, [("", False)], ["blender"], True),  # an empty entry excludes nothing
            (True, [("/home/*/dam/*", True)], ["blender"], False),
            (True, [("/home/*/other/*", True)], ["blender"], True),
            (True, [("/home/ana/dam/", False)], ["blender", "-y"], False),
        ]
        for preference, exclusions, argv, expected in cases:
            with self.subTest(preference=preference, exclusions=exclusions, argv=argv):
                self.assertEqual(scripts_may_run(FILE, preference, exclusions, argv), expected)

    def test_windows_exclusions_ignore_case(self):
        path = "C:\\Users\\Ana\\DAM\\hero.blend"
        excluded = [("c:\\users\\ana\\dam\\", False)]
        self.assertFalse(scripts_may_run(path, True, excluded, ["blender"], "nt"))
        self.assertTrue(scripts_may_run(path, True, excluded, ["blender"], "posix"))


if __name__ == "__main__":
    unittest.main()
