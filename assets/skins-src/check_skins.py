#!/usr/bin/env python3
"""Checks generated skin folders against what the program's loaders require.

    check_skins.py --out BIN_DIR [--skins skins,skins_light] [--icon BIN_DIR/appico.ico] [--cfg cfg.ini]

- every file the program names exists and has its size; state images of one set are equal in size
  (the loaders refuse or warn otherwise);
- masks have exactly the size of their pictures, and the pad mask lights only pixels inside the light
  strip's cells;
- every key mark and key rectangle of the layout tables lies inside its picture;
- the mouse picture has the same size in every skin (the main window sizes the picture from the
  current skin, the picture itself comes from the default skin);
- the main background's corners carry the window shape colour and its body does not;
- the icon holds every size;
- with --cfg, the shipped configuration agrees with the pictures: its skin list names the generated
  folders, its mouse key marks are the layout's, its keyboard area has the keyboard picture's size and
  its pad strip points are the ones the pad picture is drawn for.
Exits with 1 and one line per problem when anything is wrong.
"""

import argparse
import configparser
import os
import sys

sys.dont_write_bytecode = True    # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skinlib import catalog, geometry as geo, imageio  # noqa: E402


def image_size(path):
    return imageio.bmp_size(path) if path.endswith(".bmp") else imageio.png_size(path)


def check_folder(folder, mouse, keyboard, problems):
    sizes = {}
    for name, expected in sorted(catalog.expected_sizes(mouse, keyboard).items()):
        path = os.path.join(folder, *name.split("/"))
        if not os.path.isfile(path):
            problems.append(f"{path}: missing")
            continue
        try:
            sizes[name] = image_size(path)
        except ValueError as error:
            problems.append(str(error))
            continue
        if tuple(sizes[name]) != tuple(expected):
            problems.append(f"{path}: size {sizes[name]}, expected {expected}")

    for stem, (_, states) in geo.STATE_SETS.items():
        found = {sizes.get(f"{stem}_{state}.png") for state in states} - {None}
        if len(found) > 1:
            problems.append(f"{folder}: state images of {stem} differ in size: {sorted(found)}")
    for mask, picture in (("ms_mk.skn", "mouse/mouse_nr.png"), ("pd_mk.skn", "pad_nr.png")):
        if mask in sizes and picture in sizes and sizes[mask] != sizes[picture]:
            problems.append(f"{folder}: {mask} is {sizes[mask]}, its picture {picture} is {sizes[picture]}")
    return sizes


def check_layouts(mouse, keyboard, problems):
    mw, mh = geo.picture_size(mouse)
    for button in mouse["buttons"]:
        x, y, w, h = button["mark"]
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > mw or y + h > mh:
            problems.append(f"mouse mark of {button['name']} {button['mark']} is outside the {mw}x{mh} picture")
    kw, kh = geo.picture_size(keyboard)
    for key in keyboard["keys"]:
        x, y, w, h = key["rect"]
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > kw or y + h > kh:
            problems.append(f"key {key['name']} {key['rect']} is outside the {kw}x{kh} keyboard picture")


def check_pad_mask(folder, problems):
    path = os.path.join(folder, "pd_mk.skn")
    if not os.path.isfile(path):
        return
    w, h, rgba = imageio.read_png_rgba(path)
    zones = geo.pad_zones()
    stray = 0
    for y in range(h):
        row = y * w * 4
        for x in range(w):
            if rgba[row + 4 * x + 3] and not any(l <= x < r and t <= y < b for l, t, r, b in zones):
                stray += 1
    if stray:
        problems.append(f"{path}: {stray} lit mask pixels lie outside the light strip cells")


def check_window_shape(folder, problems):
    path = os.path.join(folder, "main_nr.png")
    if not os.path.isfile(path):
        return
    w, h, rgba = imageio.read_png_rgba(path, max_rows=geo.WINDOW_CORNER + 1)
    shape = tuple(int(geo.WINDOW_SHAPE_COLOUR[i:i + 2], 16) for i in (1, 3, 5))

    def pixel(x, y):
        i = (y * w + x) * 4
        return tuple(rgba[i:i + 3])

    if pixel(0, 0) != shape or pixel(w - 1, 0) != shape:
        problems.append(f"{path}: the corners are not the window shape colour {shape}")
    if pixel(w // 2, geo.WINDOW_CORNER) == shape:
        problems.append(f"{path}: the window body has the window shape colour")


def _numbers(text):
    return [int(part) for part in text.split(",") if part.strip()]


def check_configuration(path, folders, mouse, keyboard, problems):
    cfg = configparser.ConfigParser(strict=False, interpolation=None, inline_comment_prefixes=(";",))
    cfg.optionxform = str
    cfg.read(path, encoding="utf-8")
    for key, value in cfg.items("OPT") if cfg.has_section("OPT") else []:
        if key.startswith("Skins") and "," in value and value.split(",", 1)[1] not in folders:
            problems.append(f"{path}: {key}={value} names a skin folder that is not generated")
    marks = {f"Mark{b['number']}": b["mark"] for b in mouse["buttons"]}
    for section in (s for s in cfg.sections() if s.startswith("SENSOR_")):
        for key, mark in marks.items():
            if cfg.has_option(section, key) and _numbers(cfg.get(section, key)) != mark:
                problems.append(f"{path}: [{section}] {key} differs from the mouse layout's mark {mark}")
    if cfg.has_option("KB", "rcKB"):
        rect = _numbers(cfg.get("KB", "rcKB"))
        if len(rect) != 4 or tuple(rect[2:]) != geo.picture_size(keyboard):
            problems.append(f"{path}: rcKB {rect} is not the keyboard picture's size {geo.picture_size(keyboard)}")
    if cfg.has_section("PAD"):
        pad = cfg["PAD"]
        drawn = {"ptEft1": list(geo.PAD_EFFECT_P1), "ptEft2": list(geo.PAD_EFFECT_P2),
                 "EftGridW": [geo.PAD_STRIP_WIDTH]}
        for key, expected in drawn.items():
            if key in pad and _numbers(pad[key]) != expected:
                problems.append(f"{path}: [PAD] {key}={pad[key]}, the pad picture is drawn for {expected}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--skins", default="skins,skins_light")
    parser.add_argument("--icon")
    parser.add_argument("--cfg", help="the shipped cfg.ini to compare with the pictures")
    args = parser.parse_args()

    mouse = geo.load_layout("mouse.json")
    keyboard = geo.load_layout("keyboard.json")
    problems = []
    check_layouts(mouse, keyboard, problems)
    mouse_sizes = set()
    for folder_name in args.skins.split(","):
        folder = os.path.join(args.out, folder_name)
        sizes = check_folder(folder, mouse, keyboard, problems)
        mouse_sizes.add(sizes.get("mouse/mouse_nr.png"))
        check_pad_mask(folder, problems)
        check_window_shape(folder, problems)
    if len(mouse_sizes - {None}) > 1:
        problems.append(f"mouse/mouse_nr.png differs in size between skins: {sorted(mouse_sizes - {None})}")
    if args.cfg:
        check_configuration(args.cfg, args.skins.split(","), mouse, keyboard, problems)
    if args.icon:
        try:
            have = set(imageio.ico_sizes(args.icon))
            missing = {(s, s) for s in geo.ICON_SIZES} - have
            if missing:
                problems.append(f"{args.icon}: sizes {sorted(missing)} missing")
        except (OSError, ValueError) as error:
            problems.append(f"{args.icon}: {error}")
    for line in problems:
        print(f"check_skins: {line}", file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"check_skins: {args.skins} and the icon are complete")


if __name__ == "__main__":
    main()
