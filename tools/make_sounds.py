#!/usr/bin/env python3
"""Synthesises the game's sound effects and music into content/sounds/NAME.wav.

Run from anywhere: python3 tools/make_sounds.py
Python 3 standard library only. 22050 Hz, 16-bit mono. Every noise source has a fixed
seed, so running it again writes byte-identical files.
Loops ("water", "bgm") are rendered on a circular buffer: whatever rings past the end
wraps to the start, so the seam is inaudible.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ----------------------------------------------------------------------------- helpers

def seconds(n):
    return int(round(n * RATE))


def envelope(t, length, attack, release):
    """Linear attack, sine-shaped release; 0 outside [0, length]."""
    if t < 0 or t > length:
        return 0.0
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return a * math.sin(0.5 * math.pi * r)


class Osc:
    """Phase accumulator, so gliding pitches stay click-free."""

    def __init__(self):
        self.phase = 0.0

    def step(self, freq):
        self.phase = (self.phase + freq / RATE) % 1.0
        return self.phase


class OnePole:
    """One-pole low-pass; cutoff in Hz."""

    def __init__(self, cutoff):
        self.y = 0.0
        self.set(cutoff)

    def set(self, cutoff):
        self.a = 1.0 - math.exp(-TAU * cutoff / RATE)

    def __call__(self, x):
        self.y += self.a * (x - self.y)
        return self.y


class BandPass:
    """RBJ biquad band-pass (constant peak gain); centre in Hz, q unitless."""

    def __init__(self, centre, q):
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(centre, q)

    def set(self, centre, q):
        w = TAU * centre / RATE
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        self.b0, self.b2 = alpha / a0, -alpha / a0
        self.a1, self.a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0

    def __call__(self, x):
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def voice(phase, formants, partials=12):
    """A voiced sound: harmonics weighted by vowel formants (centre Hz, width Hz) for a
    fundamental given by the caller through `phase` and `voice.f0`."""
    s = 0.0
    for k in range(1, partials + 1):
        f = k * voice.f0
        if f > RATE * 0.45:
            break
        g = sum(1.0 / (1.0 + ((f - c) / w) ** 2) for c, w in formants) / k ** 0.6
        s += g * math.sin(TAU * k * phase)
    return s


voice.f0 = 440.0


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write(name, samples, peak=0.8):
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")
    os.makedirs(out, exist_ok=True)
    data = normalise(samples, peak)
    frames = struct.pack("<%dh" % len(data), *(max(-32767, min(32767, int(round(s * 32767)))) for s in data))
    with wave.open(os.path.join(out, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ----------------------------------------------------------------------------- sounds

VOWEL_OO = [(320.0, 120.0), (800.0, 200.0)]
VOWEL_AH = [(750.0, 150.0), (1200.0, 250.0), (2600.0, 400.0)]
VOWEL_EH = [(550.0, 150.0), (1800.0, 300.0), (2600.0, 400.0)]


def coo():
    """A soft "ooh": pitch glides up and settles, with a gentle vibrato."""
    length = 0.7
    osc = Osc()
    breath = random.Random(11)
    air = OnePole(900.0)
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        glide = 430.0 + 110.0 * math.sin(math.pi * min(1.0, t / length) ** 0.8)
        voice.f0 = glide * (1.0 + 0.012 * math.sin(TAU * 5.5 * t))
        p = osc.step(voice.f0)
        s = voice(p, VOWEL_OO, 8) + 0.05 * air(breath.random() * 2 - 1)
        out.append(s * envelope(t, length, 0.09, 0.3))
    return out


def cry():
    """Wailing in three pulses: each rises, holds raw and falls away."""
    pulse, gap, count = 0.55, 0.12, 3
    length = count * (pulse + gap)
    osc = Osc()
    rough = random.Random(12)
    hiss = BandPass(3000.0, 0.8)
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        k, u = divmod(t, pulse + gap)
        if u > pulse:
            out.append(0.0)
            continue
        x = u / pulse
        voice.f0 = (480.0 + 140.0 * math.sin(math.pi * x) - 20.0 * k) * (1.0 + 0.025 * math.sin(TAU * 9.0 * t))
        p = osc.step(voice.f0)
        s = voice(p, VOWEL_EH, 14) + 0.15 * hiss(rough.random() * 2 - 1)
        out.append(s * envelope(u, pulse, 0.05, 0.2) * (0.85 + 0.15 * math.sin(TAU * 14.0 * t)))
    return out


def laugh():
    """Five short "ha" bursts, each a little lower than the last."""
    burst, gap, count = 0.085, 0.075, 5
    length = count * (burst + gap) + 0.05
    osc = Osc()
    breath = random.Random(13)
    air = BandPass(1500.0, 0.7)
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        k, u = divmod(t, burst + gap)
        voice.f0 = 620.0 - 30.0 * k - 180.0 * u
        p = osc.step(voice.f0)
        on = envelope(u, burst, 0.012, 0.05) if k < count else 0.0
        s = voice(p, VOWEL_AH, 10) + 0.35 * air(breath.random() * 2 - 1)
        out.append(s * on * (1.0 - 0.1 * k))
    return out


def clap():
    """Three hand claps: band-passed noise with a sharp attack and a quick decay."""
    rng = random.Random(14)
    bands = [BandPass(1100.0, 1.2), BandPass(2300.0, 1.5)]
    length = 0.75
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        u = t % 0.22 if t < 0.66 else 1.0
        n = rng.random() * 2 - 1
        # A clap is a few flesh smacks a millisecond apart, then the ring of the cupped hands.
        smack = sum(math.exp(-(u - d) * 900.0) for d in (0.0, 0.004, 0.009) if u >= d)
        body = math.exp(-u * 45.0)
        s = (bands[0](n) + 0.6 * bands[1](n)) * (0.6 * smack + body)
        out.append(s)
    return out


def click():
    """A UI tick: a short high blip on a tiny noise transient."""
    rng = random.Random(15)
    length = 0.045
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        s = 0.8 * math.sin(TAU * 2200.0 * t) * math.exp(-t * 140.0)
        s += 0.4 * (rng.random() * 2 - 1) * math.exp(-t * 900.0)
        out.append(s * envelope(t, length, 0.0005, 0.01))
    return out


def water():
    """Running bath water, loopable: low-passed noise with slow swells and bright droplets.
    Every modulation completes whole cycles over the loop."""
    length = 3.0
    n = seconds(length)
    fade = seconds(0.25)
    rng = random.Random(16)
    low = OnePole(700.0)
    mid = BandPass(1600.0, 0.9)
    bed = []
    for i in range(n + fade):
        t = (i % n) / RATE
        x = rng.random() * 2 - 1
        swell = 0.75 + 0.15 * math.sin(TAU * t / length) + 0.1 * math.sin(TAU * 4.0 * t / length + 1.3)
        bed.append((0.9 * low(x) + 0.5 * mid(x)) * swell)
    # The noise rendered past the end fades out over the start while the start fades in;
    # square-root weights keep the loudness of two unrelated noises constant.
    buf = bed[:n]
    for i in range(fade):
        w = i / fade
        buf[i] = bed[i] * math.sqrt(w) + bed[n + i] * math.sqrt(1.0 - w)
    drops = random.Random(17)
    for _ in range(26):
        start = int(drops.random() * n)
        f = 900.0 + 1400.0 * drops.random()
        amp = 0.15 + 0.2 * drops.random()
        for j in range(seconds(0.06)):
            t = j / RATE
            buf[(start + j) % n] += amp * math.sin(TAU * (f + 6000.0 * t) * t) * math.exp(-t * 60.0)
    return buf


def pour():
    """Milk poured into a bottle: a liquid hiss whose resonance rises as it fills, with glugs."""
    length = 1.6
    rng = random.Random(18)
    res = BandPass(500.0, 4.0)
    hiss = OnePole(2500.0)
    glug = Osc()
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        x = t / length
        res.set(450.0 + 900.0 * x, 4.0)
        n = rng.random() * 2 - 1
        s = 1.4 * res(n) + 0.25 * hiss(n)
        # Air bubbles: short rising chirps about eight times a second.
        u = (t * 8.0) % 1.0
        s += 0.35 * math.sin(TAU * glug.step(300.0 + 500.0 * x + 900.0 * u)) * math.exp(-u * 12.0)
        out.append(s * envelope(t, length, 0.06, 0.25))
    return out


def pickup():
    """A bright rising blip."""
    length = 0.16
    osc = Osc()
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        f = 520.0 * 2.0 ** (t / length * 0.9)
        p = osc.step(f)
        s = math.sin(TAU * p) + 0.3 * math.sin(TAU * 2 * p)
        out.append(s * envelope(t, length, 0.004, 0.08))
    return out


def drop():
    """Something set down: a falling thud with a soft knock."""
    length = 0.3
    rng = random.Random(19)
    knock = OnePole(1200.0)
    osc = Osc()
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        p = osc.step(170.0 * math.exp(-t * 7.0) + 55.0)
        s = math.sin(TAU * p) * math.exp(-t * 14.0)
        s += 0.6 * knock(rng.random() * 2 - 1) * math.exp(-t * 60.0)
        out.append(s * envelope(t, length, 0.002, 0.1))
    return out


def footstep():
    """A soft step on a wooden floor: a low thump and a short scuff."""
    length = 0.14
    rng = random.Random(20)
    scuff = BandPass(900.0, 0.8)
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        s = math.sin(TAU * 95.0 * t) * math.exp(-t * 35.0)
        s += 0.5 * scuff(rng.random() * 2 - 1) * math.exp(-t * 45.0)
        out.append(s * envelope(t, length, 0.003, 0.05))
    return out


def step_ground(variant):
    """One of a few steps on the floor: the thump's pitch, the scuff's colour and the length
    vary, so a walk does not tick like a clock."""
    def make():
        length = 0.12 + 0.015 * variant
        rng = random.Random(40 + variant)
        scuff = BandPass(700.0 + 180.0 * variant, 0.9)
        thump = 85.0 + 9.0 * variant
        out = []
        for i in range(seconds(length)):
            t = i / RATE
            s = math.sin(TAU * thump * t) * math.exp(-t * 38.0)
            s += 0.45 * scuff(rng.random() * 2 - 1) * math.exp(-t * (40.0 + 6.0 * variant))
            out.append(s * envelope(t, length, 0.003, 0.05))
        return out
    return make


def step_water(variant):
    """A step in a puddle: a short wet slap of low-passed noise and a bubble that rises."""
    def make():
        rng = random.Random(50 + variant)
        body = OnePole(1500.0 + 300.0 * variant)
        bubble = Osc()
        length = 0.22 + 0.03 * variant
        out = []
        for i in range(seconds(length)):
            t = i / RATE
            n = body(rng.random() * 2 - 1) * math.exp(-t * 22.0)
            b = math.sin(TAU * bubble.step(600.0 + 200.0 * variant + 2200.0 * t)) * \
                math.exp(-((t - 0.09 - 0.02 * variant) * 55.0) ** 2) * 0.35
            out.append((n + b) * envelope(t, length, 0.002, 0.06))
        return out
    return make


# A lullaby in 3/4: eight bars of three beats at 180 beats a minute, so eight seconds.
BEAT = 60.0 / 180.0
MELODY = [  # (beat, length in beats, MIDI note)
    (0, 2, 76), (2, 1, 74), (3, 2, 72), (5, 1, 74), (6, 3, 76), (9, 2, 79), (11, 1, 76),
    (12, 2, 74), (14, 1, 72), (15, 2, 71), (17, 1, 72), (18, 3, 74), (21, 3, 67),
]
CHORDS = [  # one a bar: root, third, fifth (C, Am, F, Em, Dm, G, G, C)
    (48, 52, 55), (45, 48, 52), (41, 45, 48), (40, 43, 47),
    (38, 41, 45), (43, 47, 50), (43, 47, 50), (48, 52, 55),
]


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def music_box(buf, start, freq, amp, ring):
    """A plucked tine: a few inharmonic partials decaying at their own rates; wraps around."""
    n = len(buf)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.35, 2.5), (3.01, 0.12, 4.0), (5.4, 0.05, 6.0)]
    for j in range(seconds(ring)):
        t = j / RATE
        s = 0.0
        for mult, gain, decay in partials:
            s += gain * math.sin(TAU * freq * mult * t) * math.exp(-t * decay * 2.2)
        buf[(start + j) % n] += amp * s * min(1.0, t / 0.003)


def bgm():
    bars = len(CHORDS)
    n = seconds(bars * 3 * BEAT)
    buf = [0.0] * n
    for beat, _, note in MELODY:
        music_box(buf, seconds(beat * BEAT), midi(note), 0.5, 1.6)
    for bar, (root, third, fifth) in enumerate(CHORDS):
        start = bar * 3 * BEAT
        music_box(buf, seconds(start), midi(root), 0.45, 2.0)
        music_box(buf, seconds(start + BEAT), midi(third + 12), 0.22, 1.0)
        music_box(buf, seconds(start + 2 * BEAT), midi(fifth + 12), 0.22, 1.0)
    return buf


def splash():
    """A wet slap: a burst of low-passed noise that ends in a short drip."""
    rng = random.Random(31)
    body = OnePole(1800.0)
    drip = Osc()
    length = 0.35
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        n = body(rng.random() * 2 - 1) * math.exp(-t * 16.0)
        d = math.sin(TAU * drip.step(900.0 + 1400.0 * t)) * math.exp(-((t - 0.22) * 40.0) ** 2) * 0.4
        out.append((n + d) * envelope(t, length, 0.003, 0.08))
    return out


def whoosh():
    """Something swishing past: band-passed noise that rises and falls in pitch and loudness."""
    rng = random.Random(32)
    band = BandPass(600.0, 2.0)
    length = 0.4
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        u = t / length
        band.set(500.0 + 1800.0 * math.sin(math.pi * u), 2.0)
        out.append(band(rng.random() * 2 - 1) * math.sin(math.pi * u) ** 2)
    return out


SOUNDS = {
    "coo": (coo, 0.7),
    "cry": (cry, 0.75),
    "laugh": (laugh, 0.7),
    "clap": (clap, 0.8),
    "click": (click, 0.6),
    "water": (water, 0.5),
    "pour": (pour, 0.6),
    "pickup": (pickup, 0.6),
    "drop": (drop, 0.7),
    "footstep": (footstep, 0.5),
    "bgm": (bgm, 0.6),
    "splash": (splash, 0.7),
    "whoosh": (whoosh, 0.6),
    "step_ground1": (step_ground(0), 0.5),
    "step_ground2": (step_ground(1), 0.5),
    "step_ground3": (step_ground(2), 0.5),
    "step_water1": (step_water(0), 0.55),
    "step_water2": (step_water(1), 0.55),
}


def main():
    for name, (make, peak) in SOUNDS.items():
        write(name, make(), peak)


if __name__ == "__main__":
    main()
