"""The release version is written once, in VERSION at the top of the repository (CMake and the
Debian package read it there). The files whose own readers need the version inside them carry a
copy; every copy must equal it."""

import ast
import json
import pathlib
import tomllib
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def json_field(relative, *keys):
    def read():
        value = json.loads((ROOT / relative).read_text())
        for key in keys:
            value = value[key]
        return value

    return read


def addon_bl_info_version():
    """bl_info's version tuple, read without importing the add-on, as Blender reads it."""
    module = ast.parse((ROOT / "blender/tesmar_dam/__init__.py").read_text())
    for node in module.body:
        if isinstance(node, ast.Assign) and [t.id for t in node.targets] == ["bl_info"]:
            version = ast.literal_eval(node.value)["version"]
            return ".".join(str(part) for part in version)
    raise AssertionError("the add-on has no bl_info")


def extension_manifest_version():
    with open(ROOT / "blender/tesmar_dam/blender_manifest.toml", "rb") as file:
        return tomllib.load(file)["version"]


COPIES = {
    "package.json": json_field("package.json", "version"),
    "package-lock.json": json_field("package-lock.json", "version"),
    "package-lock.json's root package": json_field("package-lock.json", "packages", "", "version"),
    "the plugin manifest": json_field("resources/plugin/manifest.json", "version"),
    "the add-on's bl_info": addon_bl_info_version,
    "the add-on's extension manifest": extension_manifest_version,
}


class VersionCopiesTest(unittest.TestCase):
    def test_every_copy_equals_the_release_version(self):
        release = (ROOT / "VERSION").read_text().strip()
        self.assertRegex(release, r"^\d+\.\d+\.\d+$")
        for where, read in COPIES.items():
            with self.subTest(where=where):
                self.assertEqual(read(), release)

    def test_cmake_takes_the_release_version_from_its_file(self):
        release = (ROOT / "VERSION").read_text().strip()
        self.assertNotIn(release, (ROOT / "CMakeLists.txt").read_text(), "a copy in CMakeLists.txt")
        cache = ROOT / "build/native/CMakeCache.txt"
        if not cache.exists():
            self.skipTest("no CMake build yet (make dist configures one)")
        self.assertIn("CMAKE_PROJECT_VERSION:STATIC=%s\n" % release, cache.read_text())

if __name__ == "__main__":
    unittest.main()
