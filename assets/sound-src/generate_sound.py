#!/usr/bin/env python3
"""Generates DrvSound.wav, the profile sound that Reset puts into a profile.

    generate_sound.py --out BIN_DIR/DrvSound.wav

The main window plays a profile's sound in a loop while it is shown, so the file is a soft two-note chime
followed by a quiet pause: looped, it sounds like a gentle chime every two seconds. 22050 Hz, 16-bit mono
PCM. The output depends only on this script, so two runs give the same file.
"""

import argparse
import math
import os
import struct
import sys
import wave

RATE = 22050
LENGTH_S = 2.0
# (start in seconds, frequency in Hz, peak amplitude, decay per second)
NOTES = [(0.00, 880.0, 0.22, 6.0), (0.12, 1318.5, 0.16, 7.0)]
ATTACK_S = 0.004


def sample(t):
    value = 0.0
    for start, freq, peak, decay in NOTES:
        if t < start:
            continue
        local = t - start
        envelope = peak * math.exp(-decay * local) * min(1.0, local / ATTACK_S)
        # A faint octave above gives the note a bell-like colour.
        value += envelope * (math.sin(2 * math.pi * freq * local) + 0.25 * math.sin(4 * math.pi * freq * local))
    return value


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    frames = bytearray()
    count = int(RATE * LENGTH_S)
    for n in range(count):
        value = max(-1.0, min(1.0, sample(n / RATE)))
        frames += struct.pack("<h", int(round(value * 32767)))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    temp = args.out + ".tmp"
    with wave.open(temp, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))
    os.replace(temp, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
