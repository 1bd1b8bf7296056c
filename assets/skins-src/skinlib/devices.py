"""Device pictures: the mouse with its key marks, the keyboard and the pad, and their lighting masks.

The mouse and keyboard are drawn from the layout tables in layout/ so that every key mark and key
rectangle the program reads from cfg.ini lies exactly on the drawn button or key cap. A mask is the
picture's size; its alpha says how strongly a preview colour replaces the picture there (0: never).
"""

from . import geometry as geo
from .svg import Svg

BODY_TOP, BODY_BOTTOM = "#262b33", "#101318"
CAP_TOP, CAP_BOTTOM, CAP_SIDE = "#2f353f", "#22272f", "#15181d"
LEGEND = "#c8cfd8"
EDGE = "#3a414d"


def _mouse_geometry(layout):
    marks = {b["name"]: b["mark"] for b in layout["buttons"]}
    w, h = geo.picture_size(layout)
    cx = w / 2
    return marks, w, h, cx


def _mouse_body_path(cx):
    return (f"M{cx},34 C{cx + 50},34 {cx + 86},58 {cx + 92},120 L{cx + 96},300 "
            f"C{cx + 98},400 {cx + 66},470 {cx},470 C{cx - 66},470 {cx - 98},400 {cx - 96},300 "
            f"L{cx - 92},120 C{cx - 86},58 {cx - 50},34 {cx},34 Z")


def _button_paths(cx):
    """Left and right main button faces: the body's front up to the button seam, split in the middle."""
    left = (f"M{cx - 3},37 C{cx - 48},38 {cx - 84},60 {cx - 89},120 L{cx - 91},200 "
            f"C{cx - 60},208 {cx - 30},211 {cx - 3},212 Z")
    right = (f"M{cx + 3},37 C{cx + 48},38 {cx + 84},60 {cx + 89},120 L{cx + 91},200 "
             f"C{cx + 60},208 {cx + 30},211 {cx + 3},212 Z")
    return left, right


def _rounded(svg, rect, r, **attrs):
    x, y, w, h = rect
    svg.rect(x + 0.5, y + 0.5, w - 1, h - 1, r, **attrs)


def _mouse_keys(svg, marks, cx, face_fill, side_fill, highlight=None):
    """Draws every button. highlight: None, or a colour laid over the buttons (pressed picture)."""
    left, right = _button_paths(cx)
    for d in (left, right):
        svg.path(d, fill=face_fill, stroke=EDGE, stroke_width=1)
    wx, wy, ww, wh = marks["Wheel"]
    svg.rect(wx - 3, wy - 5, ww + 6, wh + 10, 10, fill="#07090c", stroke=EDGE, stroke_width=1)
    svg.rect(wx + 2, wy + 1, ww - 4, wh - 2, (ww - 4) / 2, fill=svg.linear([(0, "#4a525e"), (0.5, "#2a3038"),
                                                                             (1, "#4a525e")], 0, 0, 1, 0))
    for i in range(1, 9):
        y = wy + 1 + i * (wh - 2) / 9
        svg.line(wx + 3, y, wx + ww - 3, y, stroke="#14171c", stroke_width=1.2)
    small = [marks["DpiUp"], marks["DpiDown"], marks["Mode"]]
    for rect in small:
        _rounded(svg, rect, 4, fill=side_fill, stroke=EDGE, stroke_width=1)
    for name in ("Fire", "Forward", "Back"):
        x, y, w, h = marks[name]
        svg.rect(x + 0.5, y + 0.5, w - 1, h - 1, 6, fill=side_fill, stroke=EDGE, stroke_width=1)
        svg.line(x + 5, y + 4, x + 5, y + h - 4, stroke="#ffffff", stroke_opacity=0.12, stroke_width=1.5)
    for (x, y, w, h), glyph in zip(small[:2], ("+", "\u2212")):
        svg.text(x + w / 2, y + h / 2 + 3.5, glyph, 10, LEGEND, weight="bold")
    if highlight:
        glow = dict(fill=highlight, fill_opacity=0.42, stroke=highlight, stroke_width=1.5)
        for d in (left, right):
            svg.path(d, **glow)
        for name in ("Wheel", "DpiUp", "DpiDown", "Mode", "Fire", "Forward", "Back"):
            _rounded(svg, marks[name], 5, **glow)


def _mouse_lights(svg, cx, colour, opacity):
    """The lit parts: the hexagon emblem on the palm and the strip round the back of the shell."""
    hexagon = [(cx, 352), (cx + 19, 363), (cx + 19, 385), (cx, 396), (cx - 19, 385), (cx - 19, 363)]
    svg.polygon(hexagon, fill=colour, fill_opacity=opacity)
    svg.path(f"M{cx - 90},330 C{cx - 88},410 {cx - 60},458 {cx},460 C{cx + 60},458 {cx + 88},410 {cx + 90},330",
             fill="none", stroke=colour, stroke_opacity=opacity, stroke_width=4, stroke_linecap="round")


def mouse_picture(layout, p, variant):
    """variant: "nr" the normal picture, "dn" every key lit (the pressed pieces of the key marks),
    "second" the second view, which brings the side buttons forward."""
    marks, w, h, cx = _mouse_geometry(layout)
    svg = Svg(w, h)
    svg.add("ellipse", cx=cx + 6, cy=478, rx=110, ry=14, fill="#000000", opacity=0.45, filter=svg.blur(6))
    body = _mouse_body_path(cx)
    svg.path(body, fill=svg.linear([(0, BODY_TOP), (1, BODY_BOTTOM)], 0, 0, 1, 1), stroke=EDGE, stroke_width=1.2)
    svg.add("ellipse", cx=cx - 30, cy=300, rx=40, ry=120, fill="#ffffff", opacity=0.035)
    face = svg.linear([(0, "#2c323b"), (1, "#1a1e24")], 0, 0, 0, 1)
    side = svg.linear([(0, "#3a414d"), (1, "#262b33")], 0, 0, 1, 0)
    _mouse_keys(svg, marks, cx, face, side, highlight=p.accent_bright if variant == "dn" else None)
    _mouse_lights(svg, cx, p.accent_bright, 0.55)
    if variant == "second":
        left, right = _button_paths(cx)
        for d in (left, right):
            svg.path(d, fill="#000000", fill_opacity=0.45)
        for name in ("Fire", "Forward", "Back", "Mode"):
            _rounded(svg, marks[name], 5, fill="none", stroke=p.accent_bright, stroke_width=1.5)
    return svg


def mouse_mask(layout):
    _, w, h, cx = _mouse_geometry(layout)
    svg = Svg(w, h)
    _mouse_lights(svg, cx, "#ffffff", 0.9)
    return svg


def _key_legend(svg, key, x, y, w, h):
    label = key.get("label", "")
    arrows = {"Up": "\u2191", "Down": "\u2193", "Left": "\u2190", "Right": "\u2192"}
    label = arrows.get(label, label)
    if not label:
        return
    colour = "#6cc0e8" if key.get("vk") == 250 else LEGEND
    if len(label) == 1:
        svg.text(x + w / 2, y + h / 2 + 2.5, label, 10, colour, weight="bold")
    else:
        svg.text(x + 4, y + 11, label, 7, colour, anchor="start")


def keyboard_picture(layout, p):
    w, h = geo.picture_size(layout)
    svg = Svg(w, h)
    svg.rect(1, 1, w - 2, h - 2, 10, fill=svg.linear([(0, BODY_TOP), (1, BODY_BOTTOM)]), stroke=EDGE,
             stroke_width=1)
    svg.rect(6, 5, w - 12, h - 10, 6, fill="#0b0d11", stroke="#000000", stroke_opacity=0.5, stroke_width=1)
    svg.rect(6, 5, w - 12, h - 10, 6, fill=p.accent, opacity=0.05)
    for key in layout["keys"]:
        x, y, kw, kh = key["rect"]
        svg.rect(x + 0.5, y + 0.5, kw - 1, kh - 1, 4, fill=CAP_SIDE, stroke="#000000", stroke_opacity=0.6,
                 stroke_width=1)
        svg.rect(x + 2, y + 1.5, kw - 4, kh - 5, 3, fill=svg.linear([(0, CAP_TOP), (1, CAP_BOTTOM)]))
        svg.line(x + 4, y + 2.5, x + kw - 4, y + 2.5, stroke="#ffffff", stroke_opacity=0.07, stroke_width=1)
        _key_legend(svg, key, x, y, kw, kh)
    return svg


def _pad_ring(svg, fill, **attrs):
    """The light strip: the frame around the pad surface made of the four zones."""
    (x1, y1), (x2, y2), s = geo.PAD_EFFECT_P1, geo.PAD_EFFECT_P2, geo.PAD_STRIP_WIDTH
    outer = f"M{x1 - s + 6},{y1 - s} L{x2 + s - 6},{y1 - s} Q{x2 + s},{y1 - s} {x2 + s},{y1 - s + 6} " \
            f"L{x2 + s},{y2 + s - 6} Q{x2 + s},{y2 + s} {x2 + s - 6},{y2 + s} L{x1 - s + 6},{y2 + s} " \
            f"Q{x1 - s},{y2 + s} {x1 - s},{y2 + s - 6} L{x1 - s},{y1 - s + 6} Q{x1 - s},{y1 - s} {x1 - s + 6},{y1 - s} Z"
    inner = f"M{x1},{y1} L{x1},{y2} L{x2},{y2} L{x2},{y1} Z"
    svg.path(outer + " " + inner, fill=fill, fill_rule="evenodd", **attrs)


def pad_picture(p):
    w, h = geo.PAD_SIZE
    (x1, y1), (x2, y2), s = geo.PAD_EFFECT_P1, geo.PAD_EFFECT_P2, geo.PAD_STRIP_WIDTH
    svg = Svg(w, h)
    svg.rect(x1 - s - 3, y1 - s - 3, x2 - x1 + 2 * s + 6, y2 - y1 + 2 * s + 6, 11, fill="#0c0e12", stroke=EDGE,
             stroke_width=1)
    _pad_ring(svg, svg.linear([(0, "#3c4552"), (1, "#262c35")]))
    _pad_ring(svg, p.accent, fill_opacity=0.12)
    weave = svg.pattern(6, 6, '<path d="M0,6 L6,0 M-1,1 L1,-1 M5,7 L7,5" stroke="#ffffff" stroke-width="0.6"/>')
    svg.rect(x1, y1, x2 - x1, y2 - y1, fill=svg.radial([(0, "#1d232c"), (1, "#111419")], cx=0.4, cy=0.4, r=0.8))
    svg.rect(x1, y1, x2 - x1, y2 - y1, fill=weave, opacity=0.05)
    svg.line(x1 + 0.5, y1, x1 + 0.5, y2, stroke="#000000", stroke_opacity=0.6, stroke_width=1)
    svg.text(x2 - 14, y2 - 14, "TESSEL", 11, "#ffffff", weight="bold", anchor="end", letter_spacing=3,
             opacity=0.18)
    return svg


def pad_mask():
    """Alpha only on the cells of the light strip, so every masked pixel lies in a preview cell."""
    w, h = geo.PAD_SIZE
    svg = Svg(w, h)
    for left, top, right, bottom in geo.pad_zones():
        svg.rect(left, top, right - left, bottom - top, fill="#ffffff", fill_opacity=0.86,
                 shape_rendering="crispEdges")
    return svg
