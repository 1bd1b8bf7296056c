#!/usr/bin/env python3
"""The files the program loads from its folder, and the check of a package against them.

    program_files.py check --zip Tessel-1.0.0-win64.zip --cfg <program folder>/cfg.ini [--bin <build>/bin] [--demo]

The list: Tessel.exe, the two libraries it loads (Hidbase.dll, MenuEx.dll), cfg.ini, appfont.ttf,
appico.ico, DrvSound.wav when the build stages one, every picture of every skin folder cfg.ini lists
(the skin generator's catalog, which is what the loaders name), and the text.xml of every language
cfg.ini lists. A package holds each of them, and beside them only the documents listed in EXTRAS (the
demo also the simulator's control tool and its README.txt). With --bin the package's Hidbase.dll is
compared with the build's: the real library in the release, the simulator in the demo.
Exits with 1 and one line per problem.
"""

import argparse
import configparser
import os
import sys
import zipfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "assets", "skins-src"))

from skinlib import catalog, geometry as geo  # noqa: E402

PROGRAM = ["Tessel.exe", "Hidbase.dll", "MenuEx.dll", "cfg.ini", "appfont.ttf", "appico.ico"]
OPTIONAL_LOADED = ["DrvSound.wav"]          # loaded when present; shipped when the build stages it
EXTRAS = ["appfont-LICENSE.txt", "text.xml"]  # the font's licence; the texts used when no language is listed
DEMO_EXTRAS = ["devsim.exe", "README.txt"]


def read_cfg(path):
    cfg = configparser.ConfigParser(interpolation=None, strict=False, comment_prefixes=(";", "#"))
    cfg.optionxform = str
    with open(path, encoding="utf-8", errors="replace") as f:
        cfg.read_string(f.read())
    return cfg


def listed_folders(cfg, prefix):
    """The folder names of the numbered Skins%d / Lang%d options ("Name,folder")."""
    folders = []
    opt = cfg["OPT"] if cfg.has_section("OPT") else {}
    for n in range(1, 100):
        value = opt.get(f"{prefix}{n}")
        if value is None:
            break
        folders.append(value.split(",", 1)[1].strip() if "," in value else value.strip())
    return folders


def loaded_files(cfg, staged_names):
    """Every file the program loads from its folder (paths with '/'); staged_names says which optional
    files the build staged."""
    files = list(PROGRAM)
    files += [name for name in OPTIONAL_LOADED if name in staged_names]
    mouse = geo.load_layout("mouse.json")
    keyboard = geo.load_layout("keyboard.json")
    skin_files = sorted(catalog.expected_sizes(mouse, keyboard))
    for folder in listed_folders(cfg, "Skins") or ["skins"]:
        files += [f"{folder}/{name}" for name in skin_files]
    for folder in listed_folders(cfg, "Lang"):
        files.append(f"Text/{folder}/text.xml")
    return files


def check_zip(zip_path, cfg_path, demo, bin_dir=None):
    problems = []
    with zipfile.ZipFile(zip_path) as z:
        entries = [i for i in z.infolist() if not i.is_dir()]
        roots = {i.filename.split("/", 1)[0] for i in entries}
        if len(roots) != 1:
            return [f"{zip_path}: expected one top folder, found {sorted(roots)}"]
        root = roots.pop() + "/"
        names = {i.filename[len(root):] for i in entries}
        loaded = loaded_files(read_cfg(cfg_path), names | set(
            os.listdir(bin_dir) if bin_dir else []))
        allowed = set(loaded) | set(EXTRAS) | (set(DEMO_EXTRAS) if demo else set())
        for name in loaded:
            if name not in names:
                problems.append(f"{zip_path}: missing {name}")
        for name in sorted(names - allowed):
            problems.append(f"{zip_path}: {name} is not a file the program loads")
        if demo:
            for name in DEMO_EXTRAS:
                if name not in names:
                    problems.append(f"{zip_path}: missing {name}")
        if bin_dir and "Hidbase.dll" in names:
            wanted = os.path.join(bin_dir, "Hidbase.dll") if demo else os.path.join(bin_dir, "hidbase", "Hidbase.dll")
            with open(wanted, "rb") as f:
                if z.read(root + "Hidbase.dll") != f.read():
                    kind = "the simulator" if demo else "the real HID library"
                    problems.append(f"{zip_path}: Hidbase.dll is not {kind} ({wanted})")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    check = sub.add_parser("check")
    check.add_argument("--zip", required=True, action="append")
    check.add_argument("--cfg", required=True)
    check.add_argument("--bin")
    check.add_argument("--demo", action="store_true")
    args = parser.parse_args()
    problems = []
    for path in args.zip:
        problems += check_zip(path, args.cfg, args.demo, args.bin)
    for p in problems:
        print(p)
    if not problems:
        print("package file lists agree with the files the program loads")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
