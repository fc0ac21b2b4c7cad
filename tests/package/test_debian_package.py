"""The Debian package `make package` builds: its metadata and files, lintian's verdict, its
launcher run from the unpacked package, and, as root, a real install and removal that leave
nothing behind."""

import os
import pathlib
import shutil
import subprocess
import tempfile
import time
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
NAME = "tesmar-dam-panel"
VERSION = (ROOT / "VERSION").read_text().strip()
PACKAGE = ROOT / "dist" / f"{NAME}_{VERSION}_amd64.deb"

FILES = {
    f"/usr/bin/{NAME}",
    f"/usr/lib/{NAME}/{NAME}",
    f"/usr/share/{NAME}/config.xml",
    f"/usr/share/{NAME}/plugin_402x.png",
    f"/usr/share/{NAME}/tesmar_dam.zip",
    f"/usr/share/doc/{NAME}/copyright",
    f"/usr/share/doc/{NAME}/changelog.gz",
    f"/usr/share/man/man1/{NAME}.1.gz",
    f"/usr/share/lintian/overrides/{NAME}",
}
# Folders that only this package creates; every other folder it lists is the system's.
OWN_FOLDERS = {f"/usr/lib/{NAME}", f"/usr/share/{NAME}", f"/usr/share/doc/{NAME}"}


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def wait_until(condition, what, timeout=60):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


def dpkg(*arguments):
    """dpkg, waiting while another package tool holds the lock (this machine is shared)."""
    deadline = time.monotonic() + 300
    while True:
        done = run("dpkg", *arguments)
        if "lock" not in done.stderr or time.monotonic() > deadline:
            return done
        time.sleep(2)


class PackageFileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not PACKAGE.exists():
            raise AssertionError(f"{PACKAGE} is missing: make package builds it")

    def field(self, name):
        return run("dpkg-deb", "--field", str(PACKAGE), name).stdout.strip()

    def test_metadata(self):
        self.assertEqual(self.field("Package"), NAME)
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Architecture"), "amd64")
        self.assertEqual(self.field("Recommends"), "blender")
        # Computed from the program's libraries, with their versions.
        depends = [entry.split(" ")[0] for entry in self.field("Depends").split(", ")]
        for library in (
            "libc6",
            "libqt5core5a",
            "libqt5webenginewidgets5",
            "libqt5webchannel5",
            "libqt5keychain1",
        ):
            self.assertIn(library, depends)
        # QtKeychain opens libsecret only when it first needs the Secret Service, where
        # dpkg-shlibdeps cannot see it: the control file names it.
        self.assertIn("libsecret-1-0", depends)
        self.assertIn("Tesmar DAM", self.field("Description"))

    def test_file_list(self):
        listing = run("dpkg-deb", "--contents", str(PACKAGE)).stdout.splitlines()
        files = {line.split()[-1].lstrip(".") for line in listing if not line.startswith("d")}
        self.assertEqual(files, FILES)
        modes = {line.split()[-1].lstrip("."): line.split()[0] for line in listing}
        self.assertEqual(modes[f"/usr/bin/{NAME}"], "-rwxr-xr-x")
        self.assertEqual(modes[f"/usr/share/{NAME}/config.xml"], "-rw-r--r--")
        self.assertTrue(all(" root/root " in line for line in listing))

    def test_lintian_finds_no_error_or_warning(self):
        verdict = run("lintian", "--fail-on", "error,warning", str(PACKAGE))
        self.assertEqual(verdict.returncode, 0, verdict.stdout + verdict.stderr)

    def test_the_changelog_names_the_release_version(self):
        changelog = (ROOT / "packaging" / "debian" / "changelog").read_text()
        self.assertTrue(changelog.startswith(f"{NAME} ({VERSION}) "), changelog.splitlines()[0])


class UnpackedLauncherTest(unittest.TestCase):
    """The launcher of the unpacked package starts the real program in a state folder of the
    user's own."""

    def setUp(self):
        scratch = tempfile.mkdtemp(prefix="dampanel-package-")
        self.addCleanup(shutil.rmtree, scratch)
        self.root = os.path.join(scratch, "root")
        subprocess.run(["dpkg-deb", "-x", str(PACKAGE), self.root], check=True)
        self.state_home = os.path.join(scratch, "state")
        self.folder = os.path.join(self.state_home, NAME)
        self.environ = {
            **os.environ,
            "XDG_STATE_HOME": self.state_home,
            "QT_QPA_PLATFORM": "offscreen",
            "QT_QUICK_BACKEND": "software",
            "QTWEBENGINE_DISABLE_SANDBOX": "1",
        }

    def start(self):
        program = subprocess.Popen(
            [os.path.join(self.root, "usr", "bin", NAME)],
            stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            env=self.environ,
        )
        self.addCleanup(self.end, program)
        # A host names itself first: this test, with no document.
        program.stdin.write(b"i%d,-\n" % os.getpid())
        program.stdin.flush()
        return program

    def end(self, program):
        if program.poll() is None:
            program.stdin.close()  # the end of input ends the program and its helpers
            try:
                program.wait(30)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()

    def log_text(self):
        log = pathlib.Path(self.folder, "logs", "run.log")
        return log.read_text() if log.exists() else ""

    def has_helpers(self, program):
        """The web engine's helper processes run: the program has read its configuration."""
        children = pathlib.Path(f"/proc/{program.pid}/task/{program.pid}/children")
        return children.exists() and children.read_text().strip() != ""

    def test_runs_the_program_in_the_users_state_folder(self):
        program = self.start()
        wait_until(lambda: "DAM seesion launched" in self.log_text(), "the log's first entry")
        self.assertIn("Log level INFO", self.log_text())
        # The launcher replaced itself with the program: same process, in that folder.
        self.assertEqual(
            os.readlink(f"/proc/{program.pid}/exe"),
            os.path.join(self.root, "usr", "lib", NAME, NAME),
        )
        self.assertEqual(os.readlink(f"/proc/{program.pid}/cwd"), self.folder)
        shipped = os.path.join(self.root, "usr", "share", NAME)
        with open(os.path.join(shipped, "plugin_402x.png"), "rb") as icon:
            with open(os.path.join(self.folder, "icon", "plugin_402x.png"), "rb") as copied:
                self.assertEqual(copied.read(), icon.read())
        self.end(program)

        # The user turns the log off; the next start keeps that, and logs nothing.
        config = os.path.join(self.folder, "logs", "config.xml")
        changed = "<config><log_level>NOTSET</log_level></config>\n"
        with open(config, "w") as file:
            file.write(changed)
        logged = self.log_text()
        program = self.start()
        wait_until(lambda: self.has_helpers(program), "the web engine's helpers")
        with open(config) as file:
            self.assertEqual(file.read(), changed)
        self.assertEqual(self.log_text(), logged)

    def test_a_relative_state_home_is_ignored(self):
        self.environ.update(XDG_STATE_HOME="relative", HOME=self.state_home)
        self.folder = os.path.join(self.state_home, ".local", "state", NAME)
        program = self.start()
        wait_until(lambda: "DAM seesion launched" in self.log_text(), "the log's first entry")
        self.assertEqual(os.readlink(f"/proc/{program.pid}/cwd"), self.folder)


@unittest.skipUnless(os.geteuid() == 0, "installing for real needs root (run as root, as CI does)")
class InstallAndRemoveTest(unittest.TestCase):
    def test_removal_leaves_nothing_of_ours_outside_the_users_folders(self):
        if run("dpkg-query", "-W", NAME).returncode == 0:
            self.skipTest(f"{NAME} is installed on this machine already; left alone")
        installed = dpkg("-i", str(PACKAGE))
        self.addCleanup(dpkg, "--purge", NAME)
        self.assertEqual(installed.returncode, 0, installed.stderr)
        listed = set(run("dpkg-query", "-L", NAME).stdout.split())
        self.assertTrue(FILES <= listed, FILES - listed)
        for file in FILES:
            self.assertTrue(os.path.isfile(file), file)
        self.assertEqual(shutil.which(NAME, path="/usr/bin"), f"/usr/bin/{NAME}")

        removed = dpkg("-r", NAME)
        self.assertEqual(removed.returncode, 0, removed.stderr)
        self.assertEqual([path for path in listed if os.path.isfile(path)], [])
        self.assertEqual([folder for folder in OWN_FOLDERS if os.path.exists(folder)], [])
        status = run("dpkg-query", "-W", "-f", "${db:Status-Abbrev}", NAME).stdout.strip()
        self.assertIn(status, ("", "un"))  # forgotten: no configuration files kept


if __name__ == "__main__":
    unittest.main()
