"""Open requests: cut off the panel's output, checked before Blender opens anything, and handed from
the reader thread to Blender's main thread through a queue."""

import os
import queue
import tempfile
import threading
import unittest

from tesmar_dam import openrequests
from tesmar_dam.openrequests import PANEL_ENDED


class DecodeTest(unittest.TestCase):
    def test_decode(self):
        cases = [
            (b"/ws/hero car.blend\r\n", "/ws/hero car.blend"),
            (b"/ws/hero.blend\n", "/ws/hero.blend"),
            (b"/ws/hero.blend", "/ws/hero.blend"),  # the last line of an output cut short
            ("/ws/Szene Ümlaut ✓.blend\r\n".encode(), "/ws/Szene Ümlaut ✓.blend"),
            (b"/ws/\xffx.blend\r\n", "/ws/\udcffx.blend"),  # bytes that are not UTF-8 survive
            (b"/ws/a\rb.blend\r\n", "/ws/a\rb.blend"),  # only the terminator goes
            (b"\r\n", None),
            (b"\n", None),
        ]
        for raw, expected in cases:
            with self.subTest(raw=raw):
                self.assertEqual(openrequests.decode_open_request(raw), expected)

    def test_undecodable_bytes_name_the_same_file(self):
        path = openrequests.decode_open_request(b"/ws/\xffx.blend\n")
        self.assertEqual(os.fsencode(path), b"/ws/\xffx.blend")

    def test_windows_code_page(self):
        self.assertEqual(
            openrequests.decode_open_request(b"C:\\ws\\M\xfcller.blend\r\n", encoding="cp1252"),
            "C:\\ws\\Müller.blend",
        )


class ProblemTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def make(self, name, directory=False):
        path = os.path.join(self.folder.name, name)
        if directory:
            os.mkdir(path)
        else:
            with open(path, "wb") as file:
                file.write(b"BLENDER")
        return path

    def test_problems(self):
        cases = [
            (self.make("hero car.blend"), None),
            (self.make("Szene Ümlaut ✓.blend"), None),
            ("hero.blend", "without a full path"),
            (self.make("hero.blend1"), "not a .blend file"),
            (self.make("notes.txt"), "not a .blend file"),
            (os.path.join(self.folder.name, "missing.blend"), "does not exist"),
            (self.make("folder.blend", directory=True), "does not exist"),
        ]
        for path, expected in cases:
            with self.subTest(path=path):
                problem = openrequests.open_request_problem(path)
                if expected is None:
                    self.assertIsNone(problem)
                else:
                    self.assertIn(expected, problem)
                    self.assertIn(path, problem)


class ReaderTest(unittest.TestCase):
    def test_lines_in_pieces_arrive_whole_in_order_then_the_end(self):
        read_end, write_end = os.pipe()
        requests = queue.Queue()
        ended = threading.Event()
        with open(read_end, "rb", buffering=0) as stream:
            thread = openrequests.start_reader(stream, requests, on_end=ended.set)
            for piece in [b"/ws/a.bl", b"end\r\n\r\n/ws/", "Ü b.blend\r\n/ws/c.blend".encode()]:
                os.write(write_end, piece)
            os.close(write_end)
            thread.join(5)
        self.assertTrue(ended.is_set())
        items = [requests.get_nowait() for _ in range(requests.qsize())]
        self.assertEqual(items, ["/ws/a.blend", "/ws/Ü b.blend", "/ws/c.blend", PANEL_ENDED])


class TakeTest(unittest.TestCase):
    def test_take(self):
        cases = [
            ([], (None, False)),
            (["/ws/a.blend"], ("/ws/a.blend", False)),
            (["/ws/a.blend", "/ws/b.blend"], ("/ws/b.blend", False)),  # the newest wins
            (["/ws/a.blend", PANEL_ENDED], ("/ws/a.blend", True)),
            ([PANEL_ENDED], (None, True)),
        ]
        for items, expected in cases:
            with self.subTest(items=items):
                requests = queue.Queue()
                for item in items:
                    requests.put(item)
                self.assertEqual(openrequests.take_open_requests(requests), expected)
                self.assertTrue(requests.empty())


if __name__ == "__main__":
    unittest.main()
