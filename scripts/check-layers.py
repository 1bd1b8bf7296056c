#!/usr/bin/env python3
"""Holds the program's includes to its layer order: an area may include its own files and those of areas
below it, never one above it or a sibling of its own layer. It also keeps each library's internals to
itself:
  - the libraries beside the program (hidbase, menuex, devsim) share only their exported API headers, the
    files named *Api.h: nothing outside a library's folder includes another of its files, and a library
    includes nothing of the program but an *Api.h header;
  - a header of an area named *Internal.h, or kept in an "internal" sub-folder, is for that area's own
    files only.
Prints every include that breaks a rule and exits 1 when there is one. With --graph it prints which area
includes which instead; with --self-test it plants one break of each rule in a scratch tree and checks
that each is found."""
import os
import re
import sys
import tempfile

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
    ["device/session"],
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


def library_of(path):
    """The library beside the program that a path under src/ belongs to, or None."""
    first = path.split("/")[0]
    return first if first in OUTSIDE else None


def is_api_header(path):
    return os.path.basename(path).endswith("Api.h")


def is_internal(path):
    """Whether a header is private to its area: *Internal.h, or anything in an "internal" sub-folder."""
    parts = path.split("/")
    return os.path.basename(path).endswith("Internal.h") or "internal" in parts[:-1]


def owner_of_internal(path):
    """The folder whose files may include an internal header: the area (or library) it lies in."""
    return library_of(path) or area_of(path)


def check(root):
    """Returns (faults, edges) for the tree under `root`."""
    faults, edges, unknown = [], {}, []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".rc")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            text = open(os.path.join(folder, name), encoding="utf-8", errors="replace").read()
            library = library_of(path)
            source = None if library else area_of(path)
            if library is None and source is None:
                unknown.append(path)
                continue
            for target_path in INCLUDE.findall(text):
                target_library = library_of(target_path)
                if library:
                    # A library's own files, and of the program only the shared API headers.
                    if target_library != library and not is_api_header(target_path):
                        faults.append(f"{path}: includes {target_path} (a library beside the program includes "
                                      f"only API headers of others)")
                    continue
                if target_library:
                    if not is_api_header(target_path):
                        faults.append(f"{path}: includes {target_path} (only {target_library}'s *Api.h header "
                                      f"is shared)")
                    continue
                target = area_of(target_path)
                if is_internal(target_path) and owner_of_internal(target_path) != source:
                    faults.append(f"{path}: includes {target_path} (internal to {owner_of_internal(target_path)})")
                if target is None or target == source:
                    continue
                edges[(source, target)] = edges.get((source, target), 0) + 1
                if RANK[target] >= RANK[source]:
                    faults.append(f"{path}: includes {target_path} ({target} is not below {source})")
    for path in unknown:
        faults.append(f"{path}: lies in no known area; name its folder in scripts/check-layers.py")
    return faults, edges


def self_test():
    """Plants one break of each rule beside allowed includes and checks that exactly the breaks are found."""
    files = {
        "app/Log.h": "",
        "config/GlobalVars.h": '#include "app/Log.h"\n',
        "config/ReaderInternal.h": "",
        "config/internal/Table.h": "",
        "config/Options.cpp": '#include "config/ReaderInternal.h"\n#include "config/internal/Table.h"\n',
        "device/hid/HidbaseApi.h": "",
        "menuex/MenuExApi.h": "",
        "menuex/MenuLook.h": "",
        "menuex/SkinnedMenu.cpp": '#include "menuex/MenuLook.h"\n#include "device/hid/HidbaseApi.h"\n',
        "ui/controls/MenuLibrary.h": '#include "menuex/MenuExApi.h"\n',
        # The plants: each line below breaks one rule.
        "ui/controls/Plant1.cpp": '#include "menuex/MenuLook.h"\n',
        "ui/controls/Plant2.cpp": '#include "config/ReaderInternal.h"\n',
        "ui/controls/Plant3.cpp": '#include "config/internal/Table.h"\n',
        "menuex/Plant4.cpp": '#include "ui/controls/MenuLibrary.h"\n',
        "app/Plant5.cpp": '#include "config/GlobalVars.h"\n',
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        faults, _ = check(root)
    found = sorted(fault.split(":")[0] for fault in faults)
    expected = sorted(path for path in files if "/Plant" in path)
    if found != expected:
        print("layer check self-test failed; found:")
        for fault in faults:
            print("  " + fault)
        return 1
    print(f"layer check self-test: all {len(expected)} planted breaks found, nothing else")
    return 0


def main():
    if "--self-test" in sys.argv:
        return self_test()
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    root = os.path.normpath(sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--root" else root)
    faults, edges = check(root)
    if "--graph" in sys.argv:
        for (source, target), count in sorted(edges.items(), key=lambda e: (RANK[e[0][0]], e[0])):
            print(f"{source} -> {target} ({count})")
        return 0
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} include(s) against the layer order or into another library's internals")
        return 1
    print("layer check: every include follows the layer order and leaves other libraries' internals alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
