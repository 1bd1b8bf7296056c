#!/usr/bin/env python3
"""Generates the skin folders and the program icon.

    generate_skins.py --out BIN_DIR [--skins skins=dark,skins_light=light] [--icon BIN_DIR/appico.ico]
                      [--installer DIR]

Each image is drawn as SVG by skinlib and rendered to PNG by rsvg-convert; masks (.skn) are PNG files
under their own name, menu bitmaps are converted to 24-bit BMP, the icon is a multi-size ICO. With
--installer, the installer's pictures (welcome.bmp, header.bmp) go to DIR. The output
depends only on the sources, so two runs give the same files.
"""

import argparse
import concurrent.futures
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True    # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skinlib import catalog, geometry, icons, imageio, windows  # noqa: E402
from skinlib.render import RENDERER, Renderer  # noqa: E402
from skinlib.palette import PALETTES  # noqa: E402


def queue_skin(folder, palette, mouse, keyboard, renderer):
    """Queues every file of one skin folder; returns the bitmap conversions to run once rendered."""
    bitmaps = []
    for name, draw in sorted(catalog.drawings(palette, mouse, keyboard).items()):
        target = os.path.join(folder, *name.split("/"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if name.endswith(".bmp"):
            png = os.path.join(renderer.work_dir, f"{palette.name}-{os.path.basename(name)}.png")
            bitmaps.append((png, target))
            renderer.submit(draw(), png)
        else:
            renderer.submit(draw(), target)
    return bitmaps


def queue_icon(renderer):
    pngs = []
    for size in geometry.ICON_SIZES:
        png = os.path.join(renderer.work_dir, f"appico{size}.png")
        pngs.append((size, png))
        renderer.submit(icons.app_icon(size), png)
    return pngs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="program folder that receives the skin folders")
    parser.add_argument("--skins", default="skins=dark,skins_light=light",
                        help="folder=palette pairs, comma separated")
    parser.add_argument("--icon", help="where to write the program icon (ICO)")
    parser.add_argument("--installer", help="folder for the installer's pictures (BMP)")
    args = parser.parse_args()
    if shutil.which(RENDERER) is None:
        sys.exit(f"{RENDERER} not found: install the Debian package librsvg2-bin (scripts/deps.sh)")

    mouse = geometry.load_layout("mouse.json")
    keyboard = geometry.load_layout("keyboard.json")
    with tempfile.TemporaryDirectory(prefix="tessel-skins-") as work_dir, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(2, os.cpu_count() or 2)) as pool:
        renderer = Renderer(pool, work_dir)
        bitmaps = []
        for pair in args.skins.split(","):
            folder, palette = pair.split("=")
            target = os.path.join(args.out, folder)
            shutil.rmtree(target, ignore_errors=True)    # a skin folder holds only generated files
            bitmaps += queue_skin(target, PALETTES[palette], mouse, keyboard, renderer)
        icon_pngs = queue_icon(renderer) if args.icon else []
        if args.installer:
            os.makedirs(args.installer, exist_ok=True)
            for name, draw in (("welcome.bmp", windows.installer_welcome), ("header.bmp", windows.installer_header)):
                png = os.path.join(work_dir, f"installer-{name}.png")
                bitmaps.append((png, os.path.join(args.installer, name)))
                renderer.submit(draw(PALETTES["dark"]), png)
        renderer.finish()
        for png, target in bitmaps:
            w, h, rgba = imageio.read_png_rgba(png)
            imageio.write_bmp24(target, w, h, rgba)
        if args.icon:
            imageio.write_ico(args.icon, icon_pngs)


if __name__ == "__main__":
    main()
