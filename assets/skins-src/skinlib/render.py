"""Rendering of many drawings with few renderer runs.

Large drawings are rendered one by one on a pool of workers. Small ones (icons, buttons) are laid out on
one sheet, rendered in a single run and cut apart again, which saves a process start per image. A
drawing that was already queued (the two skins share the device pictures and several icons) is copied.
"""

import os
import re
import shutil
import subprocess

from . import imageio

RENDERER = "rsvg-convert"
SMALL_AREA = 20000          # drawings up to this many pixels go onto the sheet
SHEET_WIDTH = 1024
GAP = 2
_ID = re.compile(r'(id="|url\(#)([a-z]\d+)')


def run_renderer(svg_text, png_path, svg_path):
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run([RENDERER, "--format=png", "--output", png_path, svg_path], check=True)


class Renderer:
    def __init__(self, pool, work_dir):
        self.pool, self.work_dir = pool, work_dir
        self.large = {}        # svg text -> (future, output path)
        self.small = {}        # svg text -> (svg, [output paths])
        self.copies = []       # (source, target) for large drawings queued twice

    def submit(self, svg, png_path):
        text = str(svg)
        if svg.width * svg.height <= SMALL_AREA:
            self.small.setdefault(text, (svg, []))[1].append(png_path)
        elif text in self.large:
            self.copies.append((self.large[text][1], png_path))
        else:
            svg_path = os.path.join(self.work_dir, f"large{len(self.large)}.svg")
            self.large[text] = (self.pool.submit(run_renderer, text, png_path, svg_path), png_path)

    def _sheet(self):
        """Shelf layout of the small drawings: (x, y, svg, paths) and the sheet height."""
        placed, x, y, shelf = [], 0, 0, 0
        for svg, paths in self.small.values():
            if x + svg.width > SHEET_WIDTH:
                x, y, shelf = 0, y + shelf + GAP, 0
            placed.append((x, y, svg, paths))
            x += svg.width + GAP
            shelf = max(shelf, svg.height)
        return placed, y + shelf

    def _render_small(self):
        if not self.small:
            return
        placed, height = self._sheet()
        parts = []
        for n, (x, y, svg, _) in enumerate(placed):
            # Each drawing keeps its own gradient and filter ids; prefix them so they stay apart.
            inner = _ID.sub(lambda m, n=n: f"{m.group(1)}s{n}{m.group(2)}", str(svg))
            inner = inner.replace("<svg ", f'<svg x="{x}" y="{y}" ', 1)
            parts.append(inner)
        sheet_svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SHEET_WIDTH}" height="{height}">'
                     + "".join(parts) + "</svg>")
        sheet_png = os.path.join(self.work_dir, "sheet.png")
        run_renderer(sheet_svg, sheet_png, os.path.join(self.work_dir, "sheet.svg"))
        width, _, rgba = imageio.read_png_rgba(sheet_png)
        for x, y, svg, paths in placed:
            piece = bytearray()
            for row in range(y, y + svg.height):
                start = (row * width + x) * 4
                piece += rgba[start:start + svg.width * 4]
            for path in paths:
                imageio.write_png_rgba(path, svg.width, svg.height, piece)

    def finish(self):
        small = self.pool.submit(self._render_small)
        for future, _ in self.large.values():
            future.result()
        small.result()
        for source, target in self.copies:
            shutil.copyfile(source, target)
