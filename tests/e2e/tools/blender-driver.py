# Runs inside Blender for the end-to-end tests: carries out what the test asks, as an artist would,
# and answers with Blender's state. The test appends one JSON command per line to commands.jsonl in
# the folder named by TESMAR_E2E_CONTROL; each answer is one JSON line in answers.jsonl.
import json
import os
import traceback

import addon_utils
import bpy

CONTROL = os.environ["TESMAR_E2E_CONTROL"]
ADDON = "tesmar_dam"
commands_read = 0


def state():
    addon = bpy.context.preferences.addons.get(ADDON)
    session = None
    if addon is not None:
        from tesmar_dam import blenderside

        session = blenderside.session
    return {
        "pid": os.getpid(),
        "filepath": bpy.data.filepath,
        "isDirty": bpy.data.is_dirty,
        "addonEnabled": addon is not None,
        "panelPid": session.panel.pid if session and session.panel else None,
        "panelFolder": session.panel.folder if session and session.panel else None,
        "objects": sorted(obj.name for obj in bpy.data.objects),
    }


def modify():
    """A change as an artist makes one: through an operator, which marks the file changed."""
    window = bpy.context.window_manager.windows[0]
    area = next(area for area in window.screen.areas if area.type == "VIEW_3D")
    with bpy.context.temp_override(window=window, area=area, region=area.regions[-1]):
        bpy.ops.object.empty_add(type="PLAIN_AXES")
    # Operators called from a script leave the undo history (and the file's changed mark) alone.
    bpy.ops.ed.undo_push(message="Add Empty")
    return state()


def render():
    scene = bpy.context.scene
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.render.resolution_x = scene.render.resolution_y = 32
    bpy.ops.render.render()
    return state()


def redraw():
    """Paints the whole window again, as after an expose: the test's X server keeps no copy of what
    another window covered."""
    window = bpy.context.window_manager.windows[0]
    with bpy.context.temp_override(window=window):
        bpy.ops.wm.redraw_timer(type="DRAW_WIN_SWAP", iterations=1)


def quit_blender():
    bpy.ops.wm.quit_blender()


COMMANDS = {
    "state": state,
    "showPanel": lambda: sorted(bpy.ops.tesmar_dam.show_panel()),
    "setPanelFolder": lambda folder: setattr(
        bpy.context.preferences.addons[ADDON].preferences, "panel_folder", folder
    ),
    "modify": modify,
    "save": lambda: sorted(bpy.ops.wm.save_mainfile()),
    "render": render,
    "redraw": redraw,
    "setResolutionScale": lambda scale: setattr(
        bpy.context.preferences.view, "ui_scale", scale
    ),
    # Preferences > Add-ons > Install, with the zip the artist picked.
    "installAddon": lambda zip_file: sorted(bpy.ops.preferences.addon_install(filepath=zip_file)),
    "enableAddon": lambda: addon_utils.enable(ADDON, default_set=True) is not None,
    "disableAddon": lambda: addon_utils.disable(ADDON, default_set=True) and None,
    "quit": quit_blender,
}


def answer(record):
    with open(os.path.join(CONTROL, "answers.jsonl"), "a") as file:
        file.write(json.dumps(record) + "\n")


def follow_commands():
    global commands_read
    path = os.path.join(CONTROL, "commands.jsonl")
    if os.path.exists(path):
        with open(path) as file:
            lines = file.read().split("\n")[:-1]
        for line in lines[commands_read:]:
            commands_read += 1
            command = json.loads(line)
            try:
                value = COMMANDS[command["do"]](*command.get("args", []))
                answer({"id": command["id"], "value": value})
            except Exception:
                answer({"id": command["id"], "error": traceback.format_exc()})
    return 0.1


bpy.app.timers.register(follow_commands, first_interval=0.1, persistent=True)
answer({"id": "ready", "value": state()})
