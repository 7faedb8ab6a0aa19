#!/usr/bin/env python3
"""Writes content/scenes/Characters.json: every character of the game side by side under a
close camera, for looking them over (`--scene Characters`) and for the screenshot tests.

The mother and the nanny (in both outfits) come from content/templates/Mother.json and the
menu's outfits, the babies from content/templates/Baby.json (run make_house.py first), Grandpa
from scenelib. Three babies show the faces of crying, clapping and sleeping: a small
controller (content/assets/CharacterGalleryBaby.json) holds each in the state its "Pose" asks."""
import json
import os

from scenelib import CONTENT, GRANDPA_LOOKS, NANNY_APRON_OUTFIT, call, figure_face, write_json

# Where each character stands along X, facing the camera (-Z).
MOTHER_X, NANNY_X, NANNY_APRON_X, GRANDPA_X = -1.65, -0.85, -0.05, 0.75
BABIES = [("Crying Baby", 1.45, "Cry"), ("Clapping Baby", 1.95, "Clap"), ("Sleeping Baby", 2.45, "sleep")]
BENCH_TOP = 0.6  # the babies sit on a bench, their faces about as high as the grown-ups' chests

# The gallery's baby controller: "None" and the baby's own state names, entered for good
# once the Integer "Pose" names them (1-based, in the order of POSES).
POSES = [("Cry", "Baby_Cry"), ("Clap", "Baby_Clap"), ("ToyJoy", "Baby_ToyJoy"), ("sleep", "Baby_Sleep"),
         ("baby_sit", "Baby_Sit")]


def gallery_controller():
    states = [{"Name": "None", "Clip": "Baby_Idle"}] + [{"Name": n, "Clip": c} for n, c in POSES]
    transitions = [{"From": "None", "To": n, "Duration": 0, "Conditions": [
        {"Parameter": "Pose", "Mode": "Equals", "Threshold": i + 1}]} for i, (n, _) in enumerate(POSES)]
    return {"type": "AnimatorController", "Parameters": [{"Name": "Pose", "Type": "Int", "Default": 0}],
            "Layers": [{"Name": "Base Layer", "DefaultState": "None", "States": states,
                        "Transitions": transitions}]}


def looks_of(template, path):
    """The components of the object at `path` (names joined by "/") inside a template."""
    with open(os.path.join(CONTENT, "templates", template + ".json")) as f:
        node = json.load(f)
    for name in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == name)
    return node["components"]


def drawn(components, keep=("Animator", "HumanoidFigure", "FigureRenderer", "FigureFace")):
    return [dict(c) for c in components if c["type"] in keep]


def standing(name, x, components, y=0.0):
    return {"name": name, "position": [x, y, 0], "rotation": [0, 180, 0], "components": components}


def characters():
    mother = drawn(looks_of("Mother", "Looks/Model"))
    nanny = drawn(looks_of("Mother", "Looks/Nanny"))
    nanny_apron = [dict(c, **NANNY_APRON_OUTFIT) if c["type"] == "HumanoidFigure" else c for c in nanny]
    grandpa = [{"type": "Animator", "Controller": "SprayTargetAnimator"}, GRANDPA_LOOKS, {"type": "FigureRenderer"},
               figure_face({"Hit": "Cry", "Down": "Sleep"})]
    baby = drawn(looks_of("Baby", "Model"))
    out = [standing("Mother", MOTHER_X, mother), standing("Nanny", NANNY_X, nanny),
           standing("Nanny Apron", NANNY_APRON_X, nanny_apron), standing("Grandpa", GRANDPA_X, grandpa),
           {"name": "Bench", "position": [1.95, BENCH_TOP / 2, 0.05], "scale": [1.6, BENCH_TOP, 0.5],
            "components": [{"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": [0.93, 0.86, 0.74, 1]}}]}]
    for name, x, state in BABIES:
        looks = [dict(c, Controller="CharacterGalleryBaby") if c["type"] == "Animator" else c for c in baby]
        pose = 1 + [n for n, _ in POSES].index(state)
        looks.append({"type": "EventTriggers", "OnStartEvent": [call(name, "Animator", "SetInteger", "Pose", pose)]})
        out.append(standing(name, x, looks, y=BENCH_TOP))
    return out


def scene():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0.4, 1.25, -3.3], "rotation": [7, 0, 0],
         "components": [{"type": "Camera", "FieldOfView": 50, "BackgroundColor": [0.62, 0.74, 0.86, 1]}]},
        # From over the camera's shoulder, onto the faces.
        {"name": "Sun", "rotation": [40, 20, 0], "components": [
            {"type": "Light", "Color": [1, 0.97, 0.9, 1], "Intensity": 0.75, "ShadowStrength": 0.5,
             "AmbientColor": [0.45, 0.43, 0.42, 1]}]},
        {"name": "Floor", "scale": [0.8, 1, 0.5], "components": [
            {"type": "MeshRenderer", "Mesh": "Plane", "CastShadows": False,
             "Material": {"Color": [0.78, 0.66, 0.52, 1], "Properties": {"_Specular": 0}}}]},
    ] + characters()}


def main():
    write_json(os.path.join("assets", "CharacterGalleryBaby.json"), gallery_controller())
    write_json(os.path.join("scenes", "Characters.json"), scene())


if __name__ == "__main__":
    main()
