"""Everything that touches Blender: the add-on's preferences, the "Tesmar DAM" operator and its menu
entry, the handlers that report loads, saves and renders, and the timer that opens the files the
panel asks for on Blender's main thread.
"""

import os
import sys

import bpy
from bpy.app.handlers import persistent

from . import openrequests, scripttrust
from .hostsession import HostSession

OPEN_REQUEST_INTERVAL = 0.2  # seconds between looks at the queue of open requests


def repository_panel_folder():
    """dist/ of the repository when the add-on is used from its blender/ folder; the artist sets
    the folder for an installed copy."""
    addon_folder = os.path.dirname(os.path.realpath(__file__))
    if os.path.basename(os.path.dirname(addon_folder)) != "blender":
        return ""
    return os.path.join(os.path.dirname(os.path.dirname(addon_folder)), "dist")


session = HostSession(warn=lambda message: tell_artist(message))


def addon_preferences():
    return bpy.context.preferences.addons[__package__].preferences


class TesmarDamPreferences(bpy.types.AddonPreferences):
    bl_idname = __package__

    panel_folder: bpy.props.StringProperty(
        name="Panel folder",
        description="The folder that holds the tesmar-dam-panel program, its logs and icon "
        "folders; empty: the installed tesmar-dam-panel on the PATH",
        subtype="DIR_PATH",
        default=repository_panel_folder(),
    )

    def draw(self, context):
        self.layout.prop(self, "panel_folder")


class TESMAR_DAM_OT_show_panel(bpy.types.Operator):
    """Open the Tesmar DAM panel, or bring it to the front when it is open"""

    bl_idname = "tesmar_dam.show_panel"
    bl_label = "Tesmar DAM"

    def execute(self, context):
        folder = bpy.path.abspath(addon_preferences().panel_folder)
        problem = session.show_panel(
            folder, os.getpid(), bpy.data.filepath, context.preferences.view.ui_scale
        )
        if problem:
            self.report({"ERROR"}, "Tesmar DAM: " + problem)
            return {"CANCELLED"}
        if not bpy.app.timers.is_registered(follow_open_requests):
            bpy.app.timers.register(
                follow_open_requests, first_interval=OPEN_REQUEST_INTERVAL, persistent=True
            )
        return {"FINISHED"}


def menu_entry(self, context):
    self.layout.separator()
    self.layout.operator(TESMAR_DAM_OT_show_panel.bl_idname)


@persistent
def on_load_post(*_):
    session.file_loaded(bpy.data.filepath)


@persistent
def on_save_post(*_):
    session.file_saved(bpy.data.filepath)


@persistent
def on_render_init(*_):
    session.render_started(bpy.data.filepath)


HANDLERS = (
    (bpy.app.handlers.load_post, on_load_post),
    (bpy.app.handlers.save_post, on_save_post),
    (bpy.app.handlers.render_init, on_render_init),
)


def follow_open_requests():
    path = session.take_open_request()
    if path is not None:
        try:
            open_requested_file(path)
        except RuntimeError as error:
            # Blender refused (say, while it renders); later requests must still be followed, and
            # a timer that raises is dropped.
            tell_artist("%s could not be opened: %s" % (path, error))
    return OPEN_REQUEST_INTERVAL if session.panel is not None else None


def open_requested_file(path):
    problem = openrequests.open_request_problem(path)
    if problem:
        tell_artist(problem)
        return
    preferences = bpy.context.preferences
    use_scripts = scripttrust.scripts_may_run(
        path,
        preferences.filepaths.use_scripts_auto_execute,
        [(entry.path, entry.use_glob) for entry in preferences.autoexec_paths],
        sys.argv,
    )
    window = main_window()
    if window is None:
        bpy.ops.wm.open_mainfile(filepath=path, use_scripts=use_scripts)
        return
    # Invoked as from File > Open Recent: with unsaved changes Blender asks the artist first
    # (save, don't save, cancel) instead of throwing the work away.
    with bpy.context.temp_override(window=window, screen=window.screen):
        bpy.ops.wm.open_mainfile(
            "INVOKE_DEFAULT", filepath=path, display_file_selector=False, use_scripts=use_scripts
        )


def main_window():
    windows = bpy.context.window_manager.windows if bpy.context.window_manager else []
    return windows[0] if len(windows) > 0 else None


def tell_artist(message):
    print("Tesmar DAM: " + message, file=sys.stderr)
    window = main_window()
    if window is None:
        return

    def draw(menu, context):
        menu.layout.label(text=message)

    with bpy.context.temp_override(window=window, screen=window.screen):
        bpy.context.window_manager.popup_menu(draw, title="Tesmar DAM", icon="ERROR")


CLASSES = (TesmarDamPreferences, TESMAR_DAM_OT_show_panel)


def register():
    for cls in CLASSES:
        bpy.utils.register_class(cls)
    bpy.types.TOPBAR_MT_window.append(menu_entry)
    for handlers, handler in HANDLERS:
        if handler not in handlers:
            handlers.append(handler)


def unregister():
    # Closing the panel's input ends the panel with everything it started.
    session.end_panel()
    if bpy.app.timers.is_registered(follow_open_requests):
        bpy.app.timers.unregister(follow_open_requests)
    for handlers, handler in HANDLERS:
        if handler in handlers:
            handlers.remove(handler)
    bpy.types.TOPBAR_MT_window.remove(menu_entry)
    for cls in reversed(CLASSES):
        bpy.utils.unregister_class(cls)
