#!/usr/bin/env python3
"""Prints the key sections of cfg.ini from the layout tables keyboard.json and mouse.json.

The generated blocks are: the keyboard's key list [KBKEY], its Fn layer [FN], its gesture keys [GEST],
the game key groups (GaoshouKey%d of [KB]), the mouse key-set switch keys (KeySwVk, KeySwVkMatrix of [MS])
and the mouse's key tables and marks (K%d_%d, Mark%d of the sensor section).

    gen_cfg_keys.py                 print every block
    gen_cfg_keys.py --splice FILE   replace each block of FILE between its marker lines
                                    "; >>> generated NAME" and "; <<< generated NAME"
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return json.load(f)


KEYBOARD_KEY_TYPE = 2  # a plain keyboard key; the key list's code is its virtual-key code


def kbkey_lines(kb):
    lines = []
    for n, key in enumerate(kb["keys"], start=1):
        x, y, w, h = key["rect"]
        # The key list holds left, top, right, bottom on the keyboard picture.
        lines.append("K%d=%d,%d,%d,%d,%X,%X,0,%d,%d" % (n, x, y, x + w, y + h, KEYBOARD_KEY_TYPE, key["vk"],
                                                     key["matrix"], key["led"]))
    return lines


def fn_lines(kb):
    lines = []
    for n, key in enumerate(kb["keys"], start=1):
        fn = key.get("fn")
        if fn:
            lines.append("K%d=%X,%X,%X,%d" % (n, fn["type"], fn["code"], fn["param"], fn["pos"]))
    return lines


def gest_lines(kb):
    return ["K%d=%X,%X,%X,%d" % (n, g["type"], g["code"], g["param"], g["matrix"])
            for n, g in enumerate(kb["gestures"], start=1)]


def key_by_name(kb):
    return {key["name"]: key for key in kb["keys"]}


def game_group_lines(kb):
    keys = key_by_name(kb)
    lines = ["GaoshouGroupNum=%d" % len(kb["game_key_groups"])]
    for n, group in enumerate(kb["game_key_groups"], start=1):
        # Each group lists its keys by virtual-key code, which the keyboard defaults look up in the key list.
        lines.append("GaoshouKey%d=%s" % (n, ",".join("%X" % keys[name]["vk"] for name in group["keys"])))
    return lines


def key_switch_lines(kb):
    keys = key_by_name(kb)
    switch = [keys[name] for name in kb["mouse_key_switch_keys"]]
    return ["KeySwVk=%s" % ",".join("%X" % k["vk"] for k in switch),
            "KeySwVkMatrix=%s" % ",".join("%d" % k["matrix"] for k in switch)]


def mouse_lines(ms):
    buttons = ms["buttons"]
    lines = ["KM=%d" % (2 * len(buttons))]
    for mode in ("1", "2", "3"):
        for b in buttons:
            t, code, param = b["functions"][mode]
            lines.append("K%d_%s=%X,%X,%X,%X" % (b["number"], mode, t, code, param, b["matrix"]))
    for b in buttons:
        lines.append("Mark%d=%d,%d,%d,%d" % tuple([b["number"]] + b["mark"]))
    return lines


def blocks():
    kb = load("keyboard.json")
    ms = load("mouse.json")
    return {
        "KBKEY": ["[KBKEY]"] + kbkey_lines(kb),
        "FN": ["[FN]"] + fn_lines(kb),
        "GEST": ["[GEST]"] + gest_lines(kb),
        "KB-GROUPS": game_group_lines(kb),
        "MS-KEYSWITCH": key_switch_lines(kb),
        "SENSOR-KEYS": mouse_lines(ms),
    }


def splice(path, generated):
    with open(path, encoding="ascii", newline="") as f:
        text = f.read()
    eol = "\r\n" if "\r\n" in text else "\n"
    for name, lines in generated.items():
        begin, end = "; >>> generated %s" % name, "; <<< generated %s" % name
        pattern = re.compile(re.escape(begin) + r".*?" + re.escape(end), re.S)
        if not pattern.search(text):
            sys.exit("%s: no block %s" % (path, name))
        body = eol.join([begin] + lines + [end])
        text = pattern.sub(lambda _: body, text, count=1)
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write(text)


def main(argv):
    generated = blocks()
    if len(argv) == 3 and argv[1] == "--splice":
        splice(argv[2], generated)
        return
    if len(argv) != 1:
        sys.exit(__doc__)
    for name, lines in generated.items():
        print("; %s" % name)
        print("\n".join(lines))
        print()


if __name__ == "__main__":
    main(sys.argv)
