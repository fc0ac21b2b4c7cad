"""The link with one panel: started once, then brought to the front; told of loads, saves and
renders while it runs; forgotten once it has ended."""

import queue
import unittest
from unittest import mock

from tesmar_dam.hostsession import HostSession
from tesmar_dam.openrequests import PANEL_ENDED
from tesmar_dam.panellocation import PanelStart


class FakePanel:
    folder = "/dist"

    def __init__(self):
        self.sent = []
        self.running = True
        self.requests = queue.Queue()

    def exit_status(self):
        return None if self.running else -9

    def is_running(self):
        return self.running

    def send(self, line):
        if self.running:
            self.sent.append(line)
        return self.running

    def close(self):
        self.running = False


class HostSessionTest(unittest.TestCase):
    def setUp(self):
        self.started = []
        self.warnings = []
        self.session = HostSession(start_panel=self.start_panel, warn=self.warnings.append)
        found = (PanelStart("/dist/tesmar-dam-panel", "/dist"), None)
        patcher = mock.patch("tesmar_dam.hostsession.locate_panel", return_value=found)
        patcher.start()
        self.addCleanup(patcher.stop)

    def start_panel(self, where, ui_scale):
        self.assertEqual(where, PanelStart("/dist/tesmar-dam-panel", "/dist"))
        self.started.append(FakePanel())
        self.started[-1].ui_scale = ui_scale
        return self.started[-1]

    def test_starts_once_then_brings_to_front(self):
        self.assertIsNone(self.session.show_panel("/dist", 4242, "/ws/Ü b.blend"))
        self.assertIsNone(self.session.show_panel("/dist", 4242, "/ws/Ü b.blend"))
        self.assertEqual(len(self.started), 1)
        self.assertEqual(self.started[0].sent, ["i4242,/ws/Ü b.blend\n".encode(), b"l\n"])

    def test_starts_at_blenders_interface_scale(self):
        self.session.show_panel("/dist", 4242, "", ui_scale=1.25)
        self.assertEqual(self.started[0].ui_scale, 1.25)

    def test_a_panel_that_ended_is_started_again(self):
        self.session.show_panel("/dist", 4242, "")
        self.started[0].running = False
        self.session.show_panel("/dist", 4242, "/ws/a.blend")
        self.assertEqual(
            [panel.sent for panel in self.started], [[b"i4242,\n"], [b"i4242,/ws/a.blend\n"]]
        )

    def test_events_while_running(self):
        self.session.file_saved("/ws/a.blend")  # no panel yet: nothing to tell
        self.session.show_panel("/dist", 7, "")
        self.session.file_loaded("/ws/a.blend")
        self.session.file_saved("/ws/a.blend")
        self.session.render_started("/ws/a.blend")
        self.started[0].running = False
        self.session.file_saved("/ws/a.blend")
        self.assertEqual(
            self.started[0].sent,
            [b"i7,\n", b"f/ws/a.blend\n", b"s/ws/a.blend\n", b"r/ws/a.blend\n"],
        )

    def test_a_file_name_no_line_can_carry(self):
        self.session.show_panel("/dist", 7, "/ws/a\nl.blend")
        self.session.file_saved("/ws/a\ns/other.blend")
        # The panel still learns the process id it watches, and no made-up line reaches it.
        self.assertEqual(self.started[0].sent, [b"i7,\n"])
        self.assertEqual(len(self.warnings), 2)

    def test_open_requests_and_the_panel_ending(self):
        self.session.show_panel("/dist", 7, "")
        panel = self.started[0]
        self.assertIsNone(self.session.take_open_request())
        panel.requests.put("/ws/a.blend")
        panel.requests.put("/ws/b.blend")
        self.assertEqual(self.session.take_open_request(), "/ws/b.blend")
        self.assertEqual(self.warnings, [])
        panel.requests.put("/ws/c.blend")
        panel.requests.put(PANEL_ENDED)
        panel.running = False
        self.assertEqual(self.session.take_open_request(), "/ws/c.blend")
        self.assertIsNone(self.session.panel)
        self.assertIsNone(self.session.take_open_request())
        # The artist learns that the panel failed and where its errors are.
        self.assertEqual(len(self.warnings), 1)
        self.assertIn("exit status -9", self.warnings[0])
        self.assertIn("/dist/logs/stderr.txt", self.warnings[0])

    def test_end_closes_the_panel(self):
        self.session.show_panel("/dist", 7, "")
        panel = self.started[0]
        self.session.end_panel()
        self.assertFalse(panel.running)
        self.assertFalse(self.session.is_panel_running())
        panel.requests.put(PANEL_ENDED)
        self.assertIsNone(self.session.take_open_request())
        self.assertEqual(self.warnings, [])  # ended on purpose

    def test_a_folder_without_the_program_starts_nothing(self):
        with mock.patch("tesmar_dam.hostsession.locate_panel", return_value=(None, "no program")):
            self.assertEqual(self.session.show_panel("/nowhere", 7, ""), "no program")
        self.assertEqual(self.started, [])


if __name__ == "__main__":
    unittest.main()
