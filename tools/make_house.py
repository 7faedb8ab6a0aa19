#!/usr/bin/env python3
"""Writes the House: content/scenes/House.json and the templates it places (Baby, Bottle,
Pacifier, Plane, Train, Bear).

The House is an environment: the play scene ("Gameplay") brings the mother, the camera, the
HUD and the managers, and loads the House beside it.

Four rooms around a cross of walls with doors: kitchen (x 0..8, z -6..0) with the milk
station, living room (x -8..0, z -6..0) with the baby's chair, nursery (x -8..0, z 0..6) with
the crib, bathroom (x 0..8, z 0..6) with the wash station.

The levels are the activities under "Activities", one table row per level index 0..9; the
activity manager shows the one "Activity" names. Each level starts the mother on its own
marker, puts up its caption and task, asks the baby for something and, where it has one,
starts its countdown on the environment's own timer panel."""
import json
import os

import furnish
from scenelib import BABY_FACE, GRANDPA_LOOKS, box, call, figure_face, group, shape

HERE = os.path.dirname(__file__)
CONTENT = os.path.join(HERE, "..", "content")


# Dark smudges on a washable item, shown until it is washed (ItemLook).
def dirt(name, spots):
    return {"name": "Dirt", "children": [
        shape(name + " Smudge %d" % i, "Sphere", p, (0.025, 0.02, 0.025), [0.42, 0.34, 0.22, 1])
        for i, p in enumerate(spots)]}


def item(name, item_id, shapes, collider_size, washable=False, fillable=False, toy=False, extra_children=(),
         look=None):
    components = [
        {"type": "Rigidbody", "Mass": 0.3},
        {"type": "BoxCollider", "Center": [0, collider_size[1] / 2, 0], "Size": list(collider_size)},
        {"type": "Items", "id": item_id, "washable": washable, "canBeFilled": fillable, "isToy": toy},
    ]
    if look:
        components.append(dict({"type": "ItemLook"}, **look))
    return {"name": name, "tag": "Pickable", "components": components,
            "children": list(shapes) + list(extra_children)}


def templates():
    out = {}
    # The bottle starts empty and unwashed: the milk shows once it is filled, the smudges
    # go once it is washed (with a sparkle as it leaves the water, and its clear colour back).
    looks = furnish.bottle()
    out["Bottle"] = item("Bottle", "bottle", [looks["Body"], looks["Marks"], looks["Milk"]], (0.22, 0.3, 0.22),
                         washable=True, fillable=True, extra_children=[
        looks["Cap"], dirt("Bottle", [(0.036, 0.12, -0.012), (-0.03, 0.06, 0.024), (0.01, 0.15, 0.037)]),
        furnish.sparkle(0.12)],
        look={"FullLook": "Bottle/Milk", "DirtyLook": "Bottle/Dirt", "Tinted": ["Bottle/Body"],
              "DirtyTint": [0.85, 0.78, 0.62, 1], "Sparkle": "Bottle/Sparkle", "SparkleDelay": 4.6})
    out["Pacifier"] = item("Pacifier", "pacifier", furnish.pacifier(), (0.22, 0.15, 0.22), washable=True,
                           extra_children=[dirt("Pacifier", furnish.PACIFIER_DIRT), furnish.sparkle(0.08)],
                           look={"DirtyLook": "Pacifier/Dirt", "Tinted": ["Pacifier/Shield", "Pacifier/Teat"],
                                 "DirtyTint": [0.8, 0.74, 0.6, 1], "Sparkle": "Pacifier/Sparkle",
                                 "SparkleDelay": 4.6})
    out["Plane"] = item("Plane", "plane", furnish.plane(), (0.38, 0.16, 0.3), toy=True)
    out["Train"] = item("Train", "train", furnish.train(), (0.22, 0.18, 0.3), toy=True)
    out["Bear"] = item("Bear", "bear", furnish.bear(), (0.24, 0.36, 0.22), toy=True)
    anchor = lambda n, p: {"name": n, "position": list(p)}
    out["Baby"] = {
        "name": "Baby", "tag": "UseObject",
        "components": [
            {"type": "Rigidbody", "IsKinematic": True, "UseGravity": False},
            {"type": "BoxCollider", "Center": [0, 0.32, 0], "Size": [0.45, 0.64, 0.45]},
            {"type": "Items", "id": "baby", "baby": True},
            {"type": "AudioSource", "PlayOnAwake": False, "SpatialBlend": 0.5},
            {"type": "ItemChecker", "requiredItemSprite": "Baby/Cloud/Request", "thinkingCloud": "Baby/Cloud",
             "bottleContainer": "Baby/Anchors/Bottle", "pacifierContainer": "Baby/Anchors/Pacifier",
             "planeToyContainer": "Baby/Anchors/Plane", "trainToyContainer": "Baby/Anchors/Train",
             "bearToyContainer": "Baby/Anchors/Bear",
             "bottleSprite": "bottle", "pacifierSprite": "pacifier", "planeToySprite": "plane",
             "trainToySprite": "train", "bearToySprite": "bear", "sleepSprite": "sleep",
             "happySound": "laugh", "crySound": "cry", "cooSound1": "coo", "cooSound2": "coo"},
            {"type": "Nook::HumanoidBehavior", "CharacterName": "Baby"},
            {"type": "Nook::ActionTrigger", "Behavior": "Baby"},
            {"type": "PlayRandomSound", "audiosos": "Baby", "babySounds": ["coo", "laugh"]},
        ],
        "children": [
            {"name": "Model", "components": [
                {"type": "Animator", "Controller": "BabyAnimator"},
                {"type": "HumanoidFigure", "Preset": "Child"},
                {"type": "FigureRenderer"}, BABY_FACE]},
            {"name": "Anchors", "children": [
                # The bottle and the pacifier at the mouth of the sitting baby.
                anchor("Bottle", (0.05, 0.35, 0.15)), anchor("Pacifier", (0, 0.37, 0.1)),
                anchor("Plane", (0.14, 0.35, 0.16)), anchor("Train", (-0.14, 0.3, 0.16)),
                anchor("Bear", (0, 0.3, 0.18))]},
            {"name": "Cloud", "position": [0.35, 1.05, 0], "active": False, "components": [
                {"type": "SpriteRenderer", "Sprite": "cloud", "Size": [0.55, 0.45], "Billboard": True, "SortingOrder": 0,
                 "MaxScreenHeight": CLOUD_SCREEN_HEIGHT}],
             "children": [{"name": "Request", "position": [0, 0.03, -0.01], "components": [
                 {"type": "SpriteRenderer", "Sprite": "bottle", "Size": [0.26, 0.26], "Billboard": True, "SortingOrder": 1,
                  "MaxScreenHeight": CLOUD_SCREEN_HEIGHT * 0.26 / 0.45}]}]},
        ],
    }
    return out


IGNORE_RAYCAST = 2
# The baby's thought cloud covers at most this much of the screen's height, however close the camera.
CLOUD_SCREEN_HEIGHT = 0.3


# A station is one object: its volume (where the mother is offered the Use button), the volume's
# reactions and the station itself, so that the interaction manager finds the volume's
# reactions on the station object it opens and closes. The volume only senses the mother, so it
# sits on the ignore-ray-cast layer and the aim passes through it. A wash closes the wash
# station (its washTrigger is the station itself) until the next washable item is picked up.
def station(name, position, yaw, is_wash, trigger_offset, target, final):
    fx = "Water" if is_wash else "Milk"
    color = [0.6, 0.8, 1.0, 0.9] if is_wash else [1, 1, 1, 0.95]
    use = {"type": "UseItem", "washTrigger": name, "milkTrigger": name,
           "runningWaterFx": name + "/" + fx, "target": name + "/Target", "finalPos": name + "/Final",
           "lerpDuration": 1.0, "washStation": is_wash, "milkStation": not is_wash}
    if not is_wash:
        use["bottleCap"] = "Bottle/Cap"
    return {
        "name": name, "position": list(position), "rotation": [0, yaw, 0], "active": False,
        "layer": IGNORE_RAYCAST,
        "components": [
            {"type": "BoxCollider", "IsTrigger": True, "Center": list(trigger_offset), "Size": [2.2, 2, 2.2]},
            {"type": "Nook::TriggerEvents", "TriggerTags": ["Player"],
             # At a station the first-run tutorial's hands have done their work.
             "OnTriggerEnterEvent": [{"target": name, "component": "Nook::ButtonEventsAssign",
                                      "operation": "AssignEvents"}] + show_only(),
             "OnTriggerExitEvent": [{"target": name, "component": "Nook::ButtonEventsAssign",
                                     "operation": "CancelEvents"}]},
            use,
            # The action button is the play scene's, lent by the HUD manager when she walks in.
            {"type": "Nook::ButtonEventsAssign", "OnButtonClick": [
                {"target": name, "component": "UseItem", "operation": "Wash"}]}],
        "children": [
            {"name": "Target", "position": list(target)},
            {"name": "Final", "position": list(final)},
            {"name": fx, "position": [target[0], target[1] + 0.35, target[2]], "rotation": [90, 0, 0], "active": False,
             "components": [{"type": "ParticleSystem", "RateOverTime": 60, "StartLifetime": 0.6, "StartSpeed": 0.6,
                             "StartSize": 0.03, "StartColor": color, "EndColor": color[:3] + [0.0],
                             "GravityModifier": 1.0, "ConeAngle": 6, "ConeRadius": 0.02, "PlayOnAwake": False}]},
        ],
    }


# Event-list entries.


def facade(operation, *args):
    return call("Environment", "Nook::InstanceManager", operation, *args)


def request(item_id):
    return [call("Baby", "ItemChecker", "AssignTask", item_id), call("Baby", "ItemChecker", "ShowBabyCloud", True)]


def set_active(path, value):
    return call(path, None, "SetActive", value)


# The countdown panel of the environment: the activities' timers write into its label and show
# and hide it (the label's parent) with themselves.
def countdown_canvas():
    return {"name": "Countdown", "components": [
        {"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5, "SortingOrder": 1}],
        "children": [{"name": "TimerPanel", "active": False, "components": [
            {"type": "UiRect", "AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1], "AnchoredPosition": [0, -70],
             "SizeDelta": [260, 100]},
            {"type": "Image", "Sprite": "ui_round_rect", "Color": [0.1, 0.12, 0.2, 0.75]}],
            "children": [{"name": "Time", "active": False, "components": [
                {"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
                {"type": "Text", "Text": "00:00", "FontSize": 60, "Alignment": "MiddleCenter"}]}]}]}


TIME_TEXT = "Countdown/TimerPanel/Time"


# The environment's guide canvases, laid out like the HUD (1920x1080, half width, half height):
# the markers over what a level asks for, under the HUD's panels, and the first-run tutorial's
# pointing hands, over the HUD's controls they point at. Nothing on them catches the pointer.
def guide_image(name, sprite, anchor, pos, size, pivot, color, comps=()):
    return {"name": name, "active": False, "components": [
        {"type": "UiRect", "AnchorMin": list(anchor), "AnchorMax": list(anchor), "AnchoredPosition": list(pos),
         "SizeDelta": list(size), "Pivot": list(pivot)},
        {"type": "Image", "Sprite": sprite, "Color": color, "RaycastTarget": False}] + list(comps)}


HAND = [0.96, 0.72, 0.52, 1]
GUIDE, HANDS = "Guide/", "Tutorial/"
MARKED = ["Plane", "Train", "Bear", "Bottle", "Pacifier"]


def sweep(frm, to, seconds=0.9):
    return {"Type": "Move", "From": list(frm) + [0], "To": list(to) + [0], "Duration": seconds, "Ease": "InOutQuad",
            "Loops": -1, "LoopType": "Yoyo"}


def guide_canvas(name, order, children):
    return {"name": name, "components": [
        {"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5, "SortingOrder": order},
        {"type": "CanvasGroup", "BlocksRaycasts": False}], "children": children}


def guide_canvases():
    # The first hand comes in once the screen has cleared from black.
    appear = {"Type": "Fade", "From": [0, 0, 0], "To": [HAND[3], 0, 0], "Delay": 1.8, "Duration": 0.4}

    def hand(name, anchor, pos, presets=(), **tutorial):
        comps = [{"type": "Tween", "Presets": list(presets)}] if presets else []
        return guide_image(name, "ui_hand", anchor, pos, (120, 150), (0.5, 1), HAND,
                           comps + [dict({"type": "Tutorial_"}, **tutorial)])

    hands = [
        # Pushes the joystick up and back: walk.
        hand("Hand Joystick", (0, 0), (260, 250), [sweep((260, 230), (260, 330)), appear]),
        # Drags across the right half: look around.
        hand("Hand Look", (0, 0), (1350, 520), [sweep((1250, 520), (1650, 520), 1.2)]),
        # Points at the bottle in the room, and at the button that picks it up.
        hand("Hand Bottle", (0, 0), (0, 0), singleTarget="Bottle", offset_t1=[0, -0.04, 0]),
        hand("Hand Button", (1, 0), (-500, 172)),
    ]
    markers = [guide_image("Marker " + toy, "ui_arrow", (0, 0), (0, 0), (56, 56), (0.5, 0), [1, 0.82, 0.2, 0.95],
                           [{"type": "WorldToScreen", "ObjectToFollow": toy}]) for toy in MARKED]
    return [guide_canvas("Guide", 2, markers), guide_canvas("Tutorial", 11, hands)]


def show_only(*shown, among=("Hand Joystick", "Hand Look", "Hand Bottle", "Hand Button")):
    return [set_active(HANDS + name, name in shown) for name in among]


# Level 1's first-run tutorial: each step once per player, under its own settings key.
def tutorial_step(name, pref, hint, *hands):
    return {"name": name, "components": [{"type": "TutorialPrefCheck", "Pref": pref, "IfFirstTime": [
        facade("ChangeHint", hint)] + show_only(*hands)}]}


def tutorial_volume(name, z, step):
    """A strip across her way from the start to the kitchen table that runs `step`. It only
    senses the mother and sits on the ignore-ray-cast layer, so the aim passes through it."""
    return {"name": name, "position": [4.0, 1.0, z], "layer": IGNORE_RAYCAST, "components": [
        {"type": "BoxCollider", "IsTrigger": True, "Size": [3.0, 2.0, 0.3]},
        {"type": "Nook::TriggerEvents", "TriggerTags": ["Player"], "OnTriggerEnterEvent": show_only() + [
            call("Activities/Level1/" + step, "TutorialPrefCheck", "Check")]}]}


def level1_tutorial():
    return [
        tutorial_step("Tutorial Move", "TutorialMove", "Push the joystick at the bottom left to walk", "Hand Joystick"),
        tutorial_step("Tutorial Look", "TutorialLook", "Drag on the right of the screen to look around", "Hand Look"),
        tutorial_step("Tutorial Pick Up", "TutorialPickUp", "Aim the crosshair at the bottle and tap Pick up",
                      "Hand Bottle", "Hand Button"),
        tutorial_volume("Look Strip", -3.95, "Tutorial Look"),
        tutorial_volume("Pick Up Strip", -3.6, "Tutorial Pick Up"),
    ]


def activity(number, start, yaw, required, on_init, per_task=(), countdown=None, cash=100, delay=0.0,
             children=(), on_complete=(), on_failed=()):
    """Level `number` (1-based) as an activity under "Activities". A countdown fails the level
    when it runs out; completing or failing stops it."""
    name = "Level%d" % number
    path = "Activities/" + name
    me = lambda operation, *args: call(path, "Nook::Activity", operation, *args)
    kids = [{"name": "Start", "position": list(start), "rotation": [0, yaw, 0]},
            {"name": "Tasks", "components": [{"type": "TaskManager", "TaskRequired": required,
                                               "OnCompleteEvent": list(per_task),
                                               "OnAllTaskcomplete": [me("ActivityComplete", 1.0)]}]}]
    stop = []
    if countdown is not None:
        timer = path + "/Timer"
        kids.append({"name": "Timer", "components": [{"type": "Timer", "TotalTime": countdown, "timeText": TIME_TEXT,
                                                       "OnTimerEndEvents": [facade("ChangeHint", "Time is up!"),
                                                                            me("ActivityFailed")]}]})
        on_init = list(on_init) + [call(timer, "Timer", "StartTimer", True)]
        stop = [call(timer, "Timer", "StartTimer", False)]
        kids[1]["components"][0]["OnAllTaskcomplete"].insert(0, stop[0])
    kids += list(children)
    return {"name": name, "components": [{
        "type": "Nook::Activity", "PlayerInitPosition": path + "/Start", "Cash": cash, "OnInitDelayTimer": delay,
        "TaskManager": path + "/Tasks",
        "OnInit": [facade("ChangeLevel", "Level %d" % number)] + list(on_init),
        # The reward on the mission-complete panel goes into the wallet.
        "OnComplete": stop + [call("Baby", "ItemChecker", "ShowBabyCloud", False),
                              call("Wallet", "SaveManager", "AddCash", cash)] + list(on_complete),
        "OnFailed": stop + list(on_failed)}],
        "children": kids}


# The arrow over the toy the baby asks for now (level 3), and none over the others.
def marked(toy):
    return [set_active(GUIDE + "Marker " + t, t == toy) for t in MARKED]


# Level 7, "Diaper duty": the baby on the changing table in the nursery, Grandpa a few metres
# in front of it. The mother walks up to the table (the "Diaper" button lights up within a
# metre of its side) and taps it; the camera swings behind the baby, and while the diaper is
# off the baby sprays at Grandpa on the player's "Pee" (or Space). The aim point glides
# between five positions, two of them in the line of fire. 100 damage knocks Grandpa over
# (he goes limp a moment later) and wins; running dry fails.
SPRAY_LAYER = 9


def diaper_duty():
    path = "Activities/Level7"
    at = lambda name: path + "/" + name
    ui_rect = lambda anchor, pos, size: {"type": "UiRect", "AnchorMin": list(anchor), "AnchorMax": list(anchor),
                                         "AnchoredPosition": list(pos), "SizeDelta": list(size)}
    stretch = {"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}
    text = lambda name, words, size, pos, box: {"name": name, "components": [
        ui_rect((0.5, 0.5), pos, box), {"type": "Text", "Text": words, "FontSize": size, "Alignment": "MiddleLeft"}]}

    def gauge(name, y, color, value):
        return {"name": name, "components": [ui_rect((0.5, 0.5), (60, y), (420, 34)),
                                             {"type": "Image", "Sprite": "ui_round_rect", "Color": [1, 1, 1, 0.25]},
                                             {"type": "Slider", "Value": value, "FillRect": at("SprayHud/Gauges/%s/Fill" % name)}],
                "children": [{"name": "Fill", "components": [
                    stretch, {"type": "Image", "Sprite": "ui_round_rect", "Color": color}]}]}

    table = group("ChangingTable", (-0.6, 0, 0.9), [
        box("Legs", (0, 0.4, 0), (0.6, 0.8, 0.9), [0.95, 0.88, 0.78, 1]),
        box("Pad", (0, 0.85, 0), (0.7, 0.1, 1.0), [0.55, 0.8, 0.9, 1]),
        {"name": "BabyAnchor", "position": [0, 0.9, 0], "rotation": [0, -90, 0]},
        # Where the mother stands to change the baby, at the height of her hips.
        {"name": "Side", "position": [0, 0.9, 1.15]}])
    figure = lambda name, controller, extra=(), active=True: dict(
        {"name": name, "components": [{"type": "Animator", "Controller": controller}, GRANDPA_LOOKS,
                                      {"type": "FigureRenderer"},
                                      figure_face({"Hit": "Cry", "Down": "Sleep"}, blink=3.5)] + list(extra)},
        **({} if active else {"active": False}))
    # A stand-in Grandpa: his box is the target of the line test; he shows "Hit" and "Dodge",
    # and once beaten a second, knocked-out figure takes his place and goes limp.
    grandpa = {"name": "Grandpa", "position": [-3.5, 0, 0.9], "rotation": [0, 90, 0], "layer": SPRAY_LAYER,
               "components": [{"type": "BoxCollider", "Center": [0, 0.85, 0], "Size": [0.6, 1.7, 0.45]}],
               "children": [figure("Model", "SprayTargetAnimator"),
                            figure("KnockedOut", "KnockedOutAnimator", [{"type": "RagDoll"}], active=False)]}
    aims = [(-2.1, 1.1, 0.1), (-2.1, 1.05, 0.9), (-2.1, 1.2, 1.75), (-2.1, 1.3, 1.0), (-2.1, 1.7, 0.5)]
    aim_points = {"name": "AimPoints", "children": [
        {"name": "Aim%d" % i, "position": list(p)} for i, p in enumerate(aims)]}
    stream = {"name": "Stream", "position": [-0.75, 1.2, 0.9], "rotation": [0, -90, 0], "components": [
        {"type": "ParticleSystem", "PlayOnAwake": False, "RateOverTime": 140, "StartLifetime": 0.7,
         "StartSpeed": 4.5, "StartSize": 0.035, "StartColor": [1, 0.92, 0.35, 0.9], "EndColor": [1, 1, 1, 0.3],
         "GravityModifier": 0.25, "ConeAngle": 2, "SimulationSpace": "World"}]}
    impact = {"name": "Impact", "position": [-3.3, 1.0, 0.9], "rotation": [-90, 0, 0], "components": [
        {"type": "ParticleSystem", "PlayOnAwake": False, "RateOverTime": 90, "StartLifetime": 0.4,
         "StartSpeed": 1.6, "StartSize": 0.045, "StartColor": [1, 0.95, 0.5, 0.9], "EndColor": [1, 1, 1, 0],
         "GravityModifier": 1.0, "ConeAngle": 55, "SimulationSpace": "World"}]}
    on_won = [facade("ShowSprayButton", False), set_active(at("SprayHud/Gauges"), False),
              set_active(at("Grandpa/Model"), False), set_active(at("Grandpa/KnockedOut"), True),
              facade("ChangeHint", "Bullseye! Grandpa is soaked"), call(at("Tasks"), "TaskManager", "CheckProgress")]
    on_lost = [facade("ShowSprayButton", False), set_active(at("SprayHud/Gauges"), False),
               facade("ChangeHint", "Out of pee! Grandpa got away"), call(path, "Nook::Activity", "ActivityFailed")]
    spray = {"name": "Spray", "active": False, "position": list(aims[0]), "components": [
        {"type": "GunMechanics", "AttackAmount": 0.4, "Impact": at("Impact"), "PeeParticle": at("Stream"),
         "AttackGuage": at("SprayHud/Gauges/Amount"), "CrossHair": at("SprayHud/Gauges/Crosshair"),
         "AimPoints": at("AimPoints"), "onTarget": [1, 0.25, 0.2, 1], "offTarget": [1, 1, 1, 0.9],
         "Target": at("Grandpa/Model"), "layerMask": 1 << SPRAY_LAYER,
         "EnemyDamageGuage": at("SprayHud/Gauges/Damage"), "OnCompleteEvents": on_won, "OnFailedEvents": on_lost,
         "_audioSource": at("SprayAudio"), "BabyAudioSource": "Baby",
         "HitSfx": ["splash"], "DodgeSfx": ["whoosh"], "BabySfx": ["laugh", "coo"]},
        {"type": "PeeGun", "PeeParticle": at("Stream"), "Aim": at("Spray"), "AimPoint": at("Spray")},
        {"type": "SpriteRenderer", "Sprite": "crosshair", "Size": [0.22, 0.22], "Billboard": True,
         "Color": [1, 1, 1, 0.85]}]}
    # Behind the baby's shoulder, looking past it at Grandpa.
    camera = {"name": "SprayCamera", "position": [-0.9, 1.9, 3.3], "active": False, "components": [
        {"type": "VirtualCamera", "Priority": 0, "LookAt": at("CameraLook"), "FieldOfView": 55}]}
    focus = {"name": "SprayFocus", "components": [
        {"type": "Nook::CameraFocus", "VirtualCameraFocus": at("SprayCamera"), "EndManually": True,
         "FocusTimer": 1.0, "BlendModeStart": {"Style": "EaseInOut", "Time": 1.0}}]}
    start_spraying = [set_active(at("SprayHud/DiaperButton"), False), set_active(at("SprayHud/Gauges"), True),
                      set_active(at("Spray"), True), call(at("SprayFocus"), "Nook::CameraFocus", "Focus"),
                      facade("ShowSprayButton", True),
                      facade("ChangeTask", "The diaper is off and Grandpa is watching! Hold Pee (or Space) while "
                                           "the crosshair is red"),
                      facade("ChangeHint", "Red crosshair: spray! White: wait, or you run dry")]
    # Follows the mother, so the Diaper button knows how far she is from the table.
    tracker = {"name": "MotherTracker", "components": [
        {"type": "Nook::TransformPositionLerp", "IsPlayer": True, "BoneToFollow": "Hips"},
        {"type": "BombTrigger", "Bomb": at("ChangingTable/Side"), "Range": 1.0, "CanBlastImage": "ui_circle",
         "CannotBlastImage": "ui_ring", "BlastButton": at("SprayHud/DiaperButton"),
         "InRangeEvents": start_spraying,
         "OutRangeEvents": [facade("ChangeError", "Get closer to the changing table")]}]}
    # Above the play scene's HUD (10), whose look pad would otherwise catch the Diaper taps;
    # both of its parts are gone by the time a level-end panel shows.
    hud = {"name": "SprayHud", "components": [
        {"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5, "SortingOrder": 11}],
        "children": [
            {"name": "DiaperButton", "components": [
                ui_rect((1, 0), (-560, 240), (230, 230)),
                {"type": "Image", "Sprite": "ui_ring", "Color": [0.95, 0.75, 0.35, 0.95]},
                {"type": "Button", "onClick": [call(at("MotherTracker"), "BombTrigger", "Blast")]},
                {"type": "Animator", "Controller": "ButtonAnimator"}],
             "children": [{"name": "Label", "components": [
                 stretch, {"type": "Text", "Text": "Diaper", "FontSize": 40, "Alignment": "MiddleCenter"}]}]},
            {"name": "Gauges", "active": False, "components": [
                ui_rect((0.5, 0), (0, 130), (620, 150)),
                {"type": "Image", "Sprite": "ui_round_rect", "Color": [0.1, 0.12, 0.2, 0.7]},
                {"type": "CanvasGroup", "Interactable": False, "BlocksRaycasts": False}],
             "children": [
                 text("PeeLabel", "Pee", 30, (-210, 30), (160, 40)), gauge("Amount", 30, [1, 0.85, 0.3, 1], 1),
                 text("GrandpaLabel", "Grandpa", 30, (-210, -30), (160, 40)),
                 gauge("Damage", -30, [0.9, 0.3, 0.3, 1], 0),
                 {"name": "Crosshair", "components": [
                     ui_rect((0, 0.5), (-50, 0), (80, 80)),
                     {"type": "Image", "Sprite": "crosshair", "Color": [1, 1, 1, 0.9]}]}]}]}
    return activity(7, (-2.5, 0, 4.0), 135, 1, [
        call("Baby", "Nook::Align", "AlignTransform", {"object": at("ChangingTable/BabyAnchor"), "component": "Transform"}),
        call("Baby", "ItemChecker", "ShowBabyCloud", False),
        call(at("MotherTracker"), "Nook::TransformPositionLerp", "StartLerp", True),
        facade("ChangeTask", "Diaper time! Walk up to the changing table in the nursery and tap Diaper"),
        facade("ChangeHint", "The Diaper button lights up when you are close enough")],
        cash=200, children=[table, grandpa, aim_points, stream, impact, spray, camera,
                            {"name": "CameraLook", "position": [-2.2, 0.9, 0.9]}, focus, tracker, hud,
                            {"name": "SprayAudio", "components": [{"type": "AudioSource", "PlayOnAwake": False}]}])


# Level 10, "Good night": the day's last round, all chained on one task manager. A full bottle,
# then the teddy bear from the sofa, then the baby carried to the crib. Once it sleeps, the
# ending plays (skippable like the intro); its end wins the level, and with it the campaign,
# so the panel offers a random level where "Next" was.
ENDING_LENGTH = 12.0


def good_night():
    path = "Activities/Level10"
    at = lambda name: path + "/" + name
    ending = at("Ending")
    # The bear is asked for after the bottle, sleep after the bear: the same per-task list runs
    # twice, so the second ask waits behind a gate, as in level 3.
    # "Show the way" leads on with the tasks: from the bottle to the bear, then to the crib.
    want = lambda item_id, text, hint, way_from, way_to, extra=(): {
        "type": "EventTriggers", "OnEnableEvent": request(item_id) + [
            facade("ChangeTask", text), facade("ChangeHint", hint), set_active(at(way_from), False),
            set_active(at(way_to), True)], "OnStartEvent": list(extra)}
    way = lambda name, position: {"name": name, "active": False, "position": list(position),
                                  "components": [{"type": "PathTarget"}]}
    steps = [
        {"name": "Want Bear", "active": False, "components": [want(
            "bear", "A little play before bed: bring the baby its teddy bear from the living-room sofa",
            "Yum! Now the teddy bear", "PathTarget", "Way Bear",
            [set_active(at("Gate"), False), set_active(at("Gate/Want Sleep"), True)])]},
        {"name": "Gate", "active": False, "children": [
            {"name": "Want Sleep", "active": False, "components": [want(
                "sleep", "The baby is yawning: pick it up and put it to bed in the nursery crib",
                "Time for bed", "Way Bear", "Way Crib")]}]},
        way("Way Bear", (-5.6, 0, -2.2)),  # the bear on the sofa
        way("Way Crib", (-5.5, 0, 1.6)),  # beside the crib
    ]
    ways_off = [set_active(at("Way Bear"), False), set_active(at("Way Crib"), False)]

    def clip(start, end, **fields):
        return dict({"Start": start, "Duration": round(end - start, 3)}, **fields)

    line = lambda start, end, text: clip(start, end, EaseIn=0.3, EaseOut=0.3, text=text, fontSize=40,
                                         color=[1, 1, 1, 1])
    # The sleeping baby close up; the mother leaving on tiptoe to the door, where she looks back;
    # then the nursery from its far corner.
    door = [-4.0, 0, 0.7]
    timeline = {"type": "TimelineAsset", "Duration": ENDING_LENGTH, "Tracks": [
        {"Name": "Events", "Type": "Activation", "Settings": {"PostPlayback": "Inactive"},
         "Clips": [clip(0, ENDING_LENGTH)]},
        {"Name": "Camera", "Type": "CameraShot", "Clips": [
            clip(0, 4.0, Camera="Cameras/Crib"), clip(4.0, 8.5, Camera="Cameras/Leaving"),
            clip(8.5, ENDING_LENGTH, Camera="Cameras/Nursery")]},
        {"Name": "Actor", "Type": "Activation", "Settings": {"PostPlayback": "Inactive"},
         "Clips": [clip(0, ENDING_LENGTH)]},
        {"Name": "Actor Path", "Type": "Move", "Clips": [
            clip(5.0, 8.0, From=[-4.6, 0, 2.5], To=door, Yaw=160),
            clip(8.0, ENDING_LENGTH, From=door, To=door, Yaw=-40)]},
        {"Name": "Actor Pose", "Type": "Animation", "Clips": [
            clip(0, 5.3, EaseOut=0.3, Clip="Mother_Idle"), clip(5.0, 8.3, EaseIn=0.3, EaseOut=0.3, Clip="Mother_Walk"),
            clip(8.0, ENDING_LENGTH, EaseIn=0.3, Clip="Mother_Idle")]},
        {"Name": "Baby Voice", "Type": "Signal", "Clips": [
            {"Start": 1.2, "Component": "AudioSource", "Operation": "PlayOneShot", "Args": ["coo", 0.6]}]},
        {"Name": "Subtitles", "Type": "Subtitle", "Clips": [
            line(0.4, 3.8, "Shh... sleep tight, little one."),
            line(4.3, 8.2, "Fed, played with and tucked in. What a day we had!"),
            line(8.7, 11.8, "Good night, sweetheart. Sweet dreams.")]},
    ]}
    os.makedirs(os.path.join(CONTENT, "assets", "timelines"), exist_ok=True)
    with open(os.path.join(CONTENT, "assets", "timelines", "EndingCutscene.json"), "w") as f:
        json.dump(timeline, f, indent=1)
        f.write("\n")
    shot = lambda name, position, look_at, fov=50: {"name": name, "position": list(position), "components": [
        {"type": "VirtualCamera", "Priority": 0, "FieldOfView": fov, "LookAt": look_at}]}
    model = ending + "/Actor/Model"
    # The cutscene's own mother by the crib, as the player's is hidden while it plays.
    mother = {"name": "Actor", "position": [-4.6, 0, 2.5], "rotation": [0, -90, 0], "components": [
        {"type": "TimelineHandler", "m_Character": model}], "children": [
        {"name": "Model", "active": False, "components": [{"type": "Animator", "Controller": "MotherAnimator"},
                                         {"type": "HumanoidFigure", "Preset": "Adult"}, {"type": "FigureRenderer"},
                                         {"type": "FootGroundingIK"}]}]}
    cutscene = {"name": "Ending", "components": [
        {"type": "PlayableDirector", "Timeline": "EndingCutscene", "Bindings": [
            {"Track": "Events", "Object": ending + "/Events"}, {"Track": "Actor", "Object": model},
            {"Track": "Actor Path", "Object": model}, {"Track": "Actor Pose", "Object": model},
            {"Track": "Baby Voice", "Object": "Baby"}]},
        {"type": "Nook::TimelineController", "SetPlayer": True, "playableDirector": ending}],
        "children": [
            {"name": "Events", "active": False, "components": [{
                "type": "Nook::TimelineEvents", "SkipAble": True, "Cameras": ending + "/Cameras",
                "OtherCharacters": [ending + "/Actor"],
                "OnTimelineStart": [call("Baby", "ItemChecker", "ShowBabyCloud", False)],
                "OnTimelineEnd": [call(path, "Nook::Activity", "ActivityComplete")]}]},
            {"name": "Cameras", "active": False, "children": [
                shot("Crib", (-4.6, 1.45, 3.6), ending + "/Baby Face", 45), shot("Leaving", (-1.2, 1.7, 3.4), ending + "/Walk Look"),
                shot("Nursery", (-1.0, 2.3, 5.4), ending + "/Baby Face", 55)]},
            {"name": "Baby Face", "position": [-5.5, 0.7, 2.5]},
            # Halfway along her walk from the crib to the door, at the height of her chest.
            {"name": "Walk Look", "position": [-4.4, 1.1, 1.6]},
            mother]}
    # Over the mission-complete panel's upper half, under its title: the campaign is done.
    # Above the play scene's HUD (10); its text lets taps through to the panel's buttons.
    finale = {"name": "Finale", "active": False, "components": [
        {"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5, "SortingOrder": 11}],
        "children": [{"name": "Line", "components": [
            {"type": "UiRect", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "AnchoredPosition": [0, 150],
             "SizeDelta": [1100, 50]},
            {"type": "Text", "Text": "Good night! You have played the whole campaign.", "FontSize": 36,
             "Alignment": "MiddleCenter", "Color": [0.75, 0.9, 1, 1]}]}]}
    level = activity(10, (4.0, 0, -4.4), 0, 3, request("bottle") + [
        facade("ChangeTask", "Bedtime soon: fill the bottle at the kitchen's milk station and feed the baby in the "
                             "living room"),
        facade("ChangeHint", "Feed, play, then bed"),
        # The last level: the panel offers a random level in place of the next one.
        facade("LastLevel")],
        per_task=[set_active(at("Want Bear"), True), set_active(at("Gate"), True)],
        cash=200, children=steps + [cutscene, finale], on_complete=ways_off + [set_active(at("Finale"), True)],
        on_failed=ways_off)
    tasks = next(c for c in level["children"] if c["name"] == "Tasks")
    # The last task plays the ending; the level is won when it ends.
    tasks["components"][0]["OnAllTaskcomplete"] = [call(ending, "Nook::TimelineController", "Play")]
    return level


# Where "Show the way" leads in each level: its first destination, on the floor beside it.
PATH_TARGETS = {
    1: (4.0, 0, -2.5),   # the bottle on the kitchen table
    2: (-5.7, 0, -3.6),  # the pacifier by the sofa
    3: (-2.4, 0, 4.9),   # the plane on the nursery shelf
    4: (-2.3, 0, -3.6),  # the baby in its chair
    5: (-5.5, 0, 1.6),   # the baby in the crib
    6: (-5.6, 0, -2.2),  # the bear on the sofa, away from Grandpa
    8: (-5.7, 0, -3.6),  # the pacifier by the sofa
    9: (4.0, 0, -2.5),   # the bottle on the kitchen table
    10: (4.0, 0, -2.5),  # the bottle on the kitchen table
}


def add_path_targets(levels):
    """Gives each level in PATH_TARGETS its destination marker, shown while the level runs."""
    for number, position in PATH_TARGETS.items():
        level, path = levels[number - 1], "Activities/Level%d/PathTarget" % number
        level.setdefault("children", []).append(
            {"name": "PathTarget", "active": False, "position": list(position), "components": [{"type": "PathTarget"}]})
        events = level["components"][0]
        events["OnInit"].append(set_active(path, True))
        events["OnComplete"].append(set_active(path, False))
        events["OnFailed"].append(set_active(path, False))


def navigation():
    """The walker the house's navmesh is built for: the mother's size."""
    return {"name": "Navigation", "components": [
        {"type": "NavMeshSettings", "AgentRadius": 0.25, "AgentHeight": 1.7, "AgentClimb": 0.3, "AgentSlope": 40}]}


def footsteps(owner, height, sound_type="TwoDimensionSound"):
    """A figure's footsteps: the StepsManager for `owner` (the object path of a figure built on
    the owner itself) and the owner's children: a trigger volume for each foot, moved onto the
    foot's bone when it starts, and the inactive emitters the manager copies on first use."""
    ankle, half_hips = 0.04 * height, 0.055 * height

    def foot(side, x):
        me = owner + "/" + side + "FootStep"
        return {"name": side + "FootStep", "layer": IGNORE_RAYCAST, "position": [x, ankle, 0], "components": [
            {"type": "BoxCollider", "IsTrigger": True, "Center": [0, -0.045, 0.05], "Size": [0.1, 0.05, 0.22]},
            {"type": "AudioSource", "PlayOnAwake": False},
            {"type": "StepTrigger", "m_SoundType": sound_type},
            {"type": "Nook::MakeBoneChild", "m_Animator": owner, "BoneToFollow": side + "Foot"},
            {"type": "EventTriggers", "OnStartEvent": [call(me, "Nook::MakeBoneChild", "MakeChild")]}]}
    manager = {"type": "StepsManager", "Tracks": owner + "/Steps/Footprint", "Dust": owner + "/Steps/StepDust",
               "WaterSplash": owner + "/Steps/WaterSplash", "GroundLayer": 1, "WaterMask": 1 << WATER_LAYER,
               "clips": ["step_ground1", "step_ground2", "step_ground3"], "WaterClips": ["step_water1", "step_water2"]}
    children = [foot("Left", -half_hips), foot("Right", half_hips),
                {"name": "Steps", "active": False, "children": [
                    {"template": "Footprint"}, {"template": "StepDust"}, {"template": "WaterSplash"}]}]
    return manager, children


def grandpa_level():
    """Level 6: Grandpa dozes on his feet along the living room's south wall, shuffling
    between two spots with his back to the room. Fetch the bear from the sofa and give it to
    the baby in its chair without coming close behind him: he hears her within 1.5 m, chases her
    and, within a metre, catches her, which fails the level. He also sees her 6 m ahead of him
    (her "PlayerDetectionBox"), should he face the room."""
    path = "Activities/Level6"
    grandpa = {"name": "Grandpa", "active": False, "position": [-4.0, 0, -5.4], "rotation": [0, 180, 0],
               "layer": 9, "components": [
        {"type": "Rigidbody", "Mass": 1, "Constraints": 112},
        {"type": "CapsuleCollider", "Center": [0, 0.9, 0], "Radius": 0.28, "Height": 1.7},
        {"type": "Nook::CharacterController", "m_Character": path + "/Grandpa", "m_Grounder": "MotherGrounder",
         "MoveSpeed": 2, "GroundMask": 4294966779},
        {"type": "Animator", "Controller": "GrandpaAnimator"},
        GRANDPA_LOOKS, {"type": "FigureRenderer"}, figure_face({}, blink=3.5),
        {"type": "Nook::AIController", "CurrentState": "GrandpaPatrol", "RemainInState": "GrandpaStay",
         "Waypoints": path + "/Route", "Eyes": path + "/Grandpa/Eyes", "StoppingDistance": 0.4,
         "m_TimlineController": CAUGHT}],
        "children": [{"name": "Eyes", "position": [0, 1.6, 0.12]},
                     {"name": "Agent", "components": [
                         {"type": "NavMeshAgent", "Speed": 0.5, "Acceleration": 4, "Radius": 0.28}]}]}
    steps, feet = footsteps(path + "/Grandpa", 1.7, "ThreeDimensionSound")
    grandpa["components"].append(steps)
    grandpa["children"] += feet
    stops = [("East", (-4.0, 0, -5.4), 2.0), ("West", (-6.8, 0, -5.4), 2.5)]
    route = {"name": "Route", "components": [
        {"type": "WayPointGenerator", "waypoints": [path + "/Route/" + n for n, _, _ in stops]}],
        "children": [{"name": n, "position": list(at), "components": [{"type": "WaypointPatrolTimer", "waitTimer": w}]}
                     for n, at, w in stops]}
    on = set_active(path + "/Grandpa", True)
    off = set_active(path + "/Grandpa", False)
    return activity(6, (2.0, 0, -3.6), -90, 1, request("bear") + [
        facade("ChangeTask", "Grandpa dozes on his feet in the living room: fetch the teddy bear from the sofa and "
                             "give it to the baby without him hearing you"),
        facade("ChangeHint", "Keep away from Grandpa's back: if he hears you close, he comes after you"), on],
        cash=150, children=[grandpa, route], on_complete=[off],
        on_failed=[facade("ChangeHint", "Grandpa caught you!"), off])


# Level 8, "Bath time": the baby in its chair wants its pacifier, then its bottle, and today
# everything that goes in its mouth is washed first. A short talk between the mother and the
# baby opens the level, and the countdown starts once it is over. The pacifier follows the
# baby's usual verdict (unwashed, it cries). The baby would take a bottle that is only filled,
# so while the bottle is not yet both washed and full the request is "clean bottle", which no
# item answers: giving the bottle early makes the baby cry too. A watcher on the bottle and a
# gate opened by the pacifier (level 3's trick: a child's OnEnable fires once both it and its
# parent are shown, in either order) ask for the bottle when both hold.
BATH = "Activities/Level8"
BATH_TALK = "Dialogues/Bath Time"


def bath_time():
    at = lambda name: BATH + "/" + name
    ready = {"name": "Gate", "active": False, "children": [
        {"name": "Bottle Ready", "active": False, "components": [{"type": "EventTriggers", "OnEnableEvent": [
            call("Baby", "ItemChecker", "AssignTask", "bottle"),
            facade("ChangeTask", "The bottle is clean and full: give it to the baby")]}]}]}
    watch = {"name": "Bottle Watch", "components": [{
        "type": "ItemStateEvents", "Item": "Bottle",
        "OnWashed": [facade("ChangeHint", "The bottle is clean")],
        "OnFilled": [facade("ChangeHint", "The bottle is full; it must be washed too")],
        "OnWashedAndFilled": [facade("ChangeHint", "The bottle is clean and full"),
                              set_active(at("Gate/Bottle Ready"), True)]}]}
    # After the pacifier the cloud shows the bottle, but the request stays unanswerable until
    # the gate's child says the bottle is ready.
    after_pacifier = request("bottle") + [
        call("Baby", "ItemChecker", "AssignTask", "clean bottle"),
        facade("ChangeTask", "Now the bottle on the kitchen table: wash it at the bathroom sink, fill it at the "
                             "milk station, then give it to the baby"),
        set_active(at("Gate"), True)]
    level = activity(8, (-1.6, 0, -3.6), -90, 2, request("pacifier") + [
        facade("ChangeTask", "Bath time! Wash the pacifier from the sofa at the bathroom sink and give it to the "
                             "baby; then its bottle, washed and filled"),
        call(BATH_TALK + "/Mom", "Nook::DialogueTrigger", "TriggerDialogue")],
        per_task=after_pacifier, countdown=150, cash=150, children=[watch, ready])
    # The countdown waits for the talk to end.
    level["components"][0]["OnInit"].remove(call(at("Timer"), "Timer", "StartTimer", True))
    return level


def bath_dialogue():
    """Level 8's opening talk: the mother, then the baby, each with a portrait and a close
    camera of their own; the baby's end starts the level's countdown."""
    line = lambda text, clap=False, reactions=(): dict(
        {"sentences": text, "TriggerEvents": list(reactions)}, **({"Actions": BATH_TALK + "/Clap"} if clap else {}))
    camera = lambda name, position, look: {"name": name, "position": list(position), "components": [
        {"type": "VirtualCamera", "Priority": 0, "FieldOfView": 30, "LookAt": BATH_TALK + "/" + look}]}
    blend = {"Style": "EaseInOut", "Time": 1.0}

    def talk(name, focus, image, lines, end, is_player=False, **speaker):
        return {"name": name, "components": [{"type": "Nook::DialogueTrigger", "isPlayer": is_player, "dialogues": dict({
            "CharacterImage": image, "Focus": BATH_TALK + "/" + focus, "FiledOfview": 30, "BlendModeStart": blend,
            "BlendModeEnd": blend, "dialogue": lines, "DialogueEndEvent": end}, **speaker)}]}

    mom = talk("Mom", "Mom Focus", "portrait_mom", [
        line("All clean after your bath! But look at this: your pacifier and your bottle are filthy."),
        line("Nothing goes in that little mouth today unless it's washed first.")],
        [call(BATH_TALK + "/Baby", "Nook::DialogueTrigger", "TriggerDialogue")], is_player=True)
    baby = talk("Baby", "Baby Focus", "portrait_baby", [
        line("Ba-ba! Ba-baaa!", clap=True, reactions=[call("Baby", "AudioSource", "PlayOneShot", "laugh", 1.0)]),
        line("Paci... paci first!")],
        [facade("ChangeHint", "Pacifier first: fetch it from the sofa and wash it at the sink"),
         call(BATH + "/Timer", "Timer", "StartTimer", True)], Human="Baby")
    return [{"name": "Bath Time", "children": [
        mom, baby,
        {"name": "Clap", "components": [{"type": "Nook::ActionTrigger", "ActionToPerform": "Clap", "Behavior": "Baby"}]},
        # The mother's face where she stands at the level's start, and the baby's in its chair.
        camera("Mom Focus", (-3.2, 1.5, -2.9), "Mom Face"), {"name": "Mom Face", "position": [-1.6, 1.55, -3.6]},
        camera("Baby Focus", (-1.8, 1.3, -3.0), "Baby Face"), {"name": "Baby Face", "position": [-3.0, 1.0, -3.6]}]}]


# Level 9, "Busy morning": the baby asks for its bottle, then its pacifier, then the train,
# while level 6's Grandpa shuffles along the living room's south wall, from the sofa where the
# pacifier lies to below the baby's chair. An arrow floats over what is wanted now. He is
# level 6's Grandpa, route and caught cutscene, copied under this level with their paths moved
# here, so that the cutscene's shots look at this Grandpa and its end fails this level.
MORNING = "Activities/Level9"


def moved_here(obj, *renames):
    """A copy of level 6's `obj` whose paths name this level's objects (and `renames`)."""
    text = json.dumps(obj).replace("Activities/Level6", MORNING)
    for old, new in renames:
        text = text.replace(old, new)
    return json.loads(text)


def busy_morning():
    at = lambda name: MORNING + "/" + name
    wanted = lambda item_id, marker, text, extra=(): {"type": "EventTriggers", "OnEnableEvent": request(item_id) + [
        facade("ChangeTask", text)] + marked(marker), "OnStartEvent": list(extra)}
    # The requests chained as in level 3: the first task shows "Want Pacifier" and the gate;
    # "Want Pacifier" then closes the gate and readies "Want Train" in it, which the second task
    # shows by opening the gate again.
    steps = [
        {"name": "Want Pacifier", "active": False, "components": [wanted(
            "pacifier", "Pacifier", "Now the pacifier on the sofa, right by Grandpa: wash it at the bathroom sink and "
                                    "give it", [set_active(at("Gate"), False), set_active(at("Gate/Want Train"), True)])]},
        {"name": "Gate", "active": False, "children": [
            {"name": "Want Train", "active": False, "components": [wanted(
                "train", "Train", "And now the toy train from the nursery shelf")]}]},
    ]
    level6 = {kid["name"]: kid for kid in grandpa_level()["children"]}
    caught = MORNING + "/Caught"
    grandpa = moved_here(level6["Grandpa"], (CAUGHT, caught))
    route = moved_here(level6["Route"])
    # His beat runs on east, below the baby's chair: he looks about at every give (she is within
    # 3.5 m of him), though from the chair's east or north side she stays out of his 1.5 m hearing.
    next(stop for stop in route["children"] if stop["name"] == "East")["position"] = [-1.6, 0, -5.4]
    cutscene = moved_here(caught_cutscene(), (CAUGHT, caught))
    on, off = set_active(at("Grandpa"), True), set_active(at("Grandpa"), False)
    return activity(9, (4.0, 0, -4.4), 0, 3, request("bottle") + marked("Bottle") + [
        facade("ChangeTask", "Busy morning! First the bottle: fill it at the milk station and give it to the baby"),
        facade("ChangeHint", "Grandpa dozes in the living room: keep away from his back and out of his sight"), on],
        per_task=[set_active(at("Want Pacifier"), True), set_active(at("Gate"), True)], countdown=180, cash=200,
        children=steps + [grandpa, route, cutscene], on_complete=marked(None) + [off],
        on_failed=marked(None) + [off])


def activities():
    # Level 3: the first completed toy asks for the train, the second for the bear. Both go
    # through the same per-task list, so the wanting is kept in which objects are shown: the
    # first pass shows "Want Train" (train asked) and "Gate" (whose "Want Bear" is still hidden);
    # on the next frame "Want Train" hides the gate and readies "Want Bear" inside it, so the
    # second pass, showing the gate again, asks for the bear.
    toys = "Activities/Level3/"
    want = lambda item_id, text, extra=(): {"type": "EventTriggers", "OnEnableEvent": request(item_id) + [
        facade("ChangeTask", text)], "OnStartEvent": list(extra)}
    toy_steps = [
        {"name": "Want Train", "active": False, "components": [want("train", "Now the baby wants the train", [
            set_active(toys + "Gate", False), set_active(toys + "Gate/Want Bear", True)] + marked("Train"))]},
        {"name": "Gate", "active": False, "children": [
            {"name": "Want Bear", "active": False, "components": [want("bear", "And now the teddy bear",
                                                                       marked("Bear"))]}]},
    ]
    # Level 5: the chair counts no task of its own, so a volume at the seat, shown once the baby
    # has been moved to the crib, counts the baby arriving there (a carried baby has its box
    # switched off and passes unseen).
    seat = {"name": "Seat", "active": False, "position": [-3.0, 0.6, -3.6], "layer": IGNORE_RAYCAST, "components": [
        {"type": "BoxCollider", "IsTrigger": True, "Size": [0.7, 0.6, 0.7]},
        {"type": "Nook::TriggerEvents", "TriggerTags": ["UseObject"], "OnTriggerEnterEvent": [
            set_active("Activities/Level5/Seat", False),
            call("Activities/Level5/ChairFocus", "Nook::CameraFocus", "Focus"),
            call("Activities/Level5/Tasks", "TaskManager", "CheckProgress")]}]}
    # A short shot of the baby in its chair, from in front of it, before the feeding task.
    chair_focus = {"name": "ChairFocus", "components": [
        {"type": "Nook::CameraFocus", "VirtualCameraFocus": "Activities/Level5/ChairFocus/ChairCamera",
         "FocusTimer": 1.5, "BlendModeStart": {"Style": "EaseInOut", "Time": 0.6},
         "BlendModeEnd": {"Style": "EaseInOut", "Time": 0.6}}], "children": [
        {"name": "ChairLook", "position": [-3.0, 0.8, -3.6]},
        {"name": "ChairCamera", "position": [-1.6, 1.35, -3.2], "active": False, "components": [
            {"type": "VirtualCamera", "Priority": 0, "LookAt": "Activities/Level5/ChairFocus/ChairLook",
             "FieldOfView": 45}]}]}
    levels = [
        activity(1, (4.0, 0, -4.4), 0, 1, request("bottle") + [
            facade("ChangeTask", "Fetch the bottle from the kitchen table, fill it at the milk station and give it "
                                 "to the baby in the living room"),
            call(INTRO, "Nook::TimelineController", "Play")],
            children=level1_tutorial(), on_complete=show_only(), on_failed=show_only()),
        activity(2, (2.0, 0, -3.6), -90, 1, request("pacifier") + [
            facade("ChangeTask", "The pacifier fell in the living room: wash it at the bathroom sink, then give "
                                 "it to the baby"),
            facade("ChangeHint", "An unwashed pacifier makes the baby cry")], countdown=90),
        activity(3, (-1.5, 0, -1.2), -90, 3, request("plane") + marked("Plane") + [
            facade("ChangeTask", "The baby wants the toy plane from the nursery shelf")],
            per_task=[set_active(toys + "Want Train", True), set_active(toys + "Gate", True)],
            countdown=120, cash=150, children=toy_steps, on_complete=marked(None), on_failed=marked(None)),
        activity(4, (-1.6, 0, -3.6), -90, 1, request("sleep") + [
            facade("ChangeTask", "The baby is sleepy: pick it up and put it to bed in the nursery crib"),
            call(NAP_TALK, "Nook::DialogueTrigger", "TriggerDialogue")],
            on_complete=[facade("ChangeHint", "Shh... sweet dreams")]),
        activity(5, (-3.6, 0, 1.6), -90, 2, [
            call("Baby", "Nook::Align", "AlignTransform", {"object": "Crib/CribAnchor", "component": "Transform"}),
            set_active("Activities/Level5/Seat", True),
            call("Baby", "ItemChecker", "ShowBabyCloud", False),
            facade("ChangeTask", "Lunch time: carry the baby from the crib to its chair in the living room")],
            per_task=request("bottle") + [facade("ChangeTask", "Now fill the bottle in the kitchen and feed the baby")],
            cash=150, children=[seat, chair_focus]),
    ]
    levels += [grandpa_level(), diaper_duty(), bath_time(), busy_morning(), good_night()]
    add_path_targets(levels)
    rows = [{"LevelIndex": i, "m_Activity": "Activities/" + level["name"]} for i, level in enumerate(levels)]
    return {"name": "Activities", "components": [{"type": "Nook::ActivityManager", "Activity": rows}],
            "children": levels}


# Level 1's intro: the baby cries in the living room and the mother comes in from the kitchen.
# The timeline (assets/timelines/IntroCutscene.json) switches "Events" on for its span, which
# puts the game in cutscene mode; its "Camera" track is bound to the play scene's camera brain
# and its "Subtitles" track to the HUD's subtitle label when it starts.
INTRO = "Cutscenes/Intro"
INTRO_LENGTH = 10.0


def intro_cutscene():
    def shot(name, position, look_at):
        return {"name": name, "position": list(position),
                "components": [{"type": "VirtualCamera", "Priority": 0, "FieldOfView": 50, "LookAt": look_at}]}

    def clip(start, end, **fields):
        return dict({"Start": start, "Duration": round(end - start, 3)}, **fields)

    def line(start, end, text):
        return clip(start, end, EaseIn=0.25, EaseOut=0.25, text=text, fontSize=40, color=[1, 1, 1, 1])

    actor = INTRO + "/Actor"
    timeline = {"type": "TimelineAsset", "Duration": INTRO_LENGTH, "Tracks": [
        {"Name": "Events", "Type": "Activation", "Settings": {"PostPlayback": "Inactive"},
         "Clips": [clip(0, INTRO_LENGTH)]},
        {"Name": "Camera", "Type": "CameraShot", "Clips": [
            clip(0, 3.5, Camera="Cameras/Baby"), clip(3.5, 7.5, Camera="Cameras/Door"),
            clip(7.5, INTRO_LENGTH, Camera="Cameras/Wide")]},
        {"Name": "Actor", "Type": "Activation", "Settings": {"PostPlayback": "Inactive"},
         "Clips": [clip(3.4, INTRO_LENGTH)]},
        {"Name": "Actor Path", "Type": "Move", "Clips": [
            clip(3.4, 7.6, From=[2.4, 0, -3.6], To=[-1.7, 0, -3.6], Yaw=-90)]},
        {"Name": "Actor Pose", "Type": "Animation", "Clips": [
            clip(3.4, 7.9, EaseOut=0.3, Clip="Mother_Walk"), clip(7.6, INTRO_LENGTH, EaseIn=0.3, Clip="Mother_Idle")]},
        {"Name": "Baby Voice", "Type": "Signal", "Clips": [
            {"Start": 0.2, "Component": "AudioSource", "Operation": "PlayOneShot", "Args": ["cry", 1.0]},
            {"Start": 4.0, "Component": "AudioSource", "Operation": "PlayOneShot", "Args": ["cry", 1.0]}]},
        {"Name": "Baby Pose", "Type": "Signal", "Clips": [
            {"Start": 0.1, "Component": "Animator", "Operation": "Play", "Args": ["Cry"]}]},
        {"Name": "Subtitles", "Type": "Subtitle", "Clips": [
            line(0.4, 3.3, "Waaah! The baby is crying..."),
            line(3.7, 7.3, "Coming, sweetheart! Mummy is here."),
            line(7.6, 9.8, "You're hungry, aren't you? Let's get your bottle.")]},
    ]}
    os.makedirs(os.path.join(CONTENT, "assets", "timelines"), exist_ok=True)
    with open(os.path.join(CONTENT, "assets", "timelines", "IntroCutscene.json"), "w") as f:
        json.dump(timeline, f, indent=1)
        f.write("\n")
    # The cutscene's own mother: the player's is hidden while it plays.
    # Its model is detached to the scene root for the cutscene, so the tracks drive the model.
    model = actor + "/Model"
    mother = {"name": "Actor", "position": [2.4, 0, -3.6], "rotation": [0, -90, 0], "components": [
        {"type": "TimelineHandler", "m_Character": model}], "children": [
        {"name": "Model", "active": False, "components": [{"type": "Animator", "Controller": "MotherAnimator"},
                                         {"type": "HumanoidFigure", "Preset": "Adult"}, {"type": "FigureRenderer"},
                                         {"type": "FootGroundingIK"}]}]}
    return {"name": "Cutscenes", "children": [caught_cutscene(), {"name": "Intro", "components": [
        {"type": "PlayableDirector", "Timeline": "IntroCutscene", "Bindings": [
            {"Track": "Events", "Object": INTRO + "/Events"}, {"Track": "Actor", "Object": model},
            {"Track": "Actor Path", "Object": model}, {"Track": "Actor Pose", "Object": model},
            {"Track": "Baby Voice", "Object": "Baby"}, {"Track": "Baby Pose", "Object": "Baby/Model"}]},
        {"type": "Nook::TimelineController", "SetPlayer": True, "playableDirector": INTRO}],
        "children": [
            {"name": "Events", "active": False, "components": [{
                "type": "Nook::TimelineEvents", "SkipAble": True, "Cameras": INTRO + "/Cameras",
                "OtherCharacters": [actor],
                # The first hint and the first-run tutorial wait for the player to have the controls.
                "OnTimelineEnd": [facade("ChangeHint", "Walk with the joystick, drag to look around, and press "
                                                       "Pick up when the crosshair lights up"),
                                  call("Activities/Level1/Tutorial Move", "TutorialPrefCheck", "Check")]}]},
            {"name": "Cameras", "active": False, "children": [
                shot("Baby", (-1.8, 1.15, -3.0), INTRO + "/Baby Face"), shot("Door", (-2.6, 1.5, -2.9), model),
                shot("Wide", (-5.6, 2.2, -5.4), "Baby")]},
            # Where the close shot looks: the baby's face in its chair.
            {"name": "Baby Face", "position": [-3.0, 0.85, -3.6]},
            mother]}]}


# Level 6's end when Grandpa catches her: two shots of him, wherever it happens, and his words;
# its end fails the level. It can be skipped like the intro.
CAUGHT = "Cutscenes/Caught"
CAUGHT_LENGTH = 4.0


def caught_cutscene():
    def clip(start, end, **fields):
        return dict({"Start": start, "Duration": round(end - start, 3)}, **fields)

    line = lambda start, end, text: clip(start, end, EaseIn=0.2, EaseOut=0.2, text=text, fontSize=40,
                                         color=[1, 1, 1, 1])
    timeline = {"type": "TimelineAsset", "Duration": CAUGHT_LENGTH, "Tracks": [
        {"Name": "Events", "Type": "Activation", "Settings": {"PostPlayback": "Inactive"},
         "Clips": [clip(0, CAUGHT_LENGTH)]},
        {"Name": "Camera", "Type": "CameraShot", "Clips": [
            clip(0, 2.0, Camera="Cameras/High"), clip(2.0, CAUGHT_LENGTH, Camera="Cameras/Low")]},
        {"Name": "Subtitles", "Type": "Subtitle", "Clips": [
            line(0.2, 1.9, "Grandpa: Gotcha!"),
            line(2.1, 3.9, "Grandpa: No sneaking past me while I keep watch.")]},
    ]}
    with open(os.path.join(CONTENT, "assets", "timelines", "CaughtCutscene.json"), "w") as f:
        json.dump(timeline, f, indent=1)
        f.write("\n")
    eyes = "Activities/Level6/Grandpa/Eyes"
    shot = lambda name, position: {"name": name, "position": list(position), "components": [
        {"type": "VirtualCamera", "Priority": 0, "FieldOfView": 45, "LookAt": eyes}]}
    return {"name": "Caught", "components": [
        {"type": "PlayableDirector", "Timeline": "CaughtCutscene", "Bindings": [
            {"Track": "Events", "Object": CAUGHT + "/Events"}]},
        {"type": "Nook::TimelineController", "SetPlayer": True, "playableDirector": CAUGHT}],
        "children": [
            {"name": "Events", "active": False, "components": [{
                "type": "Nook::TimelineEvents", "SkipAble": True, "Cameras": CAUGHT + "/Cameras",
                "OnTimelineEnd": [call("Activities", "Nook::ActivityManager", "CurrentActivityFailed")]}]},
            {"name": "Cameras", "active": False, "children": [
                shot("High", (-0.6, 2.6, -0.6)), shot("Low", (-6.8, 1.2, -1.0))]}]}


# Level 4's opening words: the mother, in the dialogue box with her portrait, hushes the sleepy
# baby, framed close by the dialogue's own camera; its end leaves a hint.
NAP_TALK = "Dialogues/Nap Time"


def nap_dialogue():
    line = lambda text, reactions=(): {"sentences": text, "TriggerEvents": list(reactions)}
    return {"name": "Dialogues", "children": [{"name": "Nap Time", "components": [{
        "type": "Nook::DialogueTrigger", "isPlayer": True, "dialogues": {
            "CharacterImage": "portrait_mom", "Focus": NAP_TALK + "/Focus", "FiledOfview": 22,
            "BlendModeStart": {"Style": "EaseInOut", "Time": 1.0}, "BlendModeEnd": {"Style": "EaseInOut", "Time": 1.0},
            "dialogue": [
                line("Look at those heavy eyes... somebody is sleepy.",
                     [call("Baby", "AudioSource", "PlayOneShot", "coo", 1.0)]),
                line("Shh... it's nap time, little one."),
                line("Let's carry you to your crib.")],
            "DialogueEndEvent": [facade("ChangeHint", "Pick the baby up and put it to bed in the crib")]}}],
        "children": [{"name": "Focus", "position": [-1.5, 1.25, -2.8], "components": [
            {"type": "VirtualCamera", "Priority": 0, "FieldOfView": 22, "LookAt": NAP_TALK + "/Baby Face"}]},
                     {"name": "Baby Face", "position": [-3.0, 0.85, -3.6]}]}] + bath_dialogue()}


# Water on the floor: a puddle just inside the bathroom door. Footsteps splash on the water
# layer only where no ground lies under the foot, so the floor has a hole where the puddle is
# and the puddle's own box, on the water layer, fills it flush with the floor.
WATER_LAYER = 4
PUDDLE = (3.4, 4.6, 0.35, 1.45)  # x0, x1, z0, z1: the way from the kitchen to the wash station


def floor_with_puddles(color):
    x0, x1, z0, z1 = PUDDLE
    # Wooden planks on every piece, at the same scale.
    piece = lambda name, xa, xb, za, zb: patterned(
        box(name, ((xa + xb) / 2, -0.5, (za + zb) / 2), (xb - xa, 1, zb - za), color), color, "Wood",
        (xb - xa, zb - za), (2.4, 0.72))
    water = [0.42, 0.62, 0.86, 0.7]
    return [
        piece("Floor", -8, 8, -6, z0), piece("Floor North", -8, 8, z1, 6),
        piece("Floor West", -8, x0, z0, z1), piece("Floor East", x1, 8, z0, z1),
        group("Puddles", (0, 0, 0), [
            box("Bathroom Puddle", ((x0 + x1) / 2, -0.5, (z0 + z1) / 2), (x1 - x0, 1, z1 - z0), color,
                layer=WATER_LAYER, children=[
                    # The wet sheen, a little wider than the hole so its edge never shows dry water,
                    # and just above the bathroom's tiles.
                    shape("Sheen", "Cylinder", (0, 0.5 + 0.006, 0), (1.15, 0.002, 1.08), water)]),
        ]),
    ]


# Surfaces drawn with a pattern made by the engine: the colour tints it, the tiling repeats it
# once every `period` metres (along, up) on a face of `size` metres (along, up).
def patterned(obj, color, pattern, size, period):
    obj["components"][0]["Material"] = {"Color": color, "Pattern": pattern,
                                        "Tiling": [round(size[0] / period[0], 3), round(size[1] / period[1], 3)]}
    return obj


# Rooms as (x0, x1, z0, z1) inside their walls, and the doorways in each wall between them.
ROOMS = {"Kitchen": (0.1, 8.0, -6.0, -0.1), "Bathroom": (0.1, 8.0, 0.1, 6.0),
         "Living Room": (-8.0, -0.1, -6.0, -0.1), "Nursery": (-8.0, -0.1, 0.1, 6.0)}
DOORWAYS = {"x": [(-4.3, -2.9), (2.3, 3.7)], "z": [(-4.7, -3.3), (3.3, 4.7)]}  # gaps along z at x 0, along x at z 0


# Floors and wall coverings laid on the rooms' surfaces, drawn only (no colliders, no shadows):
# tiles in the kitchen and bathroom, wallpaper in the nursery. A window cut into a wall needs a
# gap in the covering in front of it too (add it to the wall's gaps below).
def room_finishes():
    finishes = []

    def lay(name, position, size, color, pattern, face, period):
        obj = box(name, position, size, color, collider=False)
        obj["components"][0].update({"CastShadows": False, "DrawOrder": -1})
        finishes.append(patterned(obj, color, pattern, face, period))

    def floor(room, color, pattern, period):
        x0, x1, z0, z1 = ROOMS[room]
        lay(room + " Floor", ((x0 + x1) / 2, 0.002, (z0 + z1) / 2), (x1 - x0, 0.004, z1 - z0), color, pattern,
            (x1 - x0, z1 - z0), period)

    # Each side of the room: the wall's inner face, the gaps in it, and which way is in.
    def walls(room, color, pattern, period, y0=0.0, y1=2.8):
        x0, x1, z0, z1 = ROOMS[room]
        sides = [("South", "x", z0, 1, x0, x1), ("North", "x", z1, -1, x0, x1),
                 ("West", "z", x0, 1, z0, z1), ("East", "z", x1, -1, z0, z1)]
        for side, along, at, inward, a0, a1 in sides:
            # Doorways sit in the walls through the middle of the house only.
            middle = abs(at) < 0.2
            gaps = [g for g in DOORWAYS["z" if along == "x" else "x"] if middle and a0 < g[0] < a1]
            pieces, start = [], a0
            for g0, g1 in sorted(gaps):
                pieces.append((start, g0))
                start = g1
            pieces.append((start, a1))
            for k, (p0, p1) in enumerate(pieces):
                length, mid, depth = p1 - p0, (p0 + p1) / 2, at + inward * 0.006
                centre = (mid, (y0 + y1) / 2, depth) if along == "x" else (depth, (y0 + y1) / 2, mid)
                size = (length, y1 - y0, 0.01) if along == "x" else (0.01, y1 - y0, length)
                lay("%s %s Wall %d" % (room, side, k + 1), centre, size, color, pattern, (length, y1 - y0), period)

    floor("Kitchen", [0.92, 0.9, 0.86, 1], "Tiles", (0.8, 0.8))
    floor("Bathroom", [0.72, 0.86, 0.98, 1], "Tiles", (0.6, 0.6))
    walls("Bathroom", [0.86, 0.93, 0.97, 1], "Tiles", (0.3, 0.3), y1=1.5)
    walls("Nursery", [0.98, 0.88, 0.9, 1], "Wallpaper", (0.8, 0.8))
    # The splashback behind the kitchen counter.
    lay("Kitchen Splashback", (7.994, 1.25, -3.5), (0.01, 0.7, 4.4), [0.95, 0.95, 0.92, 1], "Tiles", (4.4, 0.7),
        (0.3, 0.3))
    return group("Finishes", (0, 0, 0), finishes)


def scene():
    wall, floor, wood = [0.9, 0.86, 0.8, 1], [0.78, 0.66, 0.5, 1], [0.6, 0.42, 0.28, 1]
    walls = [
        box("Wall North", (0, 1.4, 6.15), (16.6, 2.8, 0.3), wall), box("Wall South", (0, 1.4, -6.15), (16.6, 2.8, 0.3), wall),
        box("Wall East", (8.15, 1.4, 0), (0.3, 2.8, 12), wall), box("Wall West", (-8.15, 1.4, 0), (0.3, 2.8, 12), wall),
    ]
    # The wall between the kitchen/bathroom and the other rooms, with doors at z -3.6 and z 3.
    for name, z0, z1 in (("Wall Middle A", -6.0, -4.3), ("Wall Middle B", -2.9, 2.3), ("Wall Middle C", 3.7, 6.0)):
        walls.append(box(name, (0, 1.4, (z0 + z1) / 2), (0.2, 2.8, z1 - z0), wall))
    # The wall between the south rooms and the north rooms, with doors at x -4 and x 4.
    for name, x0, x1 in (("Wall Cross A", -8.0, -4.7), ("Wall Cross B", -3.3, 3.3), ("Wall Cross C", 4.7, 8.0)):
        walls.append(box(name, ((x0 + x1) / 2, 1.4, 0), (x1 - x0, 2.8, 0.2), wall))
    # Each piece keeps the box collider it has always had; the shapes and the fixtures
    # around them are visual only.
    furniture = [
        # Well clear of the door to the bathroom (x 3.3..4.7 at z 0), with room for the mother
        # (0.25 m radius) to walk round it on either side.
        furnish.kitchen_table(), furnish.kitchen_counter(), furnish.sofa(),
        furnish.rug("Rug", (-3.5, 0, -2.6), (3.0, 2.2), ([0.8, 0.45, 0.42, 1], [0.95, 0.85, 0.7, 1],
                                                         [0.85, 0.55, 0.55, 1])),
        furnish.bath(), furnish.sink(), furnish.wardrobe(), furnish.toy_shelf(),
    ] + furnish.fixtures(wall)
    crib = group("Crib", (-5.5, 0, 2.5), [
        furnish.solid("Frame", (0, 0.25, 0), (1.4, 0.5, 0.8), furnish.crib_frame()),
        furnish.solid("bed", (0, 0.55, 0), (1.2, 0.1, 0.7), furnish.crib_mattress(), tag="Baby"),
        # On the mattress, the sleeping baby's head towards the crib's -X end and its middle centred.
        {"name": "CribAnchor", "position": [0.15, 0.6, 0], "rotation": [0, 90, 0]},
    ])
    chair = group("Baby Chair", (-3.0, 0, -3.6), [
        furnish.solid("Legs", (0, 0.2, 0), (0.5, 0.4, 0.5), furnish.baby_chair_legs()),
        furnish.solid("chair", (0, 0.42, 0), (0.6, 0.06, 0.6), furnish.baby_chair_seat(), tag="Baby"),
        furnish.visual("Back", (-0.28, 0.7, 0), furnish.baby_chair_back()),
        # On the seat, the baby's back against the chair's back.
        {"name": "ChairAnchor", "position": [-0.13, 0.45, 0], "rotation": [0, 90, 0]},
    ], rotation=(0, 0, 0))
    return [
        *floor_with_puddles(floor),
        group("Walls", (0, 0, 0), walls), room_finishes(), group("Furniture", (0, 0, 0), furniture), crib, chair,
        {"template": "Bottle", "position": [4.0, 0.75, -1.6]},
        {"template": "Pacifier", "position": [-6.6, 0.8, -3.6]},
        {"template": "Plane", "position": [-2.4, 0.6, 5.6]},
        {"template": "Train", "position": [-1.6, 0.6, 5.6]},
        {"template": "Bear", "position": [-6.5, 0.8, -2.2]},
        {"template": "Baby", "position": [-3.13, 0.45, -3.6], "rotation": [0, 90, 0], "overrides": [
            {"path": "", "component": "ItemChecker",
             "fields": {"babyCrib": "Crib/CribAnchor", "babyChair": "Baby Chair/ChairAnchor"}}],
         "components": [{"type": "Nook::Align"}]},
        station("MilkStation", (7.4, 0.9, -3.6), 0, False, (-1.6, 0.1, 0), (0.0, 0.02, 0.4), (-0.15, 0.02, 0.0)),
        station("WashStation", (7.5, 0.9, 1.6), 0, True, (-1.6, 0.1, 0), (0.0, 0.02, 0.0), (0.0, 0.02, -0.4)),
        {"name": "Environment", "components": [
            {"type": "Nook::InstanceManager", "WashStation": "WashStation", "MilkStation": "MilkStation"}]},
        activities(), countdown_canvas(), *guide_canvases(), intro_cutscene(), nap_dialogue(), navigation(),
        {"name": "Wallet", "components": [{"type": "SaveManager"}]},
    ]


def main():
    for name, tpl in templates().items():
        with open(os.path.join(CONTENT, "templates", name + ".json"), "w") as f:
            json.dump(tpl, f, indent=1)
            f.write("\n")
    with open(os.path.join(CONTENT, "scenes", "House.json"), "w") as f:
        json.dump({"objects": scene()}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
