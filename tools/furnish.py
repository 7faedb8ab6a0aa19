"""Shaped meshes for the House: furniture, fixtures, doors, windows and the items, written as
MeshRenderer "Shape" objects (the engine builds and caches the meshes; see content/README.md).

Each piece of furniture is one mesh with vertex colours, so it costs one draw call whatever
its number of parts. Pieces that stop the mother keep their box collider exactly where the
old box was (same centre, same size, no scale); everything added around them is visual only
and stays out of her way (on walls, on top of or inside the colliders, or flat on the floor)."""
import math

WHITE = [1, 1, 1, 1]


def _r(values):
    return [round(float(v), 4) for v in values]


def part(kind, pos=(0, 0, 0), color=None, rot=None, **fields):
    p = {"Kind": kind, "Position": _r(pos)}
    if color is not None:
        p["Color"] = _r(color)
    if rot:
        p["Rotation"] = _r(rot)
    for key, value in fields.items():
        p[key] = value
    return p


# Rounding below this does not show at phone size but costs triangles (a rounded box has nine
# times the triangles of a plain one, and the software rasterizer pays for each).
FINE_BEVEL = 0.015


def rbox(size, pos=(0, 0, 0), color=None, bevel=0.0, rot=None, seg=2):
    """A rounded box; `seg` steps round each edge (2 keeps small parts cheap)."""
    fields = {"Size": _r(size)}
    if bevel >= FINE_BEVEL or (bevel and bevel >= min(size) / 2 - 1e-6):
        fields["Bevel"] = round(bevel, 4)
        fields["Segments"] = seg
    return part("RoundedBox", pos, color, rot, **fields)


def ball(diameter, pos=(0, 0, 0), color=None, seg=2, stretch=(1, 1, 1)):
    size = [diameter * s for s in stretch]
    return rbox(size, pos, color, bevel=min(size) / 2, seg=seg)


def rcyl(diameter, height, pos=(0, 0, 0), color=None, bevel=0.0, rot=None, seg=12, depth=None):
    fields = {"Size": _r((diameter, height, depth if depth is not None else diameter)), "Segments": seg}
    if bevel >= FINE_BEVEL or (bevel and bevel >= min(diameter, height) / 2 - 1e-6):
        fields["Bevel"] = round(bevel, 4)
    return part("RoundedCylinder", pos, color, rot, **fields)


def lathe(profile, pos=(0, 0, 0), color=None, rot=None, seg=16, sharp=None):
    fields = {"Profile": [_r(p) for p in profile], "Segments": seg}
    if sharp is not None:
        fields["SharpAngle"] = sharp
    return part("Lathe", pos, color, rot, **fields)


def extrude(outline, depth, pos=(0, 0, 0), color=None, rot=None, sharp=None):
    fields = {"Outline": [_r(p) for p in outline], "Depth": round(depth, 4)}
    if sharp is not None:
        fields["SharpAngle"] = sharp
    return part("Extrusion", pos, color, rot, **fields)


def group(parts, occlusion=0.0, pos=(0, 0, 0), rot=None):
    g = part("Group", pos, None, rot, Parts=list(parts))
    if occlusion:
        g["Occlusion"] = occlusion
    return g


def arc(cx, cy, r, a0, a1, steps):
    """Points on a circle from angle a0 to a1 (degrees), both ends included."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def rounded_rect(w, h, r, steps=3, top_only=False):
    """A w x h outline centred on x 0, from y 0 up, its corners rounded by r."""
    x0, x1 = -w / 2, w / 2
    if top_only:
        return [(x0, 0), (x1, 0)] + arc(x1 - r, h - r, r, 0, 90, steps) + arc(x0 + r, h - r, r, 90, 180, steps)
    return (arc(x0 + r, r, r, 180, 270, steps) + arc(x1 - r, r, r, 270, 360, steps) +
            arc(x1 - r, h - r, r, 0, 90, steps) + arc(x0 + r, h - r, r, 90, 180, steps))


def torus(radius, tube, pos=(0, 0, 0), color=None, rot=None, seg=16, steps=8):
    profile = [(radius + tube * math.cos(2 * math.pi * i / steps), tube * math.sin(2 * math.pi * i / steps))
               for i in range(steps)]
    return lathe(profile + [profile[0]], pos, color, rot, seg)


def renderer(shape, color=WHITE, blended=False, shadows=True):
    material = {"Color": _r(color)}
    if blended:
        material["Blended"] = True
    r = {"type": "MeshRenderer", "Shape": shape, "Material": material}
    if not shadows:
        r["CastShadows"] = False
    return r


def visual(name, position, shape, rotation=(0, 0, 0), color=WHITE, blended=False, shadows=True, children=()):
    obj = {"name": name, "position": _r(position), "rotation": _r(rotation),
           "components": [renderer(shape, color, blended, shadows)]}
    if children:
        obj["children"] = list(children)
    return obj


def solid(name, position, size, shape, children=(), **extra):
    """A piece the mother bumps into: the old box collider (same centre and size) drawn as `shape`."""
    obj = {"name": name, "position": _r(position), "rotation": [0, 0, 0],
           "components": [renderer(shape), {"type": "BoxCollider", "Size": _r(size)}]}
    if children:
        obj["children"] = list(children)
    obj.update(extra)
    return obj


# --- colours ---
WOOD = [0.62, 0.43, 0.27, 1]
WOOD_LIGHT = [0.8, 0.62, 0.42, 1]
WOOD_DARK = [0.38, 0.25, 0.16, 1]
PAINT = [0.96, 0.95, 0.92, 1]
METAL = [0.72, 0.74, 0.78, 1]
DARK = [0.16, 0.16, 0.18, 1]
SAGE = [0.56, 0.7, 0.66, 1]
SAGE_DARK = [0.46, 0.6, 0.57, 1]
STONE = [0.9, 0.88, 0.84, 1]
PORCELAIN = [0.97, 0.97, 0.98, 1]
SOFA = [0.4, 0.5, 0.72, 1]
SOFA_LIGHT = [0.5, 0.6, 0.8, 1]
MINT = [0.68, 0.87, 0.8, 1]
PINK = [0.95, 0.66, 0.72, 1]
CREAM = [0.97, 0.93, 0.84, 1]
GLASS = [0.6, 0.8, 1.0, 0.55]


# --- the kitchen ---

def chair_at_table(x, facing):
    """A chair pushed under the table's end at local x, its back at the table's edge."""
    s = 1 if facing > 0 else -1
    seat_y, parts = 0.075, []
    parts.append(rbox((0.42, 0.04, 0.42), (x, seat_y, 0), WOOD_LIGHT, 0.012))
    for dx in (-0.17, 0.17):
        for dz in (-0.17, 0.17):
            parts.append(rbox((0.035, 0.43, 0.035), (x + dx, -0.16, dz), WOOD_LIGHT, 0.008))
    back_x = x + s * 0.19
    for dz in (-0.18, 0.18):
        parts.append(rbox((0.035, 0.5, 0.035), (back_x, seat_y + 0.25, dz), WOOD_LIGHT, 0.008))
    # The top rail: an arch seen from the front, pushed through the back's thickness.
    rail = [(-0.2, 0), (0.2, 0)] + [(0.2 - 0.4 * i / 6, 0.06 + 0.03 * math.sin(math.pi * i / 6)) for i in range(7)]
    parts.append(extrude(rail, 0.03, (back_x, seat_y + 0.39, 0), WOOD_LIGHT, rot=(0, 90, 0)))
    parts.append(rbox((0.025, 0.05, 0.34), (back_x, seat_y + 0.2, 0), WOOD_LIGHT, 0.01))
    return parts


def kitchen_table():
    # Local origin at the old box's centre (0.375 above the floor).
    floor = -0.375
    parts = [rbox((1.4, 0.05, 1.0), (0, 0.35, 0), WOOD, 0.015),
             rbox((1.24, 0.08, 0.84), (0, 0.285, 0), WOOD_DARK, 0.01)]
    for x in (-0.62, 0.62):
        for z in (-0.42, 0.42):
            parts.append(lathe([(0.035, floor), (0.022, floor + 0.05), (0.03, 0.3), (0.035, 0.325)], (x, 0, z),
                               WOOD_DARK, seg=8))
    parts += chair_at_table(-0.5, -1) + chair_at_table(0.5, 1)
    # A fruit bowl, away from where the bottle waits.
    bowl = [(0, 0.375), (0.05, 0.375), (0.1, 0.41), (0.12, 0.44), (0.11, 0.44), (0.09, 0.415), (0, 0.405)]
    parts.append(lathe(bowl, (0.42, 0, -0.28), [0.92, 0.55, 0.35, 1], seg=14))
    for dx, dz, c in ((0.04, 0.0, [0.85, 0.2, 0.18, 1]), (-0.04, 0.03, [1.0, 0.6, 0.1, 1]),
                      (0.0, -0.045, [0.55, 0.8, 0.25, 1])):
        parts.append(ball(0.075, (0.42 + dx, 0.445, -0.28 + dz), c))
    return solid("Kitchen Table", (4.0, 0.375, -1.7), (1.4, 0.75, 1.0), group(parts, occlusion=0.7))


def kitchen_counter():
    # Local origin at the old box's centre: x 7.0..8.0 (its front faces the room at -x),
    # z -5.7..-1.3, floor at y -0.45. The fridge takes the south end, the hob the north.
    floor, parts = -0.45, []
    fz0, fz1 = -2.2, -1.44
    fc = (fz0 + fz1) / 2
    parts.append(rbox((0.98, 1.85, fz1 - fz0), (0.01, floor + 0.925, fc), PORCELAIN, 0.04))
    parts.append(rbox((0.02, 0.5, fz1 - fz0 - 0.06), (-0.49, floor + 1.52, fc), [0.93, 0.94, 0.96, 1], 0.008))
    parts.append(rbox((0.02, 1.16, fz1 - fz0 - 0.06), (-0.49, floor + 0.66, fc), [0.93, 0.94, 0.96, 1], 0.008))
    for y, h in ((floor + 1.4, 0.28), (floor + 0.95, 0.42)):
        parts.append(rcyl(0.025, h, (-0.52, y, fz1 - 0.1), METAL, seg=6))
    parts.append(rbox((0.02, 0.07, fz1 - fz0 - 0.1), (-0.48, floor + 0.04, fc), DARK))
    # Base cupboards: plinth, carcass, worktop, a drawer over a door in each of six columns.
    cz0, cz1 = fz1 + 0.02, 2.2
    cl = cz1 - cz0
    parts.append(rbox((0.88, 0.09, cl), (0.06, floor + 0.045, (cz0 + cz1) / 2), DARK))
    parts.append(rbox((0.94, 0.76, cl), (0.03, floor + 0.47, (cz0 + cz1) / 2), SAGE_DARK, 0.01))
    parts.append(rbox((1.0, 0.05, cl + 0.02), (0, 0.425, (cz0 + cz1) / 2), STONE, 0.012))
    columns = 6
    w = cl / columns
    for i in range(columns):
        z = cz0 + w * (i + 0.5)
        parts.append(rbox((0.025, 0.15, w - 0.025), (-0.455, 0.28, z), SAGE, 0.008))
        parts.append(rbox((0.025, 0.52, w - 0.025), (-0.455, -0.07, z), SAGE, 0.008))
        parts.append(rbox((0.02, 0.018, 0.16), (-0.475, 0.28, z), METAL, 0.006))
        parts.append(rbox((0.02, 0.018, 0.12), (-0.475, 0.13, z + (w / 2 - 0.09) * (1 if i % 2 else -1)), METAL,
                          0.006))
    # A hob at the north end: a dark glass plate with four rings.
    hz = 1.55
    parts.append(rbox((0.5, 0.012, 0.56), (-0.02, 0.456, hz), DARK, 0.005))
    for dx, dz, d in ((-0.12, -0.13, 0.17), (-0.12, 0.13, 0.13), (0.12, -0.13, 0.13), (0.12, 0.13, 0.17)):
        parts.append(torus(d / 2, 0.006, (dx - 0.02, 0.463, hz + dz), [0.45, 0.45, 0.48, 1], seg=14, steps=4))
    # A kettle by the hob.
    kettle = [(0, 0.45), (0.07, 0.45), (0.085, 0.5), (0.08, 0.58), (0.05, 0.62), (0.02, 0.63), (0, 0.63)]
    parts.append(lathe(kettle, (0.2, 0, 0.95), [0.85, 0.3, 0.25, 1], seg=14))
    parts.append(rcyl(0.02, 0.012, (0.2, 0.64, 0.95), DARK, seg=8))
    return solid("Kitchen Counter", (7.5, 0.45, -3.5), (1.0, 0.9, 4.4), group(parts, occlusion=0.6))


def kitchen_wall_cupboards():
    # Above the worktop on the east wall, clear of the milk station's spout and the fridge.
    parts = []
    z0, z1 = -4.96, -1.4
    parts.append(rbox((0.34, 0.7, z1 - z0), (0, 0, (z0 + z1) / 2), SAGE_DARK, 0.01))
    doors = 5
    w = (z1 - z0) / doors
    for i in range(doors):
        z = z0 + w * (i + 0.5)
        parts.append(rbox((0.022, 0.66, w - 0.025), (-0.175, 0, z), SAGE, 0.008))
        parts.append(rbox((0.02, 0.12, 0.018), (-0.192, -0.24, z + (w / 2 - 0.06) * (1 if i % 2 else -1)), METAL,
                          0.006))
    return visual("Kitchen Wall Cupboards", (7.83, 1.85, 0), group(parts, occlusion=0.5))


def milk_dispenser():
    """The milk station's machine on the worktop: its spout over where the bottle is filled
    (the station's target, 7.4 0.92 -3.2; the milk falls from 0.35 above it)."""
    body = [0.97, 0.92, 0.86, 1]
    blue = [0.45, 0.65, 0.9, 1]
    parts = [
        rbox((0.3, 0.5, 0.34), (0.0, 0.25, 0), body, 0.04),
        rbox((0.012, 0.16, 0.26), (-0.152, 0.3, 0), blue, 0.005),
        ball(0.08, (-0.158, 0.3, 0), PORCELAIN, stretch=(0.2, 1.25, 1)),
        rbox((0.36, 0.07, 0.1), (-0.2, 0.46, 0), body, 0.025),
        lathe([(0, 0.0), (0.025, 0.0), (0.02, 0.05), (0.0, 0.05)], (-0.39, 0.38, 0), METAL, seg=10),
        rbox((0.24, 0.015, 0.22), (-0.39, 0.006, 0), METAL, 0.005),
        rcyl(0.04, 0.02, (-0.06, 0.52, 0.1), [0.9, 0.3, 0.3, 1], seg=8),
    ]
    return visual("Milk Dispenser", (7.79, 0.9, -3.2), group(parts, occlusion=0.4))


# --- the living room ---

def sofa():
    # Local origin at the old box's centre: x -7.2..-6.0 (it faces the room, +x), z -4.3..-1.7,
    # its seat at the box's top (0.8), where the pacifier and the bear lie.
    # Parts seen first come first: within one draw the depth test then spares what they hide.
    floor, parts = -0.4, []
    parts.append(rbox((0.14, 0.36, 0.34), (-0.22, 0.52, -0.95), [0.98, 0.76, 0.42, 1], 0.07, seg=4,
                      rot=(0, 0, 8)))
    for z in (-0.55, 0.55):
        parts.append(rbox((0.95, 0.26, 1.08), (0.1, 0.27, z), SOFA_LIGHT, 0.08, seg=4))
        parts.append(rbox((0.2, 0.5, 1.06), (-0.3, 0.62, z), SOFA_LIGHT, 0.08, rot=(0, 0, 10)))
    # Rolled arms: a side outline with a round top, pushed through the arm's width.
    arm = [(-0.6, 0.0)] + [(0.6, 0.0)] + arc(0.47, 0.72, 0.13, 0, 90, 4) + [(-0.6, 0.85)]
    for z in (-1.2, 1.2):
        parts.append(extrude(arm, 0.2, (0, floor + 0.12, z), SOFA, sharp=40))
    parts.append(rbox((0.26, 0.75, 2.2), (-0.47, floor + 0.78, 0), SOFA, 0.08))
    parts.append(rbox((1.14, 0.4, 2.2), (0.0, floor + 0.33, 0), SOFA, 0.05))
    for x in (-0.52, 0.52):
        for z in (-1.22, 1.22):
            parts.append(lathe([(0.03, floor), (0.04, floor + 0.12)], (x, 0, z), WOOD_DARK, seg=8))
    return solid("Sofa", (-6.6, 0.4, -3.0), (1.2, 0.8, 2.6), group(parts, occlusion=0.7))


def floor_lamp():
    parts = [
        lathe([(0, 0), (0.16, 0), (0.17, 0.015), (0.12, 0.04), (0.02, 0.05), (0, 0.05)], color=DARK, seg=16),
        rcyl(0.03, 1.45, (0, 0.75, 0), [0.75, 0.62, 0.35, 1], seg=8),
        lathe([(0.23, 1.4), (0.15, 1.78)], color=[1.0, 0.9, 0.7, 1], seg=20),
    ]
    return visual("Floor Lamp", (-7.62, 0, -1.22), group(parts))


def rug(name, position, size, colors, border=(0.11, 0.14)):
    """A flat rug with two borders, the mother walks over it. Its bands lie side by side, not
    on top of each other: a rug fills a lot of screen, and every layer would be shaded."""
    w, d = size
    h, parts = 0.012, []
    x0, z0 = w / 2, d / 2
    for band, c in zip(border, colors):
        x1, z1 = x0 - band, z0 - band
        parts += [rbox((2 * x0, h, band), (0, h / 2, z0 - band / 2), c),
                  rbox((2 * x0, h, band), (0, h / 2, -z0 + band / 2), c),
                  rbox((band, h, 2 * z1), (x0 - band / 2, h / 2, 0), c),
                  rbox((band, h, 2 * z1), (-x0 + band / 2, h / 2, 0), c)]
        x0, z0 = x1, z1
    parts.append(rbox((2 * x0, h, 2 * z0), (0, h / 2, 0), colors[len(border)]))
    return visual(name, position, group(parts), shadows=False)


def round_rug(name, position, diameter, colors, band=0.15):
    """Rings side by side around a middle disc (see rug)."""
    h, r, parts = 0.012, diameter / 2, []
    for c in colors[:-1]:
        inner = r - band
        parts.append(lathe([(inner, 0), (r, 0), (r, h), (inner, h), (inner, 0)], color=c, seg=24))
        r = inner
    parts.append(rcyl(2 * r, h, (0, h / 2, 0), colors[-1], seg=24))
    return visual(name, position, group(parts), shadows=False)


def picture(name, position, yaw, size, colors):
    """A framed picture flat on a wall: a frame, a mat and a few bands of colour."""
    w, h = size
    parts = [rbox((w, h, 0.03), (0, 0, 0.015), WOOD_DARK, 0.008),
             rbox((w - 0.08, h - 0.08, 0.01), (0, 0, 0.032), PAINT)]
    band = (h - 0.16) / len(colors)
    for i, c in enumerate(colors):
        parts.append(rbox((w - 0.16, band, 0.006), (0, -h / 2 + 0.08 + band * (i + 0.5), 0.038), c))
    return visual(name, position, group(parts), rotation=(0, yaw, 0), shadows=False)


# --- the bathroom ---

def bath():
    # Local origin at the old box's centre: x 5.7..7.9, z 3.9..5.3, floor at -0.3.
    floor, parts = -0.3, []
    for z in (-0.64, 0.64):
        parts.append(rbox((2.2, 0.6, 0.12), (0, 0, z), PORCELAIN, 0.05))
    for x in (-1.04, 1.04):
        parts.append(rbox((0.12, 0.6, 1.22), (x, 0, 0), PORCELAIN, 0.05))
    parts.append(rbox((2.0, 0.1, 1.2), (0, floor + 0.1, 0), PORCELAIN, 0.03))
    # Taps at the wall end.
    parts.append(rcyl(0.05, 0.12, (0.98, 0.36, 0), METAL, seg=8))
    parts.append(rbox((0.16, 0.035, 0.035), (0.92, 0.41, 0), METAL, 0.012))
    for z in (-0.14, 0.14):
        parts.append(rcyl(0.06, 0.04, (1.0, 0.33, z), METAL, seg=8))
    water = rbox((1.96, 0.01, 1.16), (0, 0.1, 0), [0.55, 0.8, 0.95, 1], 0.004)
    duck = group([ball(0.09, (0, 0.04, 0), [1, 0.85, 0.15, 1], stretch=(1.2, 0.8, 1)),
                  ball(0.06, (0.035, 0.09, 0), [1, 0.85, 0.15, 1]),
                  rbox((0.03, 0.012, 0.025), (0.07, 0.085, 0), [1, 0.5, 0.1, 1], 0.005)], pos=(-0.5, 0.1, 0.2))
    return solid("Bath", (6.8, 0.3, 4.6), (2.2, 0.6, 1.4), group(parts + [duck], occlusion=0.5), children=[
        visual("Water", (0, 0, 0), group([water]), color=[1, 1, 1, 0.6], blended=True, shadows=False)])


def sink():
    # Local origin at the old box's centre: x 7.1..8.0 (front at -x), z 1.0..2.2, floor at
    # -0.45; the wash station's item rests at 7.5 0.92 1.6 with the water 0.35 above it.
    floor, parts = -0.45, []
    parts.append(rbox((0.8, 0.08, 1.14), (0.05, floor + 0.04, 0), DARK))
    parts.append(rbox((0.86, 0.76, 1.16), (0.02, floor + 0.46, 0), PORCELAIN, 0.02))
    for z in (-0.29, 0.29):
        parts.append(rbox((0.025, 0.6, 0.55), (-0.425, floor + 0.46, z), [0.8, 0.9, 0.95, 1], 0.01))
        parts.append(ball(0.035, (-0.445, floor + 0.66, z - 0.2 * (1 if z > 0 else -1)), METAL))
    parts.append(rbox((0.9, 0.05, 1.2), (0, 0.425, 0), WOOD_LIGHT, 0.012))
    # A bowl standing on the top; the item is washed in it.
    basin = [(0, 0.45), (0.12, 0.45), (0.2, 0.48), (0.245, 0.55), (0.25, 0.58), (0.23, 0.58), (0.22, 0.55),
             (0.17, 0.485), (0.1, 0.468), (0, 0.466)]
    parts.append(lathe(basin, (-0.05, 0, 0), PORCELAIN, seg=20, sharp=50))
    parts.append(rcyl(0.05, 0.4, (0.33, 0.65, 0), METAL, seg=8))
    parts.append(rbox((0.38, 0.04, 0.04), (0.15, 0.835, 0), METAL, 0.015))
    parts.append(rcyl(0.035, 0.04, (-0.03, 0.81, 0), METAL, seg=8))
    for z in (-0.11, 0.11):
        parts.append(rcyl(0.05, 0.04, (0.33, 0.47, z), METAL, seg=8))
    return solid("Sink", (7.55, 0.45, 1.6), (0.9, 0.9, 1.2), group(parts, occlusion=0.5))


def mirror():
    parts = [rbox((0.03, 0.8, 0.7), (0.015, 0, 0), PAINT, 0.01),
             rbox((0.01, 0.7, 0.6), (0.0, 0, 0), [0.78, 0.88, 0.94, 1]),
             rbox((0.004, 0.5, 0.04), (-0.006, 0.05, -0.12), [0.95, 0.98, 1, 1], rot=(30, 0, 0)),
             rbox((0.004, 0.3, 0.025), (-0.006, 0.02, -0.04), [0.95, 0.98, 1, 1], rot=(30, 0, 0))]
    return visual("Mirror", (7.98, 1.62, 1.6), group(parts), shadows=False)


def tiles(name, origin, yaw, width, height, size=0.2, gap=0.012):
    """Wall tiles from the floor up (local +z faces the room): one glazed panel with grout
    lines over it, so the cost is a line per row and column rather than a box per tile."""
    cols, rows = int(round(width / size)), int(round(height / size))
    w, h = cols * size, rows * size
    grout = [0.93, 0.95, 0.96, 1]
    parts = [rbox((w, h, 0.008), (w / 2, h / 2, 0.004), [0.72, 0.88, 0.92, 1])]
    for c in range(1, cols):
        parts.append(rbox((gap, h, 0.004), (c * size, h / 2, 0.01), grout))
    for r in range(1, rows + 1):
        parts.append(rbox((w, gap, 0.004), (w / 2, r * size - (gap / 2 if r == rows else 0), 0.01), grout))
    return visual(name, origin, group(parts), rotation=(0, yaw, 0), shadows=False)


def towel_rail():
    parts = [rcyl(0.02, 0.7, (0, 0, 0), METAL, rot=(0, 0, 90), seg=8),
             rbox((0.5, 0.5, 0.03), (0, -0.2, 0.02), [0.98, 0.62, 0.55, 1], 0.012),
             rbox((0.5, 0.06, 0.035), (0, -0.36, 0.02), [1, 1, 1, 1], 0.012)]
    for x in (-0.36, 0.36):
        parts.append(rcyl(0.025, 0.05, (x, 0, -0.02), METAL, rot=(90, 0, 0), seg=8))
    return visual("Towel Rail", (1.4, 1.3, 5.96), group(parts), rotation=(0, 180, 0), shadows=False)


# --- the nursery ---

def wardrobe():
    # Local origin at the old box's centre: x -7.9..-6.9 (front at +x), z 3.9..5.7, y 0..2.
    parts = [rbox((0.96, 1.9, 1.8), (-0.02, 0.03, 0), PAINT, 0.02),
             rbox((0.9, 0.08, 1.7), (-0.02, -0.96, 0), WOOD_DARK),
             rbox((1.0, 0.06, 1.86), (0, 0.97, 0), PAINT, 0.02)]
    for z in (-0.445, 0.445):
        parts.append(rbox((0.03, 1.75, 0.87), (0.47, 0.03, z), [0.93, 0.9, 0.85, 1], 0.01))
        for y in (-0.4, 0.45):
            parts.append(rbox((0.02, 0.7, 0.66), (0.49, y, z), [0.7, 0.84, 0.9, 1], 0.015))
        parts.append(rcyl(0.03, 0.26, (0.51, 0.05, z - math.copysign(0.38, z)), WOOD, seg=8))
    return solid("Wardrobe", (-7.4, 1.0, 4.8), (1.0, 2.0, 1.8), group(parts, occlusion=0.5))


def toy_shelf():
    # Local origin at the old box's centre: x -3.1..-0.9, z 5.3..5.9 (open to -z), y 0..0.6.
    # Its top holds the plane (-2.4) and the train (-1.6).
    parts = [rbox((2.2, 0.04, 0.6), (0, 0.28, 0), WOOD_LIGHT, 0.012),
             rbox((2.2, 0.04, 0.6), (0, -0.27, 0), WOOD_LIGHT, 0.01),
             rbox((2.16, 0.56, 0.02), (0, 0, 0.29), [0.9, 0.85, 0.75, 1])]
    for x in (-1.08, -0.36, 0.36, 1.08):
        parts.append(rbox((0.04, 0.58, 0.6), (x, 0, 0), WOOD_LIGHT, 0.01))
    parts.append(rbox((2.16, 0.03, 0.56), (0, 0.0, 0), WOOD_LIGHT, 0.008))
    # Soft bins below, books and blocks above.
    for x, c in ((-0.72, [0.95, 0.6, 0.6, 1]), (0.0, [0.6, 0.8, 0.95, 1]), (0.72, [0.98, 0.85, 0.45, 1])):
        parts.append(rbox((0.6, 0.22, 0.48), (x, -0.135, -0.02), c, 0.04))
    books = [[0.85, 0.3, 0.3, 1], [0.3, 0.55, 0.85, 1], [0.95, 0.75, 0.3, 1], [0.4, 0.7, 0.45, 1]]
    for i, c in enumerate(books):
        parts.append(rbox((0.045, 0.2 - 0.02 * (i % 2), 0.18), (-0.98 + 0.055 * i, 0.115 - 0.01 * (i % 2), 0.05), c,
                          0.006))
    parts.append(ball(0.16, (0.72, 0.095, -0.02), [0.95, 0.35, 0.3, 1], seg=4))
    for i, c in enumerate(([0.9, 0.3, 0.3, 1], [0.3, 0.6, 0.9, 1], [0.95, 0.8, 0.2, 1])):
        parts.append(rbox((0.08, 0.08, 0.08), (-0.05 + 0.09 * i, 0.056, -0.05), c, 0.01))
    # On top, clear of the plane and the train: a ring stack and three blocks.
    rings = [[0.9, 0.3, 0.3, 1], [0.98, 0.65, 0.2, 1], [0.98, 0.88, 0.3, 1], [0.4, 0.75, 0.4, 1]]
    parts.append(rcyl(0.13, 0.03, (-0.97, 0.315, 0.05), WOOD, seg=14))
    for i, c in enumerate(rings):
        parts.append(rcyl(0.12 - 0.018 * i, 0.042, (-0.97, 0.35 + 0.04 * i, 0.05), c, 0.021, seg=14))
    parts.append(ball(0.04, (-0.97, 0.53, 0.05), [0.4, 0.6, 0.9, 1]))
    for i, (dx, dy, rot, c) in enumerate(((0.0, 0.0, 0, [0.3, 0.6, 0.9, 1]), (0.1, 0.0, 20, [0.95, 0.35, 0.3, 1]),
                                          (0.05, 0.09, 45, [0.98, 0.82, 0.25, 1]))):
        parts.append(rbox((0.085, 0.085, 0.085), (0.86 + dx, 0.343 + dy, 0.05), c, 0.01, seg=2, rot=(0, rot, 0)))
    return solid("Toy Shelf", (-2.0, 0.3, 5.6), (2.2, 0.6, 0.6), group(parts, occlusion=0.5))


def crib_frame():
    # In the crib's Frame: local origin 0.25 above the floor, x -0.7..0.7, z -0.4..0.4. The
    # side facing the room (-z) is lower, so the baby shows over it.
    floor, parts = -0.25, []
    for x in (-0.67, 0.67):
        for z in (-0.37, 0.37):
            parts.append(rbox((0.06, 1.02, 0.06), (x, floor + 0.51, z), CREAM, 0.015))
    parts.append(rbox((1.3, 0.3, 0.74), (0, floor + 0.27, 0), MINT, 0.02))
    parts.append(rbox((0.02, 0.035, 0.3), (0.0, floor + 0.27, -0.38), WOOD, 0.008, seg=2, rot=(0, 90, 0)))
    # Head and foot boards: an arch seen from the end, pushed through the board's thickness.
    board = [(-0.37, 0), (0.37, 0)] + [(0.37 - 0.74 * i / 8, 0.42 + 0.1 * math.sin(math.pi * i / 8)) for i in range(9)]
    for x in (-0.67, 0.67):
        parts.append(extrude(board, 0.04, (x, floor + 0.45, 0), MINT, rot=(0, 90, 0), sharp=30))
    for z, top in ((0.37, 1.0), (-0.37, 0.8)):
        parts.append(rbox((1.3, 0.045, 0.045), (0, floor + top, z), CREAM, 0.015))
        parts.append(rbox((1.3, 0.04, 0.04), (0, floor + 0.6, z), CREAM, 0.012))
        for i in range(11):
            x = -0.55 + 0.11 * i
            parts.append(rcyl(0.022, top - 0.62, (x, floor + (top + 0.62) / 2, z), CREAM, seg=6))
    return group(parts, occlusion=0.5)


def crib_mattress():
    # In the crib's bed: local origin at its centre (0.55 above the floor), 1.2 x 0.1 x 0.7.
    return group([rbox((1.2, 0.1, 0.7), (0, 0, 0), [0.82, 0.9, 1.0, 1], 0.035, seg=4),
                  rbox((0.26, 0.05, 0.42), (-0.44, 0.065, 0), PORCELAIN, 0.025),
                  rbox((0.5, 0.025, 0.68), (0.3, 0.055, 0), PINK, 0.012)])


def baby_chair_legs():
    # In the chair's Legs: local origin 0.2 above the floor; the seat's underside is at +0.19.
    parts = []
    for x in (-0.22, 0.22):
        for z in (-0.22, 0.22):
            parts.append(lathe([(0.026, -0.2), (0.018, 0.19)], (x, 0, z), [0.95, 0.75, 0.4, 1], seg=8))
    for z in (-0.21, 0.21):
        parts.append(rbox((0.42, 0.03, 0.03), (0, -0.05, z), [0.95, 0.75, 0.4, 1], 0.01))
    parts.append(rbox((0.03, 0.03, 0.42), (0.21, -0.08, 0), [0.95, 0.75, 0.4, 1], 0.01))
    return group(parts, occlusion=0.4)


def baby_chair_seat():
    # In the chair's seat: local origin at its centre (0.42 above the floor); the baby faces +x.
    seat = [0.98, 0.85, 0.55, 1]
    # No cushion on the seat: the baby sits on the board, where the seat's collider is.
    parts = [rbox((0.6, 0.06, 0.6), (0, 0, 0), seat, 0.02)]
    for z in (-0.27, 0.27):
        parts.append(rbox((0.04, 0.2, 0.04), (0.18, 0.12, z), seat, 0.012))
        parts.append(rbox((0.46, 0.04, 0.05), (-0.02, 0.22, z), seat, 0.015))
    # The tray in front, low enough to leave the baby in view.
    parts.append(rbox((0.16, 0.03, 0.62), (0.3, 0.18, 0), [0.95, 0.95, 0.97, 1], 0.012))
    parts.append(rbox((0.02, 0.03, 0.6), (0.37, 0.2, 0), [0.95, 0.95, 0.97, 1], 0.008))
    return group(parts, occlusion=0.4)


def baby_chair_back():
    # In the chair's Back (at -0.28 0.7 0): a tall back with rounded top corners.
    outline = [(x, y - 0.25) for x, y in rounded_rect(0.6, 0.52, 0.16, steps=4, top_only=True)]
    return group([extrude(outline, 0.06, (0, 0, 0), [0.98, 0.85, 0.55, 1], rot=(0, 90, 0), sharp=40),
                  rbox((0.03, 0.32, 0.44), (0.035, 0.0, 0), [0.6, 0.8, 0.95, 1], 0.012)])


# --- doors and windows ---

def door(name, position, yaw, wall_color):
    """A door opening in a 0.2 m wall, 1.4 m wide: a lintel over it, casings on both faces and
    two leaves swung open flat against the wall on the local +z side. Nothing enters the opening."""
    parts = [rbox((1.4, 0.7, 0.2), (0, 2.45, 0), wall_color)]
    for side in (-1, 1):
        for face in (-1, 1):
            parts.append(rbox((0.1, 2.12, 0.04), (side * 0.74, 1.06, face * 0.12), PAINT))
        parts.append(rbox((1.6, 0.1, 0.04), (0, 2.15, side * 0.12), PAINT))
        parts.append(rbox((0.04, 0.02, 0.2), (side * 0.71, 0.01, 0), PAINT))
        # The leaf, hinged at the opening's edge and folded back along the wall.
        cx = side * (0.7 + 0.33)
        # Stiles and rails round two recessed panels, side by side rather than stacked, so
        # no part of the leaf is shaded twice.
        for sx in (-1, 1):
            parts.append(rbox((0.09, 2.04, 0.04), (cx + sx * 0.275, 1.03, 0.165), WOOD_LIGHT))
        for y0, y1 in ((0.01, 0.16), (0.94, 1.14), (1.86, 2.05)):
            parts.append(rbox((0.46, y1 - y0, 0.04), (cx, (y0 + y1) / 2, 0.165), WOOD_LIGHT))
        for y0, y1 in ((0.16, 0.94), (1.14, 1.86)):
            parts.append(rbox((0.46, y1 - y0, 0.02), (cx, (y0 + y1) / 2, 0.165), WOOD))
        hx = side * (0.7 + 0.6)
        parts.append(rcyl(0.06, 0.012, (hx, 1.0, 0.191), METAL, rot=(90, 0, 0), seg=10))
        parts.append(rbox((0.11, 0.02, 0.02), (hx - side * 0.045, 1.0, 0.205), METAL, 0.008))
    parts.append(rbox((1.4, 0.012, 0.22), (0, 0.006, 0), WOOD))
    # Flat against the walls, their shadows would hardly show; the shadow pass draws every
    # caster in reach each frame, so they stay out of it.
    return visual(name, position, group(parts), rotation=(0, yaw, 0), shadows=False)


def window(name, position, yaw, width, height):
    """A window on a wall's face (local +z towards the room): a white frame with a cross bar
    and a sill, and a light-blue blended pane over the wall (one layer: panes are large)."""
    frame, depth = 0.06, 0.06
    parts = []
    for sx in (-1, 1):
        parts.append(rbox((frame, height + frame * 2, depth), (sx * (width + frame) / 2, 0, depth / 2), PAINT,
                          0.01))
    for sy in (-1, 1):
        parts.append(rbox((width, frame, depth), (0, sy * (height + frame) / 2, depth / 2), PAINT, 0.01))
    parts.append(rbox((0.035, height, 0.04), (0, 0, 0.02), PAINT, 0.008))
    parts.append(rbox((width, 0.035, 0.04), (0, height * 0.15, 0.02), PAINT, 0.008))
    parts.append(rbox((width + 0.24, 0.04, 0.14), (0, -(height / 2 + frame) - 0.02, 0.07), PAINT, 0.012))
    parts += [rbox((0.05, height * 0.5, 0.004), (-width * 0.25 + dx, height * 0.1, 0.036), [0.92, 0.97, 1, 1],
                   rot=(0, 0, -30)) for dx in (0, 0.07)]
    glass = group([rbox((width, height, 0.006), (0, 0, 0.03), [1, 1, 1, 1])])
    return visual(name, position, group(parts), rotation=(0, yaw, 0), shadows=False, children=[
        visual("Glass", (0, 0, 0), glass, color=GLASS, blended=True, shadows=False)])


def fixtures(wall_color):
    """Everything the rooms gain that nothing collides with: doors, windows, wall cupboards,
    the milk dispenser, the lamp, mirror, tiles, rugs and pictures."""
    return [
        door("Door Kitchen", (0, 0, -3.6), 90, wall_color),
        door("Door Bathroom", (0, 0, 3.0), 90, wall_color),
        door("Door Nursery", (-4.0, 0, 0), 0, wall_color),
        door("Door Kitchen Bathroom", (4.0, 0, 0), 0, wall_color),
        window("Window Living West", (-7.999, 1.6, -3.0), 90, 1.4, 1.0),
        window("Window Living South", (-4.6, 1.5, -5.999), 0, 1.2, 1.0),
        window("Window Kitchen", (3.2, 1.5, -5.999), 0, 1.2, 1.0),
        window("Window Nursery", (-4.6, 1.5, 5.999), 180, 1.2, 1.0),
        window("Window Bathroom", (3.0, 1.7, 5.999), 180, 0.8, 0.7),
        kitchen_wall_cupboards(), milk_dispenser(), floor_lamp(), mirror(), towel_rail(),
        tiles("Tiles East", (7.999, 0, 0.7), -90, 5.2, 1.2),
        tiles("Tiles North", (7.98, 0, 5.999), 180, 3.2, 1.2),
        rug("Bath Mat", (6.6, 0, 3.5), (0.9, 0.55), ([0.55, 0.75, 0.9, 1], [0.95, 0.97, 1, 1], [0.55, 0.75, 0.9, 1])),
        round_rug("Nursery Rug", (-3.4, 0, 3.4), 2.0, ([0.95, 0.7, 0.75, 1], [0.98, 0.94, 0.86, 1],
                                                      [0.7, 0.86, 0.95, 1], [0.98, 0.94, 0.86, 1])),
        picture("Picture Living", (-2.0, 1.6, -0.1), 180, (0.7, 0.5),
                [[0.45, 0.65, 0.4, 1], [0.6, 0.8, 0.95, 1], [0.75, 0.88, 1.0, 1]]),
        picture("Picture Nursery", (-1.6, 1.5, 0.1), 0, (0.5, 0.5),
                [[0.98, 0.8, 0.4, 1], [0.95, 0.65, 0.7, 1], [0.7, 0.86, 0.95, 1]]),
    ]


# --- the items (their colliders and data stay in make_house.item) ---

BOTTLE_WALL = [(0, 0), (0.036, 0), (0.041, 0.008), (0.042, 0.035), (0.038, 0.065), (0.042, 0.095),
               (0.042, 0.145), (0.037, 0.158), (0.031, 0.164), (0, 0.164)]
# The milk fills the bottle to three quarters, just inside its wall.
BOTTLE_MILK = [(0, 0.004), (0.034, 0.004), (0.038, 0.01), (0.039, 0.035), (0.035, 0.065), (0.039, 0.095),
               (0.039, 0.118), (0, 0.118)]


def sparkle(y):
    """A short burst of glints, played once when the item comes out of the wash."""
    return {"name": "Sparkle", "position": [0, y, 0], "rotation": [-90, 0, 0], "components": [{
        "type": "ParticleSystem", "PlayOnAwake": False, "Looping": False, "Duration": 0.3, "RateOverTime": 60,
        "MaxParticles": 30, "StartLifetime": 0.8, "StartSpeed": 0.3, "StartSize": 0.03, "EndSize": 0.25,
        "StartColor": [1, 1, 0.85, 1], "EndColor": [1, 1, 1, 0], "ConeAngle": 75, "ConeRadius": 0.04,
        "SimulationSpace": "World"}]}


def bottle():
    marks = [rbox((0.003, 0.002, 0.014), (0.042, 0.04 + 0.025 * i, 0), [0.3, 0.5, 0.85, 1]) for i in range(4)]
    cap = group([rcyl(0.078, 0.024, (0, 0.175, 0), [0.95, 0.6, 0.7, 1], 0.007, seg=16),
                 lathe([(0, 0.187), (0.03, 0.187), (0.028, 0.193), (0.016, 0.2), (0.011, 0.215), (0.011, 0.228),
                        (0.006, 0.238), (0, 0.24)], color=[0.98, 0.85, 0.6, 1], seg=14)])
    return {
        "Body": visual("Body", (0, 0, 0), group([lathe(BOTTLE_WALL, seg=18)]), color=[0.82, 0.92, 1.0, 0.5],
                       blended=True),
        "Marks": visual("Marks", (0, 0, 0), group(marks), shadows=False),
        "Milk": dict(visual("Milk", (0, 0, 0), group([lathe(BOTTLE_MILK, seg=18)]), color=[0.98, 0.97, 0.93, 1]),
                     active=False),
        "Cap": visual("Cap", (0, 0, 0), cap),
    }


def pacifier():
    wings = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        r = 0.04 * (0.82 + 0.28 * math.cos(2 * a))
        wings.append((r * math.cos(a), r * math.sin(a)))
    shield = group([extrude(wings, 0.012, (0, 0.05, 0), [0.5, 0.8, 0.95, 1], rot=(90, 0, 0), sharp=60),
                    rcyl(0.034, 0.02, (0, 0.04, 0), [0.98, 0.9, 0.4, 1], 0.006, seg=14),
                    torus(0.024, 0.005, (0, 0.03, 0), [0.98, 0.9, 0.4, 1], rot=(90, 0, 0), seg=16, steps=6)])
    teat = group([lathe([(0.013, 0.056), (0.011, 0.07), (0.02, 0.09), (0.024, 0.105), (0.018, 0.12), (0, 0.126)],
                        color=[0.98, 0.85, 0.6, 1], seg=14)])
    return [visual("Shield", (0, 0, 0), shield), visual("Teat", (0, 0, 0), teat)]


PACIFIER_DIRT = [(0.021, 0.1, 0.01), (-0.016, 0.105, -0.016), (0.036, 0.058, 0.0)]


def plane():
    red, yellow, blue = [0.9, 0.25, 0.2, 1], [0.98, 0.8, 0.2, 1], [0.3, 0.5, 0.9, 1]
    wing = [(-0.18, -0.025), (0.18, -0.025)] + arc(0.165, 0.0, 0.025, -90, 90, 3)[1:-1] + \
        [(0.18, 0.025), (-0.18, 0.025)] + arc(-0.165, 0.0, 0.025, 90, 270, 3)[1:-1]
    tailplane = [(-0.065, -0.018), (0.065, -0.018), (0.055, 0.018), (-0.055, 0.018)]
    fin = [(0, 0), (0.07, 0), (0.075, 0.065), (0.05, 0.065)]
    parts = [
        lathe([(0, -0.14), (0.012, -0.135), (0.028, -0.06), (0.04, 0.02), (0.041, 0.08), (0.032, 0.115),
               (0.012, 0.13), (0, 0.132)], (0, 0.06, 0), red, rot=(90, 0, 0), seg=14),
        extrude(wing, 0.014, (0, 0.06, 0.025), yellow, rot=(90, 0, 0), sharp=50),
        extrude(tailplane, 0.01, (0, 0.075, -0.115), yellow, rot=(90, 0, 0)),
        extrude(fin, 0.01, (0, 0.08, -0.075), yellow, rot=(0, 90, 0)),
        rbox((0.05, 0.03, 0.06), (0, 0.1, 0.04), [0.55, 0.8, 1.0, 1], 0.012),
        lathe([(0, 0), (0.016, 0), (0, 0.025)], (0, 0.06, 0.128), blue, rot=(90, 0, 0), seg=10),
        rbox((0.15, 0.018, 0.006), (0, 0.06, 0.14), [0.2, 0.2, 0.25, 1], 0.003, rot=(0, 0, 20)),
    ]
    for x in (-0.035, 0.035):
        parts.append(rcyl(0.03, 0.012, (x, 0.016, 0.03), [0.15, 0.15, 0.15, 1], rot=(0, 0, 90), seg=10))
    return [visual("Body", (0, 0, 0), group(parts))]


def train():
    red, blue, dark, gold = [0.9, 0.25, 0.2, 1], [0.3, 0.5, 0.9, 1], [0.15, 0.15, 0.17, 1], [0.98, 0.8, 0.2, 1]
    parts = [
        rbox((0.13, 0.03, 0.27), (0, 0.045, 0), dark, 0.008),
        rcyl(0.095, 0.15, (0, 0.105, 0.045), red, 0.012, rot=(90, 0, 0), seg=14),
        rcyl(0.1, 0.012, (0, 0.105, 0.12), gold, rot=(90, 0, 0), seg=14),
        rbox((0.13, 0.11, 0.1), (0, 0.115, -0.075), blue, 0.012),
        rbox((0.15, 0.015, 0.12), (0, 0.175, -0.075), red, 0.006),
        lathe([(0.014, 0), (0.012, 0.03), (0.022, 0.05), (0.0, 0.05)], (0, 0.145, 0.08), dark, seg=10),
        ball(0.035, (0, 0.16, 0.02), gold),
        extrude([(-0.06, 0), (0.06, 0), (0, 0.045)], 0.03, (0, 0.03, 0.14), gold, rot=(-30, 0, 0)),
    ]
    for side in (-1, 1):
        parts.append(rbox((0.006, 0.045, 0.05), (side * 0.066, 0.13, -0.075), [0.7, 0.88, 1.0, 1]))
        for z in (-0.085, 0.0, 0.085):
            parts.append(rcyl(0.055, 0.016, (side * 0.068, 0.03, z), dark, rot=(0, 0, 90), seg=12))
            parts.append(rcyl(0.02, 0.018, (side * 0.07, 0.03, z), red, rot=(0, 0, 90), seg=8))
    return [visual("Body", (0, 0, 0), group(parts))]


def bear():
    """A sitting teddy facing +x (into the room from the sofa)."""
    fur, light, dark = [0.62, 0.42, 0.24, 1], [0.85, 0.68, 0.48, 1], [0.12, 0.08, 0.06, 1]
    parts = [
        rbox((0.15, 0.17, 0.17), (0, 0.095, 0), fur, 0.07),
        rbox((0.03, 0.1, 0.1), (0.065, 0.09, 0), light, 0.045),
        rbox((0.13, 0.12, 0.14), (0.005, 0.24, 0), fur, 0.058, seg=4),
        rbox((0.05, 0.045, 0.06), (0.065, 0.225, 0), light, 0.022),
        ball(0.022, (0.09, 0.24, 0), dark),
        rbox((0.012, 0.014, 0.03), (0.09, 0.212, 0), dark, 0.005),
        ball(0.016, (0.066, 0.27, -0.03), dark),
        ball(0.016, (0.066, 0.27, 0.03), dark),
        rbox((0.03, 0.03, 0.06), (0.05, 0.175, 0), [0.9, 0.25, 0.3, 1], 0.012),
    ]
    for side in (-1, 1):
        parts.append(rcyl(0.05, 0.02, (0, 0.3, side * 0.05), fur, rot=(0, 0, 90), seg=12))
        parts.append(rcyl(0.03, 0.022, (0.008, 0.3, side * 0.05), light, rot=(0, 0, 90), seg=10))
        parts.append(rcyl(0.045, 0.11, (0.02, 0.12, side * 0.085), fur, 0.022, rot=(side * 25, 0, 0), seg=8))
        parts.append(rcyl(0.055, 0.1, (0.05, 0.03, side * 0.05), fur, 0.027, rot=(0, 0, 90), seg=8))
        parts.append(rcyl(0.045, 0.012, (0.1, 0.03, side * 0.05), light, rot=(0, 0, 90), seg=10))
    return [visual("Body", (0, 0, 0), group(parts))]
