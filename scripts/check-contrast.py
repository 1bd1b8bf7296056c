#!/usr/bin/env python3
"""Measures text and control contrast in named regions of the contrast screenshots of both skins.

    check-contrast.py SHOT_FOLDER

The windows suite's contrast shots (contrast-<window>-<skin>.png) are read; in each named region below
the background is the region's most common colour and the foreground the colour, among those covering at
least a few pixels, that stands out most from it. Text must reach 4.5:1 and controls 3:1 (the WCAG bars).
Prints one line per region and exits 1 when any region falls short or a shot is missing.
"""

import os
import struct
import sys
import zlib
from collections import Counter

TEXT, CONTROL = 4.5, 3.0
SKINS = ("dark", "light")
MIN_PIXELS = 6   # a colour must cover this many pixels to count (anti-aliasing fringes do not)

# (shot, region name, (left, top, right, bottom) in the shot, bar). Places follow the shipped cfg.ini and the
# skin geometry (assets/skins-src/skinlib/geometry.py).
REGIONS = [
    ("main", "device list: selected entry", (68, 498, 140, 516), TEXT),
    ("main", "device list: entry", (68, 524, 140, 542), TEXT),
    ("main", "device status", (805, 12, 945, 29), TEXT),
    ("main", "key row caption", (110, 80, 220, 96), TEXT),
    ("main", "profile label", (38, 408, 80, 423), TEXT),
    ("main", "settings label", (38, 581, 90, 596), TEXT),
    ("main", "version label", (38, 621, 110, 636), TEXT),
    ("main", "mouse tab caption", (800, 446, 930, 463), TEXT),
    ("main", "apply caption", (900, 604, 980, 622), TEXT),
    ("main", "DPI level label", (786, 114, 822, 128), TEXT),
    ("main", "DPI level value", (786, 132, 822, 149), TEXT),
    ("main", "DPI level switched off", (786, 392, 822, 409), TEXT),
    ("main", "DPI number box", (848, 123, 885, 139), TEXT),
    ("main", "bar label", (947, 114, 985, 128), TEXT),
    ("main", "unchecked box (X / Y)", (890, 75, 907, 92), CONTROL),
    ("main", "unchecked box (level off)", (827, 383, 844, 400), CONTROL),
    ("main", "checked box (level on)", (827, 175, 844, 192), CONTROL),
]


def read_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB(A) PNG is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def measure(rows, box):
    left, top, right, bottom = box
    counts = Counter(rows[y][x] for y in range(top, bottom) for x in range(left, right))
    background = counts.most_common(1)[0][0]
    candidates = [colour for colour, n in counts.items() if n >= MIN_PIXELS and colour != background]
    if not candidates:
        return background, background, 1.0
    foreground = max(candidates, key=lambda colour: contrast(colour, background))
    return background, foreground, contrast(foreground, background)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    failed = 0
    shots = {}
    for shot, name, box, bar in REGIONS:
        for skin in SKINS:
            path = os.path.join(folder, f"contrast-{shot}-{skin}.png")
            if path not in shots:
                if not os.path.exists(path):
                    print(f"MISSING  {path}")
                    failed += 1
                    shots[path] = None
                    continue
                shots[path] = read_png(path)[2]
            rows = shots[path]
            if rows is None:
                continue
            background, foreground, ratio = measure(rows, box)
            ok = ratio >= bar
            failed += not ok
            print(f"{'ok  ' if ok else 'LOW '} {ratio:5.2f}:1 (bar {bar}) {shot}-{skin} {name}: "
                  f"#{bytes(foreground).hex()} on #{bytes(background).hex()}")
    if failed:
        print(f"{failed} region(s) below their bar or missing")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
