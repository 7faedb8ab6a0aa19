#!/usr/bin/env python3
"""Draws the game's pictures into content/sprites/NAME.png: the thought cloud, one picture
per baby request, and the HUD's crosshairs, joystick, button and action icons.

Run from anywhere: python3 tools/make_sprites.py
Python 3 standard library only. Shapes are signed distance functions in pixels; a pixel's
coverage is its distance to the edge clamped to one pixel, which anti-aliases every edge
without supersampling. Layers are composited back to front ("over").
"""
import math
import os
import struct
import zlib

# A soft cartoon palette.
INK = (84, 66, 74)          # outlines: warm dark plum
WHITE = (255, 255, 255)
CREAM = (255, 248, 232)
MILK = (252, 250, 242)
PINK = (247, 166, 184)
ROSE = (229, 120, 146)
SKY = (150, 205, 240)
BLUE = (92, 150, 214)
NAVY = (70, 92, 150)
YELLOW = (255, 214, 102)
GOLD = (240, 178, 60)
RED = (236, 104, 96)
MINT = (140, 214, 180)
BROWN = (176, 120, 82)
TAN = (226, 180, 134)
DARK = (70, 56, 60)
GREY = (190, 196, 210)
LILAC = (170, 150, 220)
AMBER = (236, 190, 120)


# ----------------------------------------------------------------------------- shapes
# Each returns a function (x, y) -> signed distance in pixels, negative inside.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Scaled-circle distance: exact on the axes, close enough elsewhere for mild ratios.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def box(cx, cy, hw, hh, r=0.0):
    """Rounded rectangle: centre, half sizes, corner radius."""
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def segment(ax, ay, bx, by, r):
    """A capsule: the stroke of a line with round caps."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    return d


def polyline(points, r):
    return union(*[segment(*points[i], *points[i + 1], r) for i in range(len(points) - 1)])


def polygon(points, r=0.0):
    """Convex or concave polygon, optionally rounded by r."""
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return (-best if inside else best) - r
    return d


def arc(cx, cy, radius, start, end, r):
    """A stroke along a circle between two angles (degrees, y down, clockwise)."""
    a0, a1 = math.radians(start), math.radians(end)

    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        while a < a0:
            a += 2 * math.pi
        if a <= a1:
            return abs(math.hypot(x - cx, y - cy) - radius) - r
        ends = [(cx + radius * math.cos(b), cy + radius * math.sin(b)) for b in (a0, a1)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - r
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def ring(shape, width):
    return lambda x, y: abs(shape(x, y)) - width / 2.0


def grow(shape, by):
    return lambda x, y: shape(x, y) - by


# ----------------------------------------------------------------------------- paint

def solid(rgb):
    return lambda x, y: rgb


def vertical(top, bottom, y0, y1):
    def c(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return c


def radial(inner, outer, cx, cy, r):
    def c(x, y):
        t = max(0.0, min(1.0, math.hypot(x - cx, y - cy) / r))
        return tuple(a + (b - a) * t for a, b in zip(inner, outer))
    return c


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]  # premultiplied

    def fill(self, shape, paint, alpha=1.0, bounds=None):
        """Composites `shape` painted with `paint` (an RGB function of position) over the canvas."""
        if callable(paint) is False:
            paint = solid(paint)
        x0, y0, x1, y1 = bounds or (0, 0, self.size, self.size)
        for y in range(max(0, int(y0)), min(self.size, int(y1) + 1)):
            for x in range(max(0, int(x0)), min(self.size, int(x1) + 1)):
                cx, cy = x + 0.5, y + 0.5
                cover = max(0.0, min(1.0, 0.5 - shape(cx, cy)))
                if cover <= 0.0:
                    continue
                a = cover * alpha
                r, g, b = paint(cx, cy)
                p = self.px[y * self.size + x]
                k = 1.0 - a
                p[0] = r / 255.0 * a + p[0] * k
                p[1] = g / 255.0 * a + p[1] * k
                p[2] = b / 255.0 * a + p[2] * k
                p[3] = a + p[3] * k

    def outlined(self, shape, paint, width, ink=INK, alpha=1.0):
        """The usual cartoon look: an ink band around the shape, then the shape."""
        self.fill(grow(shape, width), ink, alpha)
        self.fill(shape, paint, alpha)

    def save(self, name):
        rows = []
        for y in range(self.size):
            row = bytearray(b"\x00")
            for x in range(self.size):
                r, g, b, a = self.px[y * self.size + x]
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                row += bytes(max(0, min(255, int(round(v * 255)))) for v in (r, g, b, a))
            rows.append(bytes(row))
        out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites")
        os.makedirs(out, exist_ok=True)
        write_png(os.path.join(out, name + ".png"), self.size, self.size, b"".join(rows))


def write_png(path, width, height, raw):
    """raw: rows of RGBA bytes, each led by its filter byte."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


# ----------------------------------------------------------------------------- pictures

def cloud():
    c = Canvas(256)
    puffs = [(96, 104, 42), (140, 84, 50), (188, 100, 40), (206, 140, 32), (160, 150, 40),
             (110, 148, 38), (70, 136, 30)]
    body = union(*[circle(x, y, r) for x, y, r in puffs], box(140, 128, 64, 24, 20))
    tail = [circle(58, 192, 14), circle(34, 220, 9), circle(18, 240, 6)]
    shadow = lambda x, y: body(x - 3, y - 5)
    c.fill(shadow, (150, 170, 200), 0.25)
    for t in tail:
        c.fill(lambda x, y, t=t: t(x - 2, y - 3), (150, 170, 200), 0.25)
    c.outlined(body, vertical(WHITE, (232, 240, 250), 40, 190), 4, (160, 176, 204))
    for t in tail:
        c.outlined(t, WHITE, 3, (160, 176, 204))
    # A highlight on the top puffs.
    c.fill(intersect(circle(132, 70, 24), circle(140, 84, 46)), WHITE, 0.9)
    return c


def bottle():
    c = Canvas(128)
    c.outlined(box(64, 80, 24, 36, 12), (230, 242, 250), 3)
    c.fill(box(64, 91, 21, 23, 10), MILK)
    c.fill(ring(box(64, 80, 21, 33, 10), 2), WHITE, 0.7)
    for i, y in enumerate((70, 82, 94)):
        c.fill(segment(48, y, 56 if i % 2 else 53, y, 1.3), (150, 170, 190))
    c.outlined(ellipse(64, 24, 9, 13), AMBER, 3)
    c.fill(circle(64, 12, 3.5), AMBER)
    c.outlined(box(64, 41, 27, 7, 4), PINK, 3)
    c.fill(box(64, 38, 22, 2, 1), (255, 200, 212))
    c.fill(segment(52, 60, 52, 80, 3), WHITE, 0.8)
    return c


def pacifier():
    c = Canvas(128)
    c.outlined(ellipse(64, 30, 13, 20), AMBER, 3)
    shield = union(ellipse(40, 66, 26, 20), ellipse(88, 66, 26, 20), box(64, 66, 22, 14, 6))
    holes = union(circle(38, 64, 5), circle(90, 64, 5))
    c.outlined(subtract(shield, holes), SKY, 3)
    c.fill(ring(holes, 3), INK)
    c.outlined(circle(64, 68, 12), BLUE, 3)
    c.outlined(ring(circle(64, 98, 17), 8), BLUE, 3)
    c.fill(circle(60, 63, 3.5), WHITE, 0.8)
    return c


def plane():
    c = Canvas(128)
    far_wing = polygon([(56, 56), (76, 56), (64, 34), (52, 34)], 3)
    near_wing = polygon([(58, 66), (82, 66), (60, 102), (42, 102)], 3)
    c.outlined(far_wing, GOLD, 3)
    c.outlined(polygon([(18, 60), (26, 30), (38, 30), (42, 60)], 2), RED, 3)
    c.outlined(polygon([(14, 62), (36, 58), (36, 68), (14, 68)], 2), GOLD, 3)
    c.outlined(box(60, 62, 42, 13, 13), RED, 3)
    c.fill(segment(30, 55, 82, 55, 2.5), (255, 190, 180), 0.8)
    for x in (48, 64, 80):
        c.outlined(circle(x, 62, 4.5), SKY, 2)
    c.outlined(near_wing, YELLOW, 3)
    c.outlined(circle(104, 62, 6), GREY, 3)
    c.outlined(segment(108, 40, 108, 84, 4), GREY, 3)
    return c


def train():
    c = Canvas(128)
    c.outlined(box(50, 44, 8, 12, 2), DARK, 3)
    c.outlined(box(46, 32, 12, 4, 3), DARK, 3)
    c.outlined(box(60, 70, 40, 16, 6), BLUE, 3)
    c.outlined(box(86, 52, 16, 32, 5), RED, 3)
    c.outlined(box(86, 44, 9, 10, 3), SKY, 2)
    c.outlined(polygon([(20, 76), (12, 92), (24, 92)], 1), GOLD, 2)
    for x, r in ((36, 11), (64, 11), (92, 11)):
        c.outlined(circle(x, 92, r), DARK, 2)
        c.fill(circle(x, 92, 4), GREY)
    c.fill(segment(36, 92, 92, 92, 2), GREY)
    c.fill(circle(36, 22, 6), WHITE, 0.8)
    c.fill(circle(26, 12, 5), WHITE, 0.6)
    return c


def bear():
    c = Canvas(128)
    for x in (32, 96):
        c.outlined(circle(x, 34, 17), BROWN, 3)
        c.fill(circle(x, 34, 9), TAN)
    c.outlined(circle(64, 70, 44), BROWN, 3)
    c.fill(ellipse(64, 88, 22, 16), TAN)
    c.fill(ellipse(64, 80, 8, 6), DARK)
    c.fill(polyline([(56, 92), (64, 97), (72, 92)], 1.8), DARK)
    c.fill(segment(64, 85, 64, 96, 1.8), DARK)
    for x in (46, 82):
        c.fill(circle(x, 62, 6), DARK)
        c.fill(circle(x + 2, 60, 2), WHITE)
    for x in (34, 94):
        c.fill(ellipse(x, 80, 7, 4), PINK, 0.7)
    return c


def sleep():
    c = Canvas(128)
    moon = subtract(circle(52, 72, 40), circle(74, 56, 34))
    c.outlined(moon, vertical(YELLOW, GOLD, 30, 112), 3)
    c.fill(circle(36, 94, 4), (255, 236, 170), 0.8)

    def z(x, y, s, w):
        return polyline([(x, y), (x + s, y), (x, y + s), (x + s, y + s)], w)

    for x, y, s, w in ((78, 14, 24, 4.2), (100, 46, 16, 3.2), (84, 70, 11, 2.6)):
        c.fill(grow(z(x, y, s, w), 2.5), INK)
        c.fill(z(x, y, s, w), LILAC)
    return c


def crosshair(active):
    c = Canvas(128)
    color = GOLD if active else WHITE
    ticks = union(segment(64, 14, 64, 38, 4), segment(64, 90, 64, 114, 4),
                  segment(14, 64, 38, 64, 4), segment(90, 64, 114, 64, 4))
    ring_shape = ring(circle(64, 64, 34 if active else 30), 6)
    dot = circle(64, 64, 8 if active else 5)
    for s in (ticks, ring_shape, dot):
        c.fill(grow(s, 2.5), (40, 40, 48), 0.6)
    for s in (ticks, ring_shape, dot):
        c.fill(s, color)
    return c


def joystick_base():
    c = Canvas(256)
    c.fill(circle(128, 128, 120), radial((255, 255, 255), (220, 228, 240), 128, 128, 120), 0.35)
    c.fill(ring(circle(128, 128, 118), 6), WHITE)
    c.fill(ring(circle(128, 128, 60), 3), WHITE, 0.35)
    for ang in (0, 90, 180, 270):
        a = math.radians(ang)
        tip = (128 + 102 * math.cos(a), 128 + 102 * math.sin(a))
        l = (128 + 84 * math.cos(a) - 12 * math.sin(a), 128 + 84 * math.sin(a) + 12 * math.cos(a))
        r = (128 + 84 * math.cos(a) + 12 * math.sin(a), 128 + 84 * math.sin(a) - 12 * math.cos(a))
        c.fill(polygon([tip, l, r], 2), WHITE)
    return c


def joystick_knob():
    c = Canvas(128)
    c.fill(circle(66, 68, 54), (30, 30, 40), 0.25)
    c.outlined(circle(64, 64, 52), radial(WHITE, (206, 214, 230), 52, 48, 70), 4, (120, 130, 156))
    c.fill(ellipse(52, 44, 20, 12), WHITE, 0.8)
    return c


def button_round():
    # Translucent like the joystick, so the game shows through and an icon on top reads.
    c = Canvas(128)
    c.fill(circle(64, 64, 58), (40, 44, 60), 0.3)
    c.fill(circle(64, 64, 55), radial(WHITE, (226, 232, 244), 64, 40, 64), 0.55)
    c.fill(ring(circle(64, 64, 52), 5), WHITE)
    return c


def tray(c):
    c.outlined(polygon([(30, 84), (98, 84), (90, 108), (38, 108)], 3), MINT, 3)


def arrow(tip, down):
    x, y = tip
    s = 1 if down else -1
    head = polygon([(x, y), (x - 20, y - 22 * s), (x + 20, y - 22 * s)], 3)
    shaft = box(x, y - 36 * s, 8, 18, 3)
    return union(head, shaft)


def icon_pickup():
    c = Canvas(128)
    tray(c)
    c.outlined(arrow((64, 16), False), BLUE, 3)
    return c


def icon_drop():
    c = Canvas(128)
    tray(c)
    c.outlined(arrow((64, 78), True), ROSE, 3)
    return c


def icon_use():
    c = Canvas(128)
    for r, a in ((30, 0.5), (44, 0.3)):
        c.fill(ring(circle(56, 40, r), 4), BLUE, a)
    finger = union(segment(56, 40, 56, 84, 10), box(68, 96, 24, 20, 12),
                   segment(72, 74, 72, 86, 9), segment(86, 78, 86, 90, 8))
    c.outlined(finger, CREAM, 3)
    c.fill(ellipse(56, 36, 5, 4), (255, 224, 224), 0.9)
    return c


def icon_jump():
    c = Canvas(128)
    c.fill(segment(24, 110, 104, 110, 4), INK, 0.6)
    for x in (34, 94):
        c.fill(circle(x, 100, 4), INK, 0.4)
    chevrons = union(polyline([(34, 64), (64, 36), (94, 64)], 10), polyline([(34, 94), (64, 66), (94, 94)], 10))
    c.outlined(chevrons, YELLOW, 3)
    return c


def portrait_mom():
    """The mother's face for the dialogue box: dark hair round a warm face, a smile."""
    c = Canvas(128)
    c.outlined(circle(64, 60, 50), (92, 62, 48), 3)           # hair
    c.fill(ellipse(64, 112, 40, 18), ROSE)                     # shoulders
    c.outlined(ellipse(64, 68, 34, 38), (246, 206, 176), 3)    # face
    c.fill(ellipse(64, 34, 36, 14), (92, 62, 48))              # fringe
    for x in (50, 78):
        c.fill(circle(x, 66, 5), DARK)
        c.fill(circle(x + 2, 64, 1.6), WHITE)
        c.fill(ellipse(x - 4, 80, 6, 3.5), PINK, 0.7)
    c.fill(arc(64, 78, 12, 30, 150, 2.2), ROSE)
    return c


def portrait_baby():
    """The baby's face for the dialogue box: a round face under a sky-blue bonnet, a curl of
    hair, big eyes and an open little mouth."""
    c = Canvas(128)
    c.outlined(circle(64, 58, 48), SKY, 3)                     # bonnet
    c.fill(ellipse(64, 114, 34, 14), MINT)                     # romper
    c.outlined(ellipse(64, 70, 36, 34), (250, 218, 192), 3)    # face
    c.fill(arc(64, 42, 7, 150, 420, 2.4), (176, 120, 82))      # the curl
    for x in (50, 78):
        c.fill(circle(x, 68, 6.5), DARK)
        c.fill(circle(x + 2, 65.5, 2.2), WHITE)
        c.fill(ellipse(x - 5, 82, 6, 3.5), PINK, 0.75)
    c.fill(ellipse(64, 86, 5, 4), ROSE)
    return c


def path_arrows():
    """The path line's texture: two chevrons pointing along +U (the way), white so that the
    line's colour and the material tint it. Laid one per metre in tile mode."""
    c = Canvas(128)
    for x in (24, 88):
        c.fill(polyline([(x, 30), (x + 22, 64), (x, 98)], 9), WHITE, 0.95)
    return c


SPRITES = {
    "cloud": cloud,
    "bottle": bottle,
    "pacifier": pacifier,
    "plane": plane,
    "train": train,
    "bear": bear,
    "sleep": sleep,
    "portrait_mom": portrait_mom,
    "portrait_baby": portrait_baby,
    "crosshair": lambda: crosshair(False),
    "crosshair_active": lambda: crosshair(True),
    "joystick_base": joystick_base,
    "joystick_knob": joystick_knob,
    "button_round": button_round,
    "icon_pickup": icon_pickup,
    "icon_drop": icon_drop,
    "icon_use": icon_use,
    "icon_jump": icon_jump,
    "path_arrows": path_arrows,
}


def main():
    for name, draw in SPRITES.items():
        draw().save(name)


if __name__ == "__main__":
    main()
