"""Packs the Blender add-on into the zip an artist installs: Preferences > Add-ons > Install in
Blender 3.4 and later, or Get Extensions > Install from Disk in Blender 4.2 and later.
    python3 scripts/pack-blender-addon.py dist/tesmar_dam.zip
"""

import pathlib
import sys
import zipfile

addon = pathlib.Path(__file__).resolve().parent.parent / "blender" / "tesmar_dam"
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    for file in sorted(addon.iterdir()):
        if file.is_file() and file.suffix in (".py", ".toml"):
            archive.write(file, f"{addon.name}/{file.name}")
