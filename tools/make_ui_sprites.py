#!/usr/bin/env python3
"""Draws the HUD's basic sprites (white, so widgets tint them) into content/sprites.

Run from the repository root: python3 tools/make_ui_sprites.py
Shapes are anti-aliased by coverage sampling; the files are small grey-alpha PNGs.
"""
import math
import os
import struct
import zlib

SIZE = 128
SAMPLES = 4  # per axis, per pixel


def write_png(path, width, height, pixels):
    """pixels: rows of (grey, alpha) byte pairs."""
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 4, 0, 0, 0)  # 8-bit grey + alpha
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def draw(inside):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / SIZE * 2 - 1
                    v = (y + (sy + 0.5) / SAMPLES) / SIZE * 2 - 1
                    hits += inside(u, v)
            row += [255, round(255 * hits / (SAMPLES * SAMPLES))]
        rows.append(row)
    return rows


def circle(u, v):
    return u * u + v * v <= 0.98 ** 2


def ring(u, v):
    r = math.hypot(u, v)
    return 0.80 <= r <= 0.98


def round_rect(u, v, radius=0.35, edge=0.98):
    dx = max(abs(u) - (edge - radius), 0.0)
    dy = max(abs(v) - (edge - radius), 0.0)
    return dx * dx + dy * dy <= radius * radius


def capsule(u, v, a, b, radius):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - ax - t * dx, v - ay - t * dy) <= radius


def hand(u, v):
    """A hand pointing up with its index finger; the fingertip is at the top middle."""
    palm = round_rect((u - 0.12) / 0.5, (v - 0.5) / 0.45, radius=0.45)
    finger = capsule(u, v, (0.0, -0.8), (0.0, 0.1), 0.17)
    thumb = capsule(u, v, (-0.5, 0.15), (-0.2, 0.4), 0.14)
    return palm or finger or thumb


def arrow(u, v):
    """A marker's arrow pointing down; the tip is at the bottom middle."""
    return -0.9 <= v <= 0.95 and abs(u) <= 0.8 * (0.95 - v) / 1.85


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, shape in (("ui_circle", circle), ("ui_ring", ring), ("ui_round_rect", round_rect),
                        ("ui_hand", hand), ("ui_arrow", arrow)):
        write_png(os.path.join(out, name + ".png"), SIZE, SIZE, draw(shape))


if __name__ == "__main__":
    main()
