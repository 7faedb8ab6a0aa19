#!/usr/bin/env python3
"""Writes the game's procedural animation clips to content/assets/clips/.

Every clip is sampled from small functions of time (sines for cycles, planar leg solves for
crouching and sitting). Rotations are local Euler angles in degrees [x, y, z] of bones whose
rest pose is standing straight with the arms hanging (identity rotations), in our left-handed
world (+X right, +Y up, +Z forward). Sign rules that follow from that:
  x > 0 tips a bone's tip backwards when it hangs down (knee bend, arm swing back) and
        forwards when it points up (spine lean, head nod down);
  z > 0 swings a hanging bone's tip towards +X (right arm out, left arm in);
  y > 0 turns to the right.
Hips positions are offsets from the figure's rest pose ("RelativePositions"), so a clip fits
any figure built from the same proportions. Run: python3 tools/animation/make_clips.py
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "assets", "clips")

# Leg lengths as HumanoidFigure.cpp builds them from FigureProportions (keep in step).
def legs(height, hip_height, ankle_height):
    hip_joint = hip_height * height
    ankle = ankle_height * height
    leg = hip_joint - ankle
    thigh = 0.49 * leg
    return {"hip_joint": hip_joint, "ankle": ankle, "thigh": thigh, "shin": leg - thigh,
            "hips": hip_joint + 0.03 * height}

ADULT = legs(1.65, 0.53, 0.04)
BABY = legs(0.7, 0.34, 0.045)

TAU = 2.0 * math.pi


def leg_solve(body, drop, forward):
    """Thigh, knee and foot x angles that keep the foot flat on the ground, forward metres
    ahead of the hip, after the hips sink by drop metres."""
    thigh, shin = body["thigh"], body["shin"]
    down = body["hip_joint"] - drop - body["ankle"]
    reach = min(math.hypot(down, forward), thigh + shin - 1e-4)
    knee_inside = math.acos(max(-1.0, min(1.0, (thigh ** 2 + shin ** 2 - reach ** 2) / (2 * thigh * shin))))
    at_hip = math.acos(max(-1.0, min(1.0, (thigh ** 2 + reach ** 2 - shin ** 2) / (2 * thigh * reach))))
    thigh_angle = math.atan2(forward, down) + at_hip  # forward of straight down
    knee = math.pi - knee_inside
    hip_x = -math.degrees(thigh_angle)
    knee_x = math.degrees(knee)
    return hip_x, knee_x, -(hip_x + knee_x)


class Clip:
    def __init__(self, name, length, loop, keys_per_second=15):
        self.name, self.length, self.loop = name, length, loop
        count = max(9, int(round(length * keys_per_second)) + 1)
        self.times = [length * i / (count - 1) for i in range(count)]
        self.rotations = {}
        self.positions = {}
        self.root = []

    def sample(self, pose):
        """pose(t, p) -> {"Bone": [x, y, z], "@Hips": [dx, dy, dz], "@Root": [x, y, z]},
        with p the cycle phase 0..1."""
        for t in self.times:
            frame = pose(t, t / self.length)
            for bone, value in frame.items():
                if bone == "@Root":
                    self.root.append((t, value))
                elif bone.startswith("@"):
                    self.positions.setdefault(bone[1:], []).append((t, value))
                else:
                    self.rotations.setdefault(bone, []).append((t, value))
        return self

    def json(self):
        def keys(samples, digits):
            return [{"Time": round(t, 4), "Value": [round(v, digits) + 0.0 for v in value]} for t, value in samples]

        curves = []
        bones = list(self.rotations) + [b for b in self.positions if b not in self.rotations]
        for bone in bones:
            curve = {"Bone": bone}
            rot = self.rotations.get(bone)
            if rot and any(abs(v) > 1e-3 for _, value in rot for v in value):
                curve["Rotations"] = keys(rot, 2)
            if bone in self.positions:
                curve["Positions"] = keys(self.positions[bone], 4)
            if len(curve) > 1:
                curves.append(curve)
        lines = ['{"type": "AnimationClip", "Length": %s, "Loop": %s, "RelativePositions": true,'
                 % (round(self.length, 4), "true" if self.loop else "false")]
        if self.root:
            # Every root path here is a straight line at a steady speed: its ends say it all.
            ends = [self.root[0], self.root[-1]]
            lines.append(' "RootMotion": {"Positions": %s},' % json.dumps(keys(ends, 4)))
        lines.append(' "Curves": [')
        lines.append(",\n".join("  " + json.dumps(c) for c in curves))
        lines.append(" ]}")
        return "\n".join(lines) + "\n"


def lerp(a, b, t):
    return a + (b - a) * t


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def keyed(t, keys):
    """Smooth interpolation through (time, value) pairs, values being numbers or lists."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            s = smooth((t - t0) / (t1 - t0))
            if isinstance(v0, list):
                return [lerp(a, b, s) for a, b in zip(v0, v1)]
            return lerp(v0, v1, s)
    return keys[-1][1]


# ---- the mother

def gait(p, stride, knee_lift, arm, elbow, lean=0.0, bob=0.03, twist=6.0, reverse=False):
    """A walking or running cycle: the left foot is furthest forward at p = 0."""
    a = TAU * p * (-1 if reverse else 1)
    c, s = math.cos(a), math.sin(a)
    # The foot is in the air while its leg swings the way the body goes.
    swing_left, swing_right = max(0.0, -s), max(0.0, s)
    return {
        "Hips": [0, twist * c, 0],
        "@Hips": [0, -bob * c * c, 0],
        "Spine": [lean * 0.5, 0, 0],
        "Chest": [lean * 0.5, -1.4 * twist * c, 0],
        "Neck": [-lean * 0.4, 0.4 * twist * c, 0],
        "Head": [-lean * 0.4, 0.4 * twist * c, 0],
        "LeftUpperLeg": [-stride * c, 0, 0],
        "RightUpperLeg": [stride * c, 0, 0],
        "LeftLowerLeg": [5 + knee_lift * swing_left, 0, 0],
        "RightLowerLeg": [5 + knee_lift * swing_right, 0, 0],
        "LeftFoot": [-0.3 * knee_lift * swing_left + 0.25 * stride * c, 0, 0],
        "RightFoot": [-0.3 * knee_lift * swing_right - 0.25 * stride * c, 0, 0],
        "LeftUpperArm": [arm * c, 0, -5],
        "RightUpperArm": [-arm * c, 0, 5],
        "LeftLowerArm": [-elbow - 0.3 * elbow * max(0.0, -c), 0, 0],
        "RightLowerArm": [-elbow - 0.3 * elbow * max(0.0, c), 0, 0],
    }


def mother_idle(t, p):
    b = math.sin(2 * TAU * p)  # breathing: twice in the clip
    return {
        "@Hips": [0.004 * math.sin(TAU * p + 0.5), -0.002 * (1 + math.sin(2 * TAU * p)), 0],
        "Spine": [1.0 * b, 0, 0],
        "Chest": [1.5 * b, 0, 0],
        "Head": [2 * math.sin(2 * TAU * p), 6 * math.sin(TAU * p + 1.0), 0],
        "LeftUpperArm": [2 * b, 0, -5 - 1.5 * b],
        "RightUpperArm": [2 * b, 0, 5 + 1.5 * b],
        "LeftLowerArm": [-10, 0, 0],
        "RightLowerArm": [-10, 0, 0],
        "LeftUpperLeg": [0, 0, -2],
        "RightUpperLeg": [0, 0, 2],
    }


def with_root(pose, velocity):
    def f(t, p):
        frame = pose(t, p)
        frame["@Root"] = [velocity[0] * t, 0, velocity[2] * t]
        return frame
    return f


def strafe(p, side):
    """Side steps towards side (-1 left, +1 right)."""
    a = TAU * p
    c, s = math.cos(a), math.sin(a)
    lead = 7 * (1 + c)
    frame = {
        "@Hips": [0, -0.02 * (1 - c * c), 0],
        "Spine": [2, 0, -3 * side],
        "Head": [0, 0, 2 * side],
        "LeftUpperLeg": [-3, 0, -lead],
        "RightUpperLeg": [-3, 0, lead],
        "LeftLowerLeg": [6 + 30 * max(0.0, side * -s), 0, 0],
        "RightLowerLeg": [6 + 30 * max(0.0, side * s), 0, 0],
        "LeftFoot": [-3, 0, lead],
        "RightFoot": [-3, 0, -lead],
        "LeftUpperArm": [4 * s, 0, -8 - 3 * c],
        "RightUpperArm": [-4 * s, 0, 8 + 3 * c],
        "LeftLowerArm": [-18, 0, 0],
        "RightLowerArm": [-18, 0, 0],
    }
    return frame


CROUCH_DROP = 0.36


def crouch(p, step=0.0):
    hip_x, knee_x, foot_x = leg_solve(ADULT, CROUCH_DROP, 0.10)
    b = math.sin(TAU * p)
    c = math.cos(TAU * p)
    left, right = step * c, -step * c
    return {
        "@Hips": [0, -CROUCH_DROP - 0.005 * b - 0.02 * abs(step) / 15 * (1 - c * c), 0],
        "Spine": [18 + 1.0 * b, 0, 0],
        "Chest": [8 + 1.0 * b, 0, 0],
        "Neck": [-10, 0, 0],
        "Head": [-12, 0, 0],
        "LeftUpperLeg": [hip_x + left, 0, -6],
        "RightUpperLeg": [hip_x + right, 0, 6],
        "LeftLowerLeg": [knee_x + 0.6 * abs(step) * max(0.0, -math.sin(TAU * p)), 0, 0],
        "RightLowerLeg": [knee_x + 0.6 * abs(step) * max(0.0, math.sin(TAU * p)), 0, 0],
        "LeftFoot": [foot_x - left, 0, 0],
        "RightFoot": [foot_x - right, 0, 0],
        "LeftUpperArm": [-35 + 3 * b, 0, -8],
        "RightUpperArm": [-35 + 3 * b, 0, 8],
        "LeftLowerArm": [-40, 0, 0],
        "RightLowerArm": [-40, 0, 0],
    }


def mother_jump(t, p):
    # Gather, push off with the arms thrown up, tuck at the top.
    sink = keyed(t, [(0, 0.0), (0.15, 0.16), (0.28, -0.02), (0.6, 0.0)])
    hip_x, knee_x, foot_x = leg_solve(ADULT, max(sink, 0.0), 0.06)
    tuck = keyed(t, [(0, 0.0), (0.3, 0.0), (0.6, 1.0)])
    arms = keyed(t, [(0, 10.0), (0.15, 35.0), (0.3, -150.0), (0.6, -120.0)])
    return {
        "@Hips": [0, -sink, 0],
        "Spine": [keyed(t, [(0, 0.0), (0.15, 20.0), (0.3, -4.0), (0.6, 6.0)]), 0, 0],
        "Head": [keyed(t, [(0, 0.0), (0.15, -10.0), (0.3, -5.0)]), 0, 0],
        "LeftUpperLeg": [hip_x - 35 * tuck, 0, -4],
        "RightUpperLeg": [hip_x - 25 * tuck, 0, 4],
        "LeftLowerLeg": [knee_x + 55 * tuck, 0, 0],
        "RightLowerLeg": [knee_x + 45 * tuck, 0, 0],
        "LeftFoot": [foot_x + keyed(t, [(0.15, 0.0), (0.3, 30.0), (0.6, 10.0)]), 0, 0],
        "RightFoot": [foot_x + keyed(t, [(0.15, 0.0), (0.3, 30.0), (0.6, 10.0)]), 0, 0],
        "LeftUpperArm": [arms, 0, -12],
        "RightUpperArm": [arms, 0, 12],
        "LeftLowerArm": [-20, 0, 0],
        "RightLowerArm": [-20, 0, 0],
    }


def mother_fall(t, p):
    # Arms thrown up and forward with bent elbows to brace, knees drawn up: a fall, not a T.
    a = TAU * p
    return {
        "Spine": [-6, 0, 0],
        "Head": [8, 0, 0],
        "LeftUpperLeg": [-35 + 8 * math.sin(a), 0, -6],
        "RightUpperLeg": [-20 - 8 * math.sin(a), 0, 6],
        "LeftLowerLeg": [50 + 8 * math.sin(a), 0, 0],
        "RightLowerLeg": [35 - 8 * math.sin(a), 0, 0],
        "LeftUpperArm": [-120 + 10 * math.sin(2 * a), 0, -30],
        "RightUpperArm": [-120 + 10 * math.sin(2 * a + 0.8), 0, 30],
        "LeftLowerArm": [-45, 0, 0],
        "RightLowerArm": [-45, 0, 0],
    }


def mother_carry(t, p):
    # Both arms cradle a baby in front of the chest.
    b = math.sin(TAU * p)
    return {
        "LeftShoulder": [0, 0, 3],
        "RightShoulder": [0, 0, -3],
        "LeftUpperArm": [-35 + 2 * b, 0, 14],
        "RightUpperArm": [-35 + 2 * b, 0, -14],
        "LeftLowerArm": [-95, 25, 0],
        "RightLowerArm": [-95, -25, 0],
        "LeftHand": [0, 0, 10],
        "RightHand": [0, 0, -10],
    }


def mother_pickup(t, p):
    # Both arms reach forward and down for the object and come back with it.
    r = math.sin(math.pi * p)
    return {
        "LeftUpperArm": [lerp(-10, -65, r), 0, lerp(-70, -12, r)],
        "RightUpperArm": [lerp(-10, -65, r), 0, lerp(70, 12, r)],
        "LeftLowerArm": [lerp(-25, -10, r), 0, 0],
        "RightLowerArm": [lerp(-25, -10, r), 0, 0],
    }


# ---- the baby
# The baby is always sat somewhere (its chair, the crib, the changing table, the mother's arm)
# or lying asleep, so every waking clip is seated: the hips rest on the seat with the thighs
# flat on it and the legs stretched forward, as a baby sits.

BABY_SEAT = 0.072     # the hips bone above the seat: the thighs' undersides just touch it
BABY_LYING = 0.076    # the hips bone above the mattress when on its back


def seated(pose, kick=0.0, bounce=0.0):
    """A waking pose on the seat: `kick` swings the lower legs (degrees), `bounce` lifts the hips."""
    legs = {
        "@Hips": [0, BABY_SEAT + bounce - BABY["hips"], 0],
        "LeftUpperLeg": [-86, 0, -14], "RightUpperLeg": [-86, 0, 14],
        "LeftLowerLeg": [kick, 0, 0], "RightLowerLeg": [-kick, 0, 0],
        "LeftFoot": [-10, 0, 0], "RightFoot": [-10, 0, 0],
    }
    out = dict(legs)
    for bone, value in pose.items():
        if bone == "@Hips":
            out[bone] = [out[bone][i] + value[i] for i in range(3)]
        else:
            out[bone] = value
    return out


def baby_idle(t, p):
    a = TAU * p
    return seated({
        "@Hips": [0, 0, 0],
        "Hips": [0, 0, 3 * math.sin(a)],
        "Spine": [4, 0, -2 * math.sin(a)],
        "Head": [3 * math.sin(2 * a), 18 * math.sin(a + 0.6), 0],
        "LeftUpperArm": [-25, 0, -20 - 5 * math.sin(a)],
        "RightUpperArm": [-25, 0, 20 - 5 * math.sin(a)],
        "LeftLowerArm": [-40, 0, 0],
        "RightLowerArm": [-40, 0, 0],
    }, kick=6 * math.sin(a))


def baby_cry(t, p):
    # Sobbing: the head thrown back, fists waving by the face.
    a = TAU * p
    sob = math.sin(2 * a)
    return seated({
        "@Hips": [0, -0.004 * (1 + sob), 0],
        "Spine": [2 + 3 * sob, 0, 0],
        "Chest": [-4 + 4 * sob, 0, 0],
        "Head": [-18 + 6 * sob, 10 * math.sin(3 * a), 0],
        "LeftUpperArm": [-70 + 25 * math.sin(a), 0, -35],
        "RightUpperArm": [-70 - 25 * math.sin(a), 0, 35],
        "LeftLowerArm": [-70 - 15 * math.sin(a), 0, 0],
        "RightLowerArm": [-70 + 15 * math.sin(a), 0, 0],
    }, kick=15 * math.sin(2 * a))


def baby_clap(t, p):
    a = TAU * p
    together = 0.5 * (1 - math.cos(a))  # 0 apart at p = 0, 1 touching at p = 0.5
    return seated({
        "@Hips": [0, 0.004 * together, 0],
        "Head": [6 * together - 4, 0, 0],
        "LeftUpperArm": [-65, 0, lerp(-20, 22, together)],
        "RightUpperArm": [-65, 0, lerp(20, -22, together)],
        "LeftLowerArm": [-45, lerp(-10, 20, together), 0],
        "RightLowerArm": [-45, lerp(10, -20, together), 0],
    }, kick=8 * math.sin(a))


def baby_toy_joy(t, p):
    a = TAU * p
    bounce = abs(math.sin(a))
    return seated({
        "Spine": [-5, 0, 4 * math.sin(a)],
        "Head": [-10, 12 * math.sin(a), 0],
        "LeftUpperArm": [-140 + 25 * math.sin(2 * a), 0, -30],
        "RightUpperArm": [-140 + 25 * math.sin(2 * a), 0, 30],
        "LeftLowerArm": [-20, 0, 0],
        "RightLowerArm": [-20, 0, 0],
        "LeftHand": [0, 0, 20 * math.sin(4 * a)],
        "RightHand": [0, 0, -20 * math.sin(4 * a)],
    }, kick=20 * bounce, bounce=0.012 * bounce)


def baby_sleep(t, p):
    # On its back, head towards -Z, knees up, hands by the head.
    breath = math.sin(TAU * p)
    return {
        "@Hips": [0, BABY_LYING - BABY["hips"], 0],
        "Hips": [-90, 0, 0],
        "Spine": [0, 0, 0],
        "Chest": [-2 * breath, 0, 0],
        # Chin tucked a little: the round back of the head, not the neck, rests on the mattress.
        "Head": [16, 25, 0],
        "LeftUpperArm": [-150, 0, -25],
        "RightUpperArm": [-150, 0, 25],
        "LeftLowerArm": [-75, 0, 0],
        "RightLowerArm": [-75, 0, 0],
        "LeftUpperLeg": [-35, 0, -20],
        "RightUpperLeg": [-35, 0, 20],
        "LeftLowerLeg": [55, 0, 0],
        "RightLowerLeg": [55, 0, 0],
    }


def baby_sit(t, p):
    a = TAU * p
    return seated({
        "Spine": [6, 0, 3 * math.sin(a)],
        "Chest": [2, 0, 0],
        "Head": [4 * math.sin(2 * a), 20 * math.sin(a + 0.5), 0],
        "LeftUpperArm": [-30 + 4 * math.sin(a), 0, -12],
        "RightUpperArm": [-30 - 4 * math.sin(a), 0, 12],
        "LeftLowerArm": [-35, 0, 0],
        "RightLowerArm": [-35, 0, 0],
    })


# ---- the spraying mini-game's target (a stooped old man)

def target_idle(t, p):
    b = math.sin(TAU * p)
    return {
        "Spine": [12 + 1.5 * b, 0, 0], "Chest": [6, 0, 0], "Neck": [-10, 0, 0],
        "Head": [-6, 8 * math.sin(TAU * p + 0.7), 0],
        "LeftUpperArm": [-8, 0, -10], "RightUpperArm": [-8, 0, 10],
        "LeftLowerArm": [-30, 0, 0], "RightLowerArm": [-30, 0, 0],
        "LeftUpperLeg": [-6, 0, -2], "RightUpperLeg": [-6, 0, 2],
        "LeftLowerLeg": [10, 0, 0], "RightLowerLeg": [10, 0, 0],
    }


def target_hit(t, p):
    """Recoils with his arms up before his face, shaking."""
    shake = math.sin(6 * TAU * p)
    return {
        "Spine": [-10 + 2 * shake, 0, 0], "Chest": [-6, 0, 0], "Head": [18, 6 * shake, 0],
        "LeftUpperArm": [-110, 0, -25], "RightUpperArm": [-110, 0, 25],
        "LeftLowerArm": [-80, 0, 0], "RightLowerArm": [-80, 0, 0],
        "LeftUpperLeg": [-10, 0, -4], "RightUpperLeg": [8, 0, 4],
        "LeftLowerLeg": [15, 0, 0], "RightLowerLeg": [15, 0, 0],
    }


def target_dodge(t, p):
    """Leans and steps aside, then back, over and over."""
    lean = 22 * math.sin(TAU * p)
    return {
        "@Hips": [0.18 * math.sin(TAU * p), -0.03, 0],
        "Spine": [8, 0, lean], "Chest": [4, 0, 0.5 * lean], "Head": [-5, 0, -0.4 * lean],
        "LeftUpperArm": [-20, 0, -30], "RightUpperArm": [-20, 0, 30],
        "LeftLowerArm": [-40, 0, 0], "RightLowerArm": [-40, 0, 0],
        "LeftUpperLeg": [-8, 0, -6 - 0.3 * lean], "RightUpperLeg": [-8, 0, 6 - 0.3 * lean],
        "LeftLowerLeg": [12, 0, 0], "RightLowerLeg": [12, 0, 0],
    }


def target_down(t, p):
    """Knocked over backwards in the first second, then twitching on the floor, curled up
    with his hands to his head rather than spread out flat."""
    fall = smooth(t / 1.0)
    twitch = (1 - fall * 0.7) * 3 * math.sin(5 * TAU * p)
    return {
        "@Hips": [0, -0.78 * fall, -0.25 * fall],
        "Hips": [-85 * fall, 0, 0],
        "Spine": [8 * (1 - fall) + twitch, 0, 0], "Head": [-10 * fall, 20 * fall, 0],
        "LeftUpperArm": [-120 * fall, 0, -20 - 15 * fall], "RightUpperArm": [-120 * fall, 0, 20 + 15 * fall + twitch],
        "LeftLowerArm": [-20 - 80 * fall, 0, 0], "RightLowerArm": [-20 - 80 * fall, 0, 0],
        "LeftUpperLeg": [-50 * fall, 0, -8], "RightUpperLeg": [-25 * fall, 0, 8],
        "LeftLowerLeg": [70 * fall, 0, 0], "RightLowerLeg": [40 * fall, 0, 0],
    }


def spray_target_clips():
    return [
        Clip("SprayTarget_Idle", 3.0, True, 8).sample(target_idle),
        Clip("SprayTarget_Hit", 0.8, True, 25).sample(target_hit),
        Clip("SprayTarget_Dodge", 1.2, True, 20).sample(target_dodge),
        Clip("SprayTarget_Down", 4.0, False, 15).sample(target_down),
    ]


def clips():
    return [
        Clip("Mother_Idle", 3.0, True).sample(mother_idle),
        Clip("Mother_Walk", 1.0, True, 20).sample(
            with_root(lambda t, p: gait(p, 22, 45, 18, 15), (0, 0, 1.4))),
        Clip("Mother_Run", 0.7, True, 30).sample(
            with_root(lambda t, p: gait(p, 40, 85, 35, 75, lean=10, bob=0.05, twist=9), (0, 0, 3.5))),
        Clip("Mother_WalkBack", 1.2, True, 20).sample(
            with_root(lambda t, p: gait(p, 16, 35, 10, 15, lean=-2, bob=0.02, reverse=True), (0, 0, -1.0))),
        Clip("Mother_StrafeLeft", 1.0, True, 20).sample(with_root(lambda t, p: strafe(p, -1), (-1.0, 0, 0))),
        Clip("Mother_StrafeRight", 1.0, True, 20).sample(with_root(lambda t, p: strafe(p, 1), (1.0, 0, 0))),
        Clip("Mother_CrouchIdle", 2.0, True).sample(lambda t, p: crouch(p)),
        Clip("Mother_CrouchWalk", 1.2, True, 20).sample(with_root(lambda t, p: crouch(p, 15), (0, 0, 0.6))),
        Clip("Mother_Jump", 0.6, False, 30).sample(mother_jump),
        Clip("Mother_Fall", 1.0, True, 20).sample(mother_fall),
        Clip("Mother_Carry", 2.0, True).sample(mother_carry),
        Clip("Mother_Pickup", 0.5, False, 30).sample(mother_pickup),
        Clip("Baby_Idle", 2.5, True).sample(baby_idle),
        Clip("Baby_Cry", 1.2, True, 25).sample(baby_cry),
        Clip("Baby_Clap", 0.6, True, 30).sample(baby_clap),
        Clip("Baby_ToyJoy", 1.0, True, 25).sample(baby_toy_joy),
        Clip("Baby_Sleep", 4.0, True, 5).sample(baby_sleep),
        Clip("Baby_Sit", 3.0, True, 8).sample(baby_sit),
    ] + spray_target_clips()


def main():
    os.makedirs(OUT, exist_ok=True)
    for clip in clips():
        path = os.path.join(OUT, clip.name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(clip.json())
        print("wrote", os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
