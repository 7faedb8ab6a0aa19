"""Pieces shared by the scene generators: shapes, the mother with her hand anchors, the camera
rig, the play scene's managers and the HUD widgets."""

import json
import os

HERE = os.path.dirname(__file__)
CONTENT = os.path.join(HERE, "..", "content")


def write_json(relative, data):
    with open(os.path.join(CONTENT, relative), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# An event-list entry: `operation` of `component` (or of the object itself) on `target`.
def call(target, component, operation, *args):
    entry = {"target": target, "operation": operation}
    if component:
        entry["component"] = component
    if args:
        entry["args"] = list(args)
    return entry


def mesh(kind, color, blended=False):
    m = {"type": "MeshRenderer", "Mesh": kind, "Material": {"Color": color}}
    if blended:
        m["Material"]["Blended"] = True
    return m


def box(name, position, size, color, rotation=(0, 0, 0), collider=True, **extra):
    obj = {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(size),
           "components": [mesh("Box", color)]}
    if collider:
        obj["components"].append({"type": "BoxCollider"})
    obj.update(extra)
    return obj


def group(name, position, children, rotation=(0, 0, 0), **extra):
    obj = {"name": name, "position": list(position), "rotation": list(rotation), "children": children}
    obj.update(extra)
    return obj


def shape(name, kind, position, size, color, rotation=(0, 0, 0), active=True):
    obj = {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(size),
           "components": [mesh(kind, color)]}
    if not active:
        obj["active"] = False
    return obj


# --- the mother, the camera rig and the play scene's managers ---

def main_camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [4, 2.5, -8],
            "components": [{"type": "Camera", "FieldOfView": 60, "NearClipPlane": 0.1,
                            "BackgroundColor": [0.62, 0.74, 0.86, 1]},
                           {"type": "CameraBrain", "DefaultBlend": {"Style": "EaseInOut", "Time": 1.0}},
                           {"type": "AudioListener"}],
            # Where the player looks, a few metres ahead of the camera.
            "children": [{"name": "Look Point", "position": [0, 0, 5]}]}


def mother(position=(4.0, 0, -3.6), yaw=0):
    # Her head turns to where the player looks while the camera is behind her.
    look = [o for model in ("Looks/Model", "Looks/Nanny") for o in (
        {"path": model, "component": "LookAtIK", "fields": {"Target": "Main Camera/Look Point"}},
        {"path": model, "component": "Nook::LookAtIKHandler", "fields": {"camera": "Main Camera"}})]
    return {"template": "Mother", "position": list(position), "rotation": [0, yaw, 0], "layer": 2, "overrides": look,
            "children": [
                {"name": "AimPoint", "position": [0, 0.95, 1.6]},
                {"name": "Hands", "position": [0.22, 1.05, 0.38], "children": [
                    {"name": "Bottle"}, {"name": "Pacifier"}, {"name": "Plane"}, {"name": "Train"}, {"name": "Bear"}]},
                {"name": "BabyHold", "position": [0, 0.75, 0.42]}, hand_holds()]}


# Her hands on what she carries: a hand state per kind of load, whose wrist targets sit by the
# load's anchor (in the mother's space); CarryHands switches them as loads come and go.
HOLD_GRIPS = {  # load: right wrist, left wrist (None: one hand)
    "Bottle": ((0.22, 1.16, 0.26), None),
    "Pacifier": ((0.22, 1.14, 0.28), None),
    "Toy": ((0.3, 1.12, 0.3), (0.12, 1.12, 0.3)),
    "Baby": ((0.17, 0.98, 0.33), (-0.17, 0.98, 0.33)),
}


def hand_holds():
    holds = []
    for load, (right, left) in HOLD_GRIPS.items():
        me = "Mother/Holds/" + load
        state = {"type": "Nook::StateIK", "RightHand": me + "/Right"}
        grips = [{"name": "Right", "position": list(right)}]
        if left:
            state["LeftHand"] = me + "/Left"
            grips.append({"name": "Left", "position": list(left)})
        holds.append({"name": load, "components": [state], "children": grips})
    return {"name": "Holds", "components": [
        {"type": "CarryHands", "bottleHold": "Mother/Holds/Bottle", "pacifierHold": "Mother/Holds/Pacifier",
         "toyHold": "Mother/Holds/Toy", "babyHold": "Mother/Holds/Baby"}], "children": holds}


def camera_rig():
    return [
        {"name": "Player Camera", "components": [
            {"type": "FreeLookCamera", "Priority": 10, "Follow": "Mother", "LookAt": "Mother/AimPoint",
             "XAxis": {"Value": 0, "MaxSpeed": 200},
             "YAxis": {"Value": 0.55, "MaxSpeed": 1.5, "InvertInput": True},
             "TopRig": {"Height": 3.0, "Radius": 1.6}, "MiddleRig": {"Height": 1.9, "Radius": 2.2},
             "BottomRig": {"Height": 0.8, "Radius": 1.8}, "ShoulderOffset": [1.0, 0, 0]}]},
        {"name": "Camera Shaker", "components": [{"type": "ImpulseSource", "Amplitude": 0.05}]},
        {"name": "CameraManager", "components": [
            {"type": "Nook::CameraManager", "CameraBrain": "Main Camera", "MainCamera": "Player Camera",
             "DefaultCameraShaker": "Camera Shaker"}]},
    ]


def game_manager():
    return {"name": "GameManager", "components": [
        {"type": "Nook::GameManager", "Player": "Mother", "PlayerMesh": "Mother/Looks", "animator": "Mother/Looks/Model",
         "PlayerLookAtTarget": "Mother/CameraTracker"}]}


def interaction(buttons="HUD", aim=None, baby=None):
    aim = aim or buttons
    manager = {"type": "PickableObjManager",
               "bottleContainer": "Mother/Hands/Bottle", "pacifierContainer": "Mother/Hands/Pacifier",
               "planeContainer": "Mother/Hands/Plane", "trainContainer": "Mother/Hands/Train",
               "bearContainer": "Mother/Hands/Bear", "babyContainer": "Mother/BabyHold",
               "pickUpBtn": buttons + "/PickUpButton", "dropBtn": buttons + "/DropButton",
               "useBtn": buttons + "/UseButton", "aimAnimation": aim + "/Crosshair",
               "objName": aim + "/ObjectName", "rayDistance": 8}
    if baby:
        manager["babyItemChecker"] = baby
    return {"name": "Interaction", "components": [manager, {"type": "ShowWhileHolding", "Target": buttons + "/DropButton"}]}


# --- HUD widgets (canvas units of a 1920x1080 reference, landscape) ---

def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "UiRect", "AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max or anchor_min),
         "AnchoredPosition": list(pos), "SizeDelta": list(size)}
    if pivot:
        r["Pivot"] = list(pivot)
    return r


STRETCH = ((0, 0), (1, 1))


def label(name, text, size=38, align="MiddleCenter", color=None, placement=STRETCH, pos=(0, 0), box_size=(0, 0)):
    t = {"type": "Text", "Text": text, "FontSize": size, "Alignment": align}
    if color:
        t["Color"] = color
    return {"name": name, "components": [rect(placement[0], placement[1], pos, box_size), t]}


def ui_button(name, text, anchor, pos, color, calls, active=True, sprite="ui_round_rect", size=(220, 110),
              font=38, kind="Button"):
    obj = {"name": name, "components": [
        rect(anchor, anchor, pos, size), {"type": "Image", "Sprite": sprite, "Color": color},
        {"type": kind, "onClick": calls} if kind == "Button" else {"type": kind, "ButtonName": calls}],
        "children": [label("Label", text, font)]}
    if not active:
        obj["active"] = False
    return obj


def controls(root):
    """The on-screen controls under `root` (the look pad, joystick, jump, pick up, drop, give and
    the context action button) and the interaction manager's aim crosshair and object name."""
    manager = lambda op: [{"target": "Interaction", "component": "PickableObjManager", "operation": op}]
    return [
        {"name": "LookPad", "components": [rect((0.4, 0), (1, 1)), {"type": "LookPad", "Sensitivity": 0.1}]},
        {"name": "Joystick", "components": [
            rect((0, 0), (0, 0), (260, 260), (320, 320)),
            {"type": "Image", "Sprite": "ui_ring", "Color": [1, 1, 1, 0.6]},
            {"type": "Joystick", "Handle": root + "/Joystick/Handle"}],
         "children": [{"name": "Handle", "components": [
             {"type": "UiRect", "SizeDelta": [140, 140]},
             {"type": "Image", "Sprite": "ui_circle", "Color": [1, 1, 1, 0.85]}]}]},
        ui_button("JumpButton", "Jump", (1, 0), (-220, 220), [0.35, 0.65, 1, 0.85], "Jump", sprite="ui_circle",
                  size=(200, 200), font=44, kind="HoldButton"),
        ui_button("PickUpButton", "Pick up", (1, 0), (-500, 230), [0.35, 0.75, 0.45, 0.95],
                  manager("PickThisObject"), active=False),
        ui_button("DropButton", "Drop", (1, 0), (-500, 100), [0.85, 0.55, 0.3, 0.95],
                  manager("DropThisObject"), active=False),
        ui_button("UseButton", "Give", (1, 0), (-500, 360), [0.9, 0.45, 0.65, 0.95],
                  manager("UseThisObject"), active=False),
        ui_button("ActionButton", "Use", (1, 0), (-760, 230), [0.35, 0.6, 0.95, 0.95], [], active=False),
    ]


def indicators():
    return [
        {"name": "Crosshair", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (0, 0), (64, 64)),
            {"type": "Image", "Sprite": "crosshair", "Color": [1, 1, 1, 0.9]},
            {"type": "Animator", "Controller": "CrosshairAnimator"}, {"type": "AimCrosshair"}]},
        {"name": "ObjectName", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (0, -70), (600, 60)),
            {"type": "Text", "Text": " ", "FontSize": 40, "Alignment": "MiddleCenter"}]},
    ]


# --- the characters' looks, shared by the levels and the character gallery ---

def figure_face(states, blink=0):
    """A face that follows the animator: `states` maps state names to "Cry", "Joy" or "Sleep"."""
    comp = {"type": "FigureFace", "States": [{"State": s, "Expression": e} for s, e in states.items()]}
    if blink:
        comp["BlinkEvery"] = blink
    return comp


BABY_FACE = figure_face({"Cry": "Cry", "Clap": "Joy", "ToyJoy": "Joy", "sleep": "Sleep"})
# Grandpa: stooped, bald with white sides, glasses, a moustache and a brown cardigan.
GRANDPA_LOOKS = {"type": "HumanoidFigure", "Preset": "Elder"}
# The nanny's second outfit, over her own looks: an orange top, jeans and a cream apron.
NANNY_APRON_OUTFIT = {"Outfit": "Trousers", "TopColor": [0.95, 0.62, 0.35, 1], "BottomColor": [0.30, 0.36, 0.55, 1],
                      "ApronColor": [0.98, 0.96, 0.92, 1]}


# --- the settings panel, shared by the main menu and the pause panel ---

SETTINGS_ROWS = (
    # (object name, title, setting, widget), left column then right column
    [("LookSensitivity", "Look speed", "LookSensitivity", "slider"),
     ("InvertY", "Invert vertical look", "InvertY", "toggle"),
     ("MusicVolume", "Music", "MusicVolume", "slider"),
     ("EffectsVolume", "Sound effects", "EffectsVolume", "slider"),
     ("SubtitleSize", "Subtitle size", "SubtitleSize", "slider"),
     ("SubtitleBackground", "Subtitle backing", "SubtitleBackground", "slider")],
    [("ControlsSize", "Controls size", "ControlsSize", "slider"),
     ("ControlsOpacity", "Controls opacity", "ControlsOpacity", "slider"),
     ("LeftHanded", "Left-handed controls", "LeftHanded", "toggle"),
     ("FrameRate", "Frame rate", "FrameRate", "toggle"),
     ("ScreenShake", "Screen shake", "ScreenShake", "toggle")],
)
SETTINGS_INK, SETTINGS_BOX = [0.16, 0.18, 0.26, 1], [0.98, 0.95, 0.97, 1]
SETTINGS_ACCENT, SETTINGS_TRACK = [0.93, 0.45, 0.62, 1], [0.78, 0.76, 0.82, 1]


def settings_canvas(press, close, after_reset):
    """The settings panel, hidden, on a canvas of its own ("SettingsCanvas/SettingsPanel")
    above every other canvas, the ads' and the level's own included: one row a setting, each
    a slider or a toggle with its value beside it, a Reset progress button that asks first, and
    Back. `press` is the click sound's call list, `close` what Back does after it hides the
    panel, `after_reset` what follows a confirmed reset, once the panel is hidden (a reload)."""
    root = "SettingsCanvas"
    path = root + "/SettingsPanel"
    box = path + "/Box"

    def widget(row, setting, kind):
        at = box + "/" + row + "/Widget"
        control = {"type": "SettingControl", "Setting": setting, "ValueText": box + "/" + row + "/Value"}
        if kind == "slider":
            # The slider's own rect is taller than its track, so a finger finds it.
            return {"name": "Widget", "components": [
                rect((0.5, 0.5), (0.5, 0.5), (80, 0), (280, 84)),
                {"type": "Slider", "FillRect": at + "/Track/Fill", "HandleRect": at + "/Handle"}, control],
                "children": [
                    {"name": "Track", "components": [
                        rect((0, 0.5), (1, 0.5), (0, 0), (0, 22)),
                        {"type": "Image", "Sprite": "ui_round_rect", "Color": SETTINGS_TRACK}],
                     "children": [{"name": "Fill", "components": [
                         rect((0, 0), (0, 1)), {"type": "Image", "Sprite": "ui_round_rect", "Color": SETTINGS_ACCENT}]}]},
                    {"name": "Handle", "components": [
                        rect((0, 0.5), (0, 0.5), (0, 0), (58, 58)),
                        {"type": "Image", "Sprite": "ui_circle", "Color": [1, 1, 1, 1]}]}]}
        return {"name": "Widget", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (20, 0), (160, 76)),
            {"type": "Image", "Sprite": "ui_round_rect", "Color": SETTINGS_TRACK},
            {"type": "Toggle", "Checkmark": at + "/On", "onClick": press}, control],
            "children": [{"name": "On", "active": False, "components": [
                rect((0, 0), (1, 1), (0, 0), (-14, -14)),
                {"type": "Image", "Sprite": "ui_round_rect", "Color": SETTINGS_ACCENT}]}]}

    def row(name, title, setting, kind, x, y):
        return {"name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), (x, y), (740, 96))], "children": [
            label("Title", title, 32, "MiddleLeft", SETTINGS_INK, ((0, 0.5), (0, 0.5)), (155, 0), (310, 90)),
            widget(name, setting, kind),
            label("Value", " ", 32, "MiddleRight", SETTINGS_INK, ((1, 0.5), (1, 0.5)), (-70, 0), (140, 90))]}

    rows = [row(*r, x, 265 - i * 105) for x, column in zip((-400, 400), SETTINGS_ROWS) for i, r in
            enumerate(column)]
    confirm = path + "/ResetConfirm"
    reset = ui_button("ResetButton", "Reset progress", (0.5, 0.5), (400, -260), [0.85, 0.3, 0.3, 1],
                      press + [call(confirm, None, "SetActive", True)], size=(420, 96), font=36)
    back = ui_button("BackButton", "Back", (0.5, 0.5), (0, -385), [0.45, 0.47, 0.55, 1],
                     press + [call(path, None, "SetActive", False)] + close, size=(300, 100), font=40)
    title = label("Title", "Settings", 64, color=SETTINGS_INK, placement=((0.5, 1), (0.5, 1)), pos=(0, -70),
                  box_size=(800, 100))
    dialog = {"name": "Box", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1640, 940)),
                                            {"type": "Image", "Color": SETTINGS_BOX}],
              "children": [title] + rows + [reset, back]}
    # A reset asks first; the question says what goes and what stays.
    question = {"name": "ResetConfirm", "active": False, "components": [
        rect(*STRETCH), {"type": "Image", "Color": [0, 0, 0, 0.6]}], "children": [
        {"name": "Box", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 480)),
                                       {"type": "Image", "Color": SETTINGS_BOX}],
         "children": [
             label("Title", "Reset all progress?", 56, color=SETTINGS_INK, placement=((0.5, 1), (0.5, 1)),
                   pos=(0, -80), box_size=(900, 90)),
             label("Text", "Levels, cash and the nanny go back to a fresh start. Your settings stay.", 34,
                   color=SETTINGS_INK, placement=((0.5, 0.5), (0.5, 0.5)), pos=(0, 20), box_size=(860, 120)),
             ui_button("Reset", "Reset", (0.5, 0.5), (-200, -150), [0.85, 0.3, 0.3, 1],
                       press + [call(path, "SettingsPanel", "ResetProgress"), call(confirm, None, "SetActive", False),
                                call(path, None, "SetActive", False)] + after_reset, size=(300, 110), font=40),
             ui_button("Cancel", "Cancel", (0.5, 0.5), (200, -150), [0.3, 0.72, 0.42, 1],
                       press + [call(confirm, None, "SetActive", False)], size=(300, 110), font=40)]}]}
    # Over a dimmed screen that keeps taps off whatever is below.
    panel = {"name": "SettingsPanel", "active": False,
             "components": [rect(*STRETCH), {"type": "Image", "Color": [0, 0, 0, 0.55]}, {"type": "SettingsPanel"}],
             "children": [dialog, question]}
    return {"name": root, "components": [
        {"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5, "SortingOrder": 30}],
        "children": [panel]}


def controls_layout(root, extra=(), named=()):
    """The layout component for the controls() under `root`: the stick, the look pad and the
    buttons swap sides for the left-handed; everything seen takes the size and opacity set.
    `extra` adds (path, swaps, resizes) triples: controls outside the group; `named` the paths
    of controls that the level's environment brings, taken in when they appear."""
    entry = lambda path, swaps=True, resizes=True, fades=True: {"Control": path, "Swaps": swaps, "Resizes": resizes,
                                                                "Fades": fades}
    entries = [entry(root + "/LookPad", resizes=False, fades=False)]
    entries += [entry(root + "/" + name) for name in
                ("Joystick", "JumpButton", "PickUpButton", "DropButton", "UseButton", "ActionButton")]
    entries += [entry(path, swaps, resizes) for path, swaps, resizes in extra]
    return {"type": "Nook::ControlsLayout", "Controls": entries, "Named": list(named)}
