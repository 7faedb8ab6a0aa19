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

from scenelib import box, group, shape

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
             "OnTriggerEnterEvent": [{"target": name, "component": "Nook::ButtonEventsAssign",
                                      "operation": "AssignEvents"}],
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
def call(target, component, operation, *args):
    entry = {"target": target, "operation": operation}
    if component:
        entry["component"] = component
    if args:
        entry["args"] = list(args)
    return entry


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
    and, within a metre, catches her, which fails the level. His sight (6 m ahead) needs a
    "PlayerDetectionBox" on the mother, which she does not carry yet."""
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
         "Waypoints": path + "/Route", "Eyes": path + "/Grandpa/Eyes", "StoppingDistance": 0.4}],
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
            set_active(toys + "Gate", False), set_active(toys + "Gate/Want Bear", True)])]},
        {"name": "Gate", "active": False, "children": [
            {"name": "Want Bear", "active": False, "components": [want("bear", "And now the teddy bear")]}]},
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
        activity(1, (4.0, 0, -3.6), 0, 1, request("bottle") + [
            facade("ChangeTask", "Fetch the bottle from the kitchen table, fill it at the milk station and give it "
                                 "to the baby in the living room"),
            facade("ChangeHint", "Walk with the joystick, drag to look around, and press Pick up when the "
                                 "crosshair lights up")]),
        activity(2, (2.0, 0, -3.6), -90, 1, request("pacifier") + [
            facade("ChangeTask", "The pacifier fell in the living room: wash it at the bathroom sink, then give "
                                 "it to the baby"),
            facade("ChangeHint", "An unwashed pacifier makes the baby cry")], countdown=90),
        activity(3, (-1.5, 0, -1.2), -90, 3, request("plane") + [
            facade("ChangeTask", "The baby wants the toy plane from the nursery shelf")],
            per_task=[set_active(toys + "Want Train", True), set_active(toys + "Gate", True)],
            countdown=120, cash=150, children=toy_steps),
        activity(4, (-1.6, 0, -3.6), -90, 1, request("sleep") + [
            facade("ChangeTask", "The baby is sleepy: pick it up and put it to bed in the nursery crib")],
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
        box("Rug", (-3.5, 0.01, -2.6), (3.0, 0.02, 2.2), [0.85, 0.55, 0.55, 1], collider=False),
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
        box("Floor", (0, -0.5, 0), (16, 1, 12), floor),
        group("Walls", (0, 0, 0), walls), group("Furniture", (0, 0, 0), furniture), crib, chair,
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
        activities(), countdown_canvas(), navigation(),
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
