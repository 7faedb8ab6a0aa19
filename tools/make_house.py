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

from scenelib import box, call, group, shape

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
    white, blue, red, yellow, brown = [0.95, 0.95, 0.97, 1], [0.3, 0.5, 0.9, 1], [0.9, 0.25, 0.2, 1], \
        [0.98, 0.8, 0.2, 1], [0.6, 0.4, 0.22, 1]
    out = {}
    # The bottle starts empty and unwashed: the milk shows once it is filled, the smudges
    # go once it is washed.
    out["Bottle"] = item("Bottle", "bottle", [
        shape("Body", "Cylinder", (0, 0.09, 0), (0.08, 0.09, 0.08), [0.9, 0.95, 1.0, 0.75]),
        shape("Milk", "Cylinder", (0, 0.07, 0), (0.07, 0.065, 0.07), white, active=False),
    ], (0.22, 0.3, 0.22), washable=True, fillable=True, extra_children=[
        shape("Cap", "Sphere", (0, 0.2, 0), (0.06, 0.05, 0.06), [0.95, 0.6, 0.7, 1]),
        dirt("Bottle", [(0.036, 0.12, -0.012), (-0.03, 0.06, 0.024), (0.01, 0.15, 0.037)])],
        look={"FullLook": "Bottle/Milk", "DirtyLook": "Bottle/Dirt"})
    out["Pacifier"] = item("Pacifier", "pacifier", [
        shape("Shield", "Cylinder", (0, 0.03, 0), (0.07, 0.01, 0.07), [0.5, 0.8, 0.95, 1]),
        shape("Teat", "Sphere", (0, 0.06, 0), (0.035, 0.05, 0.035), [0.98, 0.85, 0.6, 1]),
    ], (0.22, 0.15, 0.22), washable=True, extra_children=[
        dirt("Pacifier", [(0.02, 0.075, 0.012), (-0.015, 0.05, -0.018)])],
        look={"DirtyLook": "Pacifier/Dirt"})
    out["Plane"] = item("Plane", "plane", [
        shape("Body", "Capsule", (0, 0.06, 0), (0.08, 0.12, 0.08), red, (90, 0, 0)),
        shape("Wing", "Box", (0, 0.07, 0.02), (0.36, 0.015, 0.08), yellow),
        shape("Tail", "Box", (0, 0.1, -0.1), (0.12, 0.06, 0.03), yellow),
    ], (0.38, 0.16, 0.3), toy=True)
    out["Train"] = item("Train", "train", [
        shape("Cab", "Box", (0, 0.08, -0.05), (0.12, 0.12, 0.12), blue),
        shape("Boiler", "Cylinder", (0, 0.06, 0.07), (0.09, 0.06, 0.09), red, (90, 0, 0)),
        shape("Wheels", "Box", (0, 0.02, 0.01), (0.13, 0.04, 0.24), [0.15, 0.15, 0.15, 1]),
    ], (0.22, 0.18, 0.3), toy=True)
    out["Bear"] = item("Bear", "bear", [
        shape("Body", "Sphere", (0, 0.1, 0), (0.16, 0.2, 0.14), brown),
        shape("Head", "Sphere", (0, 0.25, 0), (0.13, 0.12, 0.12), brown),
        shape("EarL", "Sphere", (-0.05, 0.31, 0), (0.04, 0.04, 0.03), brown),
        shape("EarR", "Sphere", (0.05, 0.31, 0), (0.04, 0.04, 0.03), brown),
    ], (0.24, 0.36, 0.22), toy=True)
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
                {"type": "FigureRenderer"}]},
            {"name": "Anchors", "children": [
                anchor("Bottle", (0.08, 0.42, 0.14)), anchor("Pacifier", (0, 0.5, 0.1)),
                anchor("Plane", (0.14, 0.35, 0.16)), anchor("Train", (-0.14, 0.3, 0.16)),
                anchor("Bear", (0, 0.3, 0.18))]},
            {"name": "Cloud", "position": [0.35, 1.05, 0], "active": False, "components": [
                {"type": "SpriteRenderer", "Sprite": "cloud", "Size": [0.55, 0.45], "Billboard": True, "SortingOrder": 0}],
             "children": [{"name": "Request", "position": [0, 0.03, -0.01], "components": [
                 {"type": "SpriteRenderer", "Sprite": "bottle", "Size": [0.26, 0.26], "Billboard": True, "SortingOrder": 1}]}]},
        ],
    }
    return out


IGNORE_RAYCAST = 2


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
MARKED = ["Plane", "Train", "Bear"]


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

# The campaign's levels: (title, caption text) of the ones not built yet.
LATER_LEVELS = ["Don't wake Grandpa", "Diaper duty", "Bath time", "Busy morning", "Good night"]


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
        {"name": name, "components": [{"type": "Animator", "Controller": controller},
                                      {"type": "HumanoidFigure", "Preset": "Adult"},
                                      {"type": "FigureRenderer"}] + list(extra)},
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


# Where "Show the way" leads in each level: its first destination, on the floor beside it.
PATH_TARGETS = {
    1: (4.0, 0, -2.5),   # the bottle on the kitchen table
    2: (-5.7, 0, -3.6),  # the pacifier by the sofa
    3: (-2.4, 0, 4.9),   # the plane on the nursery shelf
    4: (-2.3, 0, -3.6),  # the baby in its chair
    5: (-5.5, 0, 1.6),   # the baby in the crib
    6: (-5.6, 0, -2.2),  # the bear on the sofa, away from Grandpa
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
        {"type": "HumanoidFigure", "Preset": "Adult", "Height": 1.7, "SkinColor": [0.93, 0.78, 0.68, 1],
         "HairColor": [0.85, 0.85, 0.85, 1], "TopColor": [0.55, 0.42, 0.3, 1],
         "BottomColor": [0.32, 0.33, 0.38, 1], "ShoeColor": [0.25, 0.17, 0.12, 1]},
        {"type": "FigureRenderer"},
        {"type": "Nook::AIController", "CurrentState": "GrandpaPatrol", "RemainInState": "GrandpaStay",
         "Waypoints": path + "/Route", "Eyes": path + "/Grandpa/Eyes", "StoppingDistance": 0.4,
         "m_TimlineController": CAUGHT}],
        "children": [{"name": "Eyes", "position": [0, 1.6, 0.12]},
                     {"name": "Agent", "components": [
                         {"type": "NavMeshAgent", "Speed": 0.5, "Acceleration": 4, "Radius": 0.28}]}]}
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
            call("Activities/Level5/Tasks", "TaskManager", "CheckProgress")]}]}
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
            cash=150, children=[seat]),
    ]
    # Rows 5..9 name levels whose mechanics are not in the game yet: they say so as their task
    # and end at once on the mission-complete panel (no reward), so the player can go on.
    for number, title in enumerate(LATER_LEVELS, start=6):
        if number == 7:
            levels.append(diaper_duty())
            continue
        text = "Level %d (%s) is not built yet" % (number, title)
        path = "Activities/Level%d" % number
        levels.append({"name": "Level%d" % number, "components": [{
            "type": "Nook::Activity", "TaskManager": path + "/Tasks", "Cash": 0,
            "OnInit": [facade("ChangeLevel", "Level %d" % number), facade("ChangeTask", text),
                       facade("ChangeHint", text), call(path + "/Tasks", "TaskManager", "CheckProgress")]}],
            "children": [{"name": "Tasks", "components": [{
                "type": "TaskManager", "TaskRequired": 1,
                "OnAllTaskcomplete": [call(path, "Nook::Activity", "ActivityComplete", 1.0)]}]}]})
    levels[5] = grandpa_level()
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
                     {"name": "Baby Face", "position": [-3.0, 0.85, -3.6]}]}]}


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
    furniture = [
        # Well clear of the door to the bathroom (x 3.3..4.7 at z 0), with room for the mother
        # (0.25 m radius) to walk round it on either side.
        box("Kitchen Table", (4.0, 0.375, -1.7), (1.4, 0.75, 1.0), wood),
        box("Kitchen Counter", (7.5, 0.45, -3.5), (1.0, 0.9, 4.4), [0.85, 0.85, 0.88, 1]),
        box("Sofa", (-6.6, 0.4, -3.0), (1.2, 0.8, 2.6), [0.45, 0.55, 0.75, 1]),
        patterned(box("Rug", (-3.5, 0.01, -2.6), (3.0, 0.02, 2.2), [0.85, 0.55, 0.55, 1], collider=False),
                  [0.85, 0.55, 0.55, 1], "Fabric", (3.0, 2.2), (0.4, 0.4)),
        box("Bath", (6.8, 0.3, 4.6), (2.2, 0.6, 1.4), white := [0.96, 0.96, 0.98, 1]),
        box("Sink", (7.55, 0.45, 1.6), (0.9, 0.9, 1.2), white),
        box("Wardrobe", (-7.4, 1.0, 4.8), (1.0, 2.0, 1.8), wood),
        box("Toy Shelf", (-2.0, 0.3, 5.6), (2.2, 0.6, 0.6), [0.95, 0.8, 0.55, 1]),
    ]
    crib = group("Crib", (-5.5, 0, 2.5), [
        box("Frame", (0, 0.25, 0), (1.4, 0.5, 0.8), [0.97, 0.9, 0.8, 1]),
        box("bed", (0, 0.55, 0), (1.2, 0.1, 0.7), [0.8, 0.9, 1.0, 1], tag="Baby"),
        {"name": "CribAnchor", "position": [0, 0.62, 0], "rotation": [0, 90, 0]},
    ])
    chair = group("Baby Chair", (-3.0, 0, -3.6), [
        box("Legs", (0, 0.2, 0), (0.5, 0.4, 0.5), [0.95, 0.75, 0.4, 1]),
        box("chair", (0, 0.42, 0), (0.6, 0.06, 0.6), [0.98, 0.85, 0.55, 1], tag="Baby"),
        box("Back", (-0.28, 0.7, 0), (0.06, 0.5, 0.6), [0.98, 0.85, 0.55, 1], collider=False),
        {"name": "ChairAnchor", "position": [0, 0.45, 0], "rotation": [0, 90, 0]},
    ], rotation=(0, 0, 0))
    return [
        patterned(box("Floor", (0, -0.5, 0), (16, 1, 12), floor), floor, "Wood", (16, 12), (2.4, 0.72)),
        group("Walls", (0, 0, 0), walls), room_finishes(), group("Furniture", (0, 0, 0), furniture), crib, chair,
        {"template": "Bottle", "position": [4.0, 0.75, -1.6]},
        {"template": "Pacifier", "position": [-6.6, 0.8, -3.6]},
        {"template": "Plane", "position": [-2.4, 0.6, 5.6]},
        {"template": "Train", "position": [-1.6, 0.6, 5.6]},
        {"template": "Bear", "position": [-6.5, 0.8, -2.2]},
        {"template": "Baby", "position": [-3.0, 0.45, -3.6], "rotation": [0, 90, 0], "overrides": [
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
