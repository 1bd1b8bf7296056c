#!/usr/bin/env python3
"""Holds the program's includes to its layer order: an area may include its own files and those of areas
below it, never one above it or a sibling of its own layer. Prints every include that runs against the order
and exits 1 when there is one. With --graph it prints which area includes which instead."""
import os
import re
import sys

# Bottom to top. Areas on one line form one layer and may not include each other.
LAYERS = [
    ["app"],
    ["text"],
    ["records"],
    ["config"],
    ["macro"],
    ["profile"],
    ["device/hid"],
    ["device/mouse", "device/keyboard", "device/pad"],
    ["device/apply"],
    ["ui/framework"],
    ["ui/controls"],
    ["ui/commands"],
    ["ui/host"],
    ["ui/dialogs"],
    ["ui/editors"],
    ["ui/pages/common"],
    ["ui/pages/mouse", "ui/pages/keyboard", "ui/pages/pad"],
    ["ui/pages"],
    ["ui/windows"],
    ["startup"],
]
# The separate libraries beside the program share nothing with it but their exported API headers.
OUTSIDE = ["hidbase", "menuex", "devsim"]

RANK = {area: rank for rank, layer in enumerate(LAYERS) for area in layer}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def area_of(path):
    """The deepest known area a path under src/ belongs to, or None."""
    parts = path.split("/")
    for n in range(len(parts) - 1, 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in RANK:
            return candidate
    return None


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    root = os.path.normpath(sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--root" else root)
    graph = "--graph" in sys.argv
    faults, edges, unknown = [], {}, []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".rc")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if path.split("/")[0] in OUTSIDE:
                continue
            source = area_of(path)
            if source is None:
                unknown.append(path)
                continue
            text = open(os.path.join(folder, name), encoding="utf-8", errors="replace").read()
            for target_path in INCLUDE.findall(text):
                target = area_of(target_path)
                if target is None or target == source:
                    continue
                edges[(source, target)] = edges.get((source, target), 0) + 1
                if RANK[target] >= RANK[source]:
                    faults.append(f"{path}: includes {target_path} ({target} is not below {source})")
    if graph:
        for (source, target), count in sorted(edges.items(), key=lambda e: (RANK[e[0][0]], e[0])):
            print(f"{source} -> {target} ({count})")
        return 0
    for path in unknown:
        faults.append(f"{path}: lies in no known area; name its folder in scripts/check-layers.py")
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} include(s) against the layer order")
        return 1
    print("layer check: every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
