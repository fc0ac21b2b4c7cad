"""The panel as a child process, tried with a stand-in program: lines reach its input flushed, its
open requests reach the queue, and once it has ended nothing more is written and nothing lingers."""

import os
import pathlib
import shutil
import stat
import sys
import tempfile
import textwrap
import time
import unittest
import unittest.mock

from tesmar_dam import openrequests
from tesmar_dam.openrequests import PANEL_ENDED
from tesmar_dam.panellocation import PROGRAM_NAME, PanelStart, locate_panel
from tesmar_dam.panelprocess import PanelProcess

LAUNCHER = pathlib.Path(__file__).resolve().parents[2] / "packaging" / PROGRAM_NAME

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


def write_program(path, text):
    with open(path, "w") as file:
        file.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def queued(requests, count):
    wait_until(lambda: requests.qsize() >= count)
    return [requests.get_nowait() for _ in range(count)]


class PanelProcessTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        os.mkdir(os.path.join(self.folder, "logs"))
        self.program = os.path.join(self.folder, PROGRAM_NAME)
        write_program(self.program, STAND_IN.format(python=sys.executable))

    def received(self):
        with open(os.path.join(self.folder, "received.bin"), "rb") as file:
            return file.read()

    def start(self):
        panel = PanelProcess.start(PanelStart(self.program, self.folder))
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

    def test_blenders_interface_scale_reaches_the_panels_environment(self):
        with open(self.program, "a") as file:
            file.write("import os\n")
            file.write("open('scale.txt', 'w').write(os.environ.get('QT_SCALE_FACTOR', '-'))\n")
        # Blender's resolution scale (a float32), and the scale factor the panel sees.
        cases = [(1.25, "1.25"), (1.100000023841858, "1.1"), (2.0, "2"), (1.0, "-")]
        for ui_scale, expected in cases:
            with self.subTest(ui_scale=ui_scale):
                with unittest.mock.patch.dict(os.environ):
                    os.environ.pop("QT_SCALE_FACTOR", None)
                    panel = PanelProcess.start(PanelStart(self.program, self.folder), ui_scale)
                panel.close()
                self.assertEqual(queued(panel.requests, 1), [PANEL_ENDED])
                with open(os.path.join(self.folder, "scale.txt")) as file:
                    self.assertEqual(file.read(), expected)

    def test_standard_error_is_kept_in_the_logs_folder(self):
        with open(os.path.join(self.folder, PROGRAM_NAME), "a") as file:
            file.write("sys.stderr.write('cannot open the log')\n")
        panel = self.start()
        panel.close()
        queued(panel.requests, 1)
        wait_until(lambda: not os.path.exists("/proc/%d" % panel.pid))
        with open(os.path.join(self.folder, "logs", "stderr.txt")) as file:
            self.assertEqual(file.read(), "cannot open the log")


class InstalledLauncherTest(unittest.TestCase):
    """The add-on with the package's own launcher, as unpacked from the package: the folder the
    program actually runs in is the one whose logs hold its error output."""

    def test_error_output_lands_where_the_launched_program_runs(self):
        root = tempfile.TemporaryDirectory()
        self.addCleanup(root.cleanup)
        usr = os.path.join(root.name, "usr")
        for folder in ("bin", "lib/" + PROGRAM_NAME, "share/" + PROGRAM_NAME):
            os.makedirs(os.path.join(usr, folder))
        shutil.copy(LAUNCHER, os.path.join(usr, "bin", PROGRAM_NAME))
        for shipped in ("config.xml", "plugin_402x.png"):
            open(os.path.join(usr, "share", PROGRAM_NAME, shipped), "w").close()
        write_program(
            os.path.join(usr, "lib", PROGRAM_NAME, PROGRAM_NAME),
            "#!%s\nimport os, sys\nsys.stderr.write('%%d %%s' %% (os.getpid(), os.getcwd()))\n"
            % sys.executable,
        )
        environ = {
            "PATH": os.path.join(usr, "bin") + os.pathsep + os.environ["PATH"],
            "HOME": root.name,
            "XDG_STATE_HOME": os.path.join(root.name, "state"),
        }
        where, problem = locate_panel("", environ)
        self.assertIsNone(problem)
        with unittest.mock.patch.dict(os.environ, environ):
            panel = PanelProcess.start(where)
        self.addCleanup(panel.close)
        self.assertEqual(queued(panel.requests, 1), [PANEL_ENDED])
        wait_until(lambda: panel.exit_status() is not None)
        with open(os.path.join(where.folder, "logs", "stderr.txt")) as file:
            # The launcher replaced itself with the program, in the installed panel's folder.
            self.assertEqual(file.read(), "%d %s" % (panel.pid, where.folder))
        self.assertEqual(where.folder, os.path.join(root.name, "state", PROGRAM_NAME))

if __name__ == "__main__":
    unittest.main()
