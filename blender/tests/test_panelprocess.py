"""The panel as a child process, tried with a stand-in program: lines reach its input flushed, its
open requests reach the queue, and once it has ended nothing more is written and nothing lingers."""

import os
import stat
import sys
import tempfile
import textwrap
import time
import unittest

from tesmar_dam import openrequests
from tesmar_dam.openrequests import PANEL_ENDED
from tesmar_dam.panelprocess import PROGRAM_NAME, PanelProcess, panel_folder_problem

# Records every line it reads (in its working folder, where the panel keeps its logs), answers
# "o<path>" with the open request <path> CR LF, ends on "x" or at the end of its input.
STAND_IN = textwrap.dedent(
    """\
    #!{python}
    import sys
    with open("received.bin", "ab", buffering=0) as received:
        for line in sys.stdin.buffer:
            received.write(line)
            if line.startswith(b"o"):
                sys.stdout.buffer.write(line[1:-1] + b"\\r\\n")
                sys.stdout.buffer.flush()
            if line == b"x\\n":
                sys.exit(3)
        received.write(b"<end of input>")
    """
)


def wait_until(condition, timeout=10):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out")
        time.sleep(0.01)


def queued(requests, count):
    wait_until(lambda: requests.qsize() >= count)
    return [requests.get_nowait() for _ in range(count)]


class PanelProcessTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        os.mkdir(os.path.join(self.folder, "logs"))
        program = os.path.join(self.folder, PROGRAM_NAME)
        with open(program, "w") as file:
            file.write(STAND_IN.format(python=sys.executable))
        os.chmod(program, os.stat(program).st_mode | stat.S_IXUSR)

    def received(self):
        with open(os.path.join(self.folder, "received.bin"), "rb") as file:
            return file.read()

    def start(self):
        panel = PanelProcess.start(self.folder)
        self.addCleanup(panel.close)
        return panel

    def test_lines_arrive_at_once_and_open_requests_come_back(self):
        panel = self.start()
        self.assertTrue(panel.send(b"i42,/ws/a b.blend\n"))
        wait_until(lambda: os.path.exists(os.path.join(self.folder, "received.bin")))
        wait_until(lambda: self.received() == b"i42,/ws/a b.blend\n")  # flushed, not buffered
        panel.send("o/ws/Ü b.blend\n".encode())
        self.assertEqual(queued(panel.requests, 1), ["/ws/Ü b.blend"])

    def test_an_ended_panel_is_not_written_into_and_does_not_linger(self):
        panel = self.start()
        self.assertTrue(panel.send(b"x\n"))
        self.assertEqual(queued(panel.requests, 1), [PANEL_ENDED])
        wait_until(lambda: not panel.is_running())
        # Reaped, not left as a zombie under Blender.
        wait_until(lambda: not os.path.exists("/proc/%d" % panel.pid))
        for _ in range(3):
            self.assertFalse(panel.send(b"f/ws/b.blend\n"))
        self.assertEqual(self.received(), b"x\n")
        self.assertEqual(panel.exit_status(), 3)

    def test_closing_the_input_ends_the_panel(self):
        panel = self.start()
        panel.send(b"i42,\n")
        panel.close()
        self.assertEqual(queued(panel.requests, 1), [PANEL_ENDED])
        self.assertEqual(self.received(), b"i42,\n<end of input>")
        self.assertFalse(panel.is_running())
        self.assertFalse(panel.send(b"l\n"))

    def test_standard_error_is_kept_in_the_logs_folder(self):
        with open(os.path.join(self.folder, PROGRAM_NAME), "a") as file:
            file.write("sys.stderr.write('cannot open the log')\n")
        panel = self.start()
        panel.close()
        queued(panel.requests, 1)
        wait_until(lambda: not os.path.exists("/proc/%d" % panel.pid))
        with open(os.path.join(self.folder, "logs", "stderr.txt")) as file:
            self.assertEqual(file.read(), "cannot open the log")


class FolderProblemTest(unittest.TestCase):
    def test_problems(self):
        with tempfile.TemporaryDirectory() as folder:
            not_executable = os.path.join(folder, "plain")
            os.mkdir(not_executable)
            open(os.path.join(not_executable, PROGRAM_NAME), "w").close()
            runnable = os.path.join(folder, "runnable")
            os.mkdir(runnable)
            program = os.path.join(runnable, PROGRAM_NAME)
            open(program, "w").close()
            os.chmod(program, 0o755)
            cases = [
                ("", "not set"),
                (os.path.join(folder, "missing"), "does not exist"),
                (folder, "has no tesmar-dam-panel program"),
                (not_executable, "has no tesmar-dam-panel program"),
                (runnable, None),
            ]
            for path, expected in cases:
                with self.subTest(path=path):
                    problem = panel_folder_problem(path)
                    if expected is None:
                        self.assertIsNone(problem)
                    else:
                        self.assertIn(expected, problem)


if __name__ == "__main__":
    unittest.main()
