"""Host lines as the panel reads them: letter, payload, one line feed; paths byte for byte."""

import os
import unittest

from tesmar_dam import hostlines
from tesmar_dam.hostlines import UnsendablePath


class HostLineFormatTest(unittest.TestCase):
    def test_lines(self):
        cases = [
            (
                hostlines.identity_line,
                (4242, "/scenes/hero car.blend"),
                b"i4242,/scenes/hero car.blend\n",
            ),
            (hostlines.identity_line, (4242, "/scenes/a,b.blend"), b"i4242,/scenes/a,b.blend\n"),
            (hostlines.identity_line, (4242, ""), b"i4242,\n"),  # a file never saved
            (
                hostlines.loaded_line,
                ("/ws/Szene Ümlaut ✓.blend",),
                "f/ws/Szene Ümlaut ✓.blend\n".encode(),
            ),
            (hostlines.saved_line, ("/ws/hero.blend",), b"s/ws/hero.blend\n"),
            (hostlines.rendering_line, ("/ws/hero.blend",), b"r/ws/hero.blend\n"),
            # A file name that is not UTF-8 on disk goes out as the same bytes.
            (hostlines.saved_line, ("/ws/\udcffx.blend",), b"s/ws/\xffx.blend\n"),
        ]
        for make_line, args, expected in cases:
            with self.subTest(make_line=make_line.__name__, args=args):
                self.assertEqual(make_line(*args), expected)

    def test_show_line(self):
        self.assertEqual(hostlines.show_line(), b"l\n")

    def test_relative_path_goes_out_absolute(self):
        self.assertEqual(
            hostlines.loaded_line("hero.blend"),
            b"f" + os.path.join(os.getcwd(), "hero.blend").encode() + b"\n",
        )

    def test_windows_code_page(self):
        self.assertEqual(
            hostlines.loaded_line("/ws/Müller.blend", encoding="cp1252"),
            b"f/ws/M\xfcller.blend\n",
        )


class UnsendablePathTest(unittest.TestCase):
    def test_refused(self):
        cases = [
            # A line break would end the line early and make the rest a line of its own.
            ("/ws/a\nl.blend", "utf-8"),
            ("/ws/a\ns/other.blend", "utf-8"),
            ("/ws/a\rb.blend", "utf-8"),
            ("/ws/雪.blend", "cp1252"),  # not in the panel's code page
        ]
        for make_line in (hostlines.loaded_line, hostlines.saved_line, hostlines.rendering_line):
            for path, encoding in cases:
                with self.subTest(make_line=make_line.__name__, path=path):
                    with self.assertRaises(UnsendablePath):
                        make_line(path, encoding=encoding)
        with self.assertRaises(UnsendablePath):
            hostlines.identity_line(1, "/ws/a\nb.blend")


if __name__ == "__main__":
    unittest.main()
