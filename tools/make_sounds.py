#!/usr/bin/env python3
"""Writes the game's three recordings into assets/ (standard library only).

land.wav  "XS"  a soft wooden tock for a landing block       3581 samples
clear.wav "XD"  a bright rising chime for a cleared group    5793 samples
rise.wav  "XR"  a low eerie organ swell for a rise and start 19205 samples

All are RIFF PCM, mono, 22050 Hz, 16-bit, with exactly a 16-byte "fmt "
chunk and a "data" chunk. The output is the same on every run.
"""

import math
import os
import random
import struct
import sys

RATE = 22050


def envelope(i, n, attack, release):
    """Raised-cosine fade in and out, so neither end clicks."""
    gain = 1.0
    if i < attack:
        gain *= 0.5 - 0.5 * math.cos(math.pi * i / attack)
    if i >= n - release:
        gain *= 0.5 - 0.5 * math.cos(math.pi * (n - 1 - i) / release)
    return gain


def land(n):
    """Two inharmonic modes of a small wooden bar plus a breath of knock."""
    rng = random.Random(7)
    out = []
    noise = 0.0
    for i in range(n):
        t = i / RATE
        body = math.sin(2 * math.pi * 392.0 * t) * math.exp(-t * 38.0)
        body += 0.5 * math.sin(2 * math.pi * 1084.0 * t) * math.exp(-t * 70.0)
        body += 0.2 * math.sin(2 * math.pi * 2170.0 * t) * math.exp(-t * 120.0)
        # Low-passed noise for the knock of wood on wood, gone in 15 ms.
        noise = 0.85 * noise + 0.15 * rng.uniform(-1.0, 1.0)
        knock = noise * math.exp(-t * 260.0) * 2.0
        out.append((body + knock) * envelope(i, n, 40, 400))
    return out


def bell(t, freq):
    """A small bell: a few inharmonic partials, the high ones dying first."""
    partials = ((1.0, 1.0, 9.0), (2.76, 0.45, 16.0), (5.40, 0.25, 26.0), (8.93, 0.12, 40.0))
    # Partials near or past half the sample rate would fold back as harsh
    # aliases, so they are left out.
    return sum(a * math.sin(2 * math.pi * freq * r * t) * math.exp(-t * d)
               for r, a, d in partials if freq * r < 0.4 * RATE)


def clear(n):
    """Four bell notes climbing a minor arpeggio, a sparkle on the last."""
    notes = (1046.5, 1244.5, 1568.0, 2093.0)  # C6 Eb6 G6 C7
    step = 0.045
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for k, freq in enumerate(notes):
            onset = k * step
            if t >= onset:
                # Each note softens over the first 2 ms so its start is smooth.
                tt = t - onset
                v += min(1.0, tt / 0.002) * bell(tt, freq) * (0.7 + 0.1 * k)
        sparkle_t = t - 3 * step
        if sparkle_t > 0:
            v += 0.15 * math.sin(2 * math.pi * 4186.0 * sparkle_t) * math.exp(-sparkle_t * 30.0) * \
                math.sin(2 * math.pi * 23.0 * sparkle_t) ** 2
        out.append(v * envelope(i, n, 30, 1200))
    return out


def rise(n):
    """A low minor chord on an organ-like voice that swells up and fades,
    with a slow tremolo and a slight upward bend."""
    chord = (110.0, 130.81, 164.81, 220.0)  # A2 C3 E3 A3
    harmonics = ((1, 1.0), (2, 0.5), (3, 0.35), (4, 0.15), (5, 0.12), (6, 0.05))
    out = []
    phases = [0.0] * (len(chord) * 2)
    for i in range(n):
        t = i / RATE
        bend = 1.0 + 0.03 * (t / (n / RATE))
        v = 0.0
        for k, freq in enumerate(chord):
            # Two voices a few cents apart beat slowly against each other.
            for d, detune in enumerate((1.0, 1.004)):
                idx = 2 * k + d
                phases[idx] += 2 * math.pi * freq * detune * bend / RATE
                p = phases[idx]
                v += sum(a * math.sin(h * p) for h, a in harmonics) / (1 + 0.3 * k)
        tremolo = 0.8 + 0.2 * math.sin(2 * math.pi * 5.5 * t)
        out.append(v * tremolo * envelope(i, n, int(0.35 * RATE), int(0.3 * RATE)))
    return out


def normalise(samples, peak):
    top = max(abs(s) for s in samples)
    return [int(round(s / top * peak * 32767)) for s in samples]


def wave_bytes(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


RECORDINGS = (
    ("land.wav", land, 3581, 0.45),
    ("clear.wav", clear, 5793, 0.5),
    ("rise.wav", rise, 19205, 0.45),
)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    for name, make, count, peak in RECORDINGS:
        samples = normalise(make(count), peak)
        assert len(samples) == count
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(wave_bytes(samples))


if __name__ == "__main__":
    main()
