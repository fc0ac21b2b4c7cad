"""Tesmar DAM for Blender: starts the Tesmar DAM panel as Blender's child, keeps it told about the
open file, and opens the .blend files the artist picks in it.

Blender's own modules are imported only when the add-on is registered, so the parts that do not need
Blender can be used and tested without it.
"""

bl_info = {
    "name": "Tesmar DAM",
    "author": "Tesmar",
    "version": (2022, 2, 1),
    "blender": (3, 4, 0),
    "location": "Window > Tesmar DAM",
    "description": "Browse the Tesmar DAM, open assets and upload saved files as new versions",
    "category": "System",
}


def register():
    from . import blenderside

    blenderside.register()


def unregister():
    from . import blenderside

    blenderside.unregister()
