"""Small pictures: list icons, device list icons, message icon, fire-key logo, gun pictures, the
program icon. All drawn as outlines in the skin's glyph and accent colours."""

from .svg import Svg


def _stroke(svg, d, colour, width=1.4, **attrs):
    svg.path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round",
             **attrs)


def folder(p, opened):
    """Folder icons of the tree lists: "open.png" (expanded group) and "close.png" (collapsed group)."""
    svg = Svg(16, 16)
    if opened:
        svg.path("M1.5,4 L6,4 L7.5,5.5 L13,5.5 L13,7 L4.2,7 L1.5,13 Z", fill=p.accent_dark)
        svg.path("M4.2,7 L15,7 L12.5,13 L1.5,13 Z", fill=p.accent)
    else:
        svg.path("M1.5,3.5 L6,3.5 L7.5,5 L14.5,5 L14.5,13 L1.5,13 Z", fill=p.accent_dark)
        svg.rect(1.5, 6.5, 13, 6.5, 1, fill=p.accent)
    return svg


def event_icon(kind, p):
    """Icons of the macro event list: key release (UP), press (DN), delay (TM), movement (MV),
    wheel (SR)."""
    svg = Svg(16, 16)
    if kind == "UP":
        _stroke(svg, "M8,13 L8,3.5 M4,7 L8,3 L12,7", p.accent_bright, 1.8)
    elif kind == "DN":
        _stroke(svg, "M8,3 L8,12.5 M4,9 L8,13 L12,9", "#f0a040", 1.8)
    elif kind == "TM":
        svg.circle(8, 8, 6, fill="none", stroke=p.glyph, stroke_width=1.4)
        _stroke(svg, "M8,4.5 L8,8 L10.5,9.5", p.glyph_hover, 1.4)
    elif kind == "MV":
        _stroke(svg, "M8,1.5 L8,14.5 M1.5,8 L14.5,8 M6,3.5 L8,1.5 L10,3.5 M6,12.5 L8,14.5 L10,12.5 "
                     "M3.5,6 L1.5,8 L3.5,10 M12.5,6 L14.5,8 L12.5,10", p.accent_bright, 1.3)
    elif kind == "SR":
        svg.rect(4.5, 1.5, 7, 13, 3.5, fill="none", stroke=p.glyph, stroke_width=1.3)
        svg.rect(7, 4, 2, 4, 1, fill=p.accent_bright)
    return svg


def fire_icon(p):
    svg = Svg(16, 16)
    svg.path("M8,1.5 C9,4.5 12.5,6 12.5,10 A4.5,4.5 0 0 1 3.5,10 C3.5,7.5 5,6.5 5.5,5 C6.5,6.5 7,7 7.2,8 "
             "C8,6 8.5,4 8,1.5 Z", fill="#f07a30")
    svg.path("M8,8 C9,9.5 10,10.5 10,11.8 A2,2 0 0 1 6,11.8 C6,10.5 7.3,9.8 8,8 Z", fill="#ffd270")
    return svg


def flag_icon(p):
    svg = Svg(16, 16)
    _stroke(svg, "M3.5,14.5 L3.5,1.8", p.glyph, 1.5)
    svg.path("M4,2 L13,2 L10.5,5 L13,8 L4,8 Z", fill=p.accent_bright)
    return svg


def device_icon(kind, p):
    """Pictures of the device list entries: mouse ("ms"), keyboard ("kb"), pad ("pad")."""
    svg = Svg(24, 24)
    colour = p.glyph_hover
    if kind == "ms":
        svg.rect(7, 2.5, 10, 19, 5, fill="none", stroke=colour, stroke_width=1.5)
        _stroke(svg, "M12,2.5 L12,9 M7,9 L17,9", colour, 1.2)
        svg.rect(11, 4.5, 2, 3, 1, fill=p.accent_bright)
    elif kind == "kb":
        svg.rect(1.5, 6.5, 21, 11, 2, fill="none", stroke=colour, stroke_width=1.5)
        for row, y in enumerate((9, 12)):
            for i in range(6 - row):
                svg.rect(4 + i * 3 + row * 1.5, y, 1.8, 1.6, fill=colour)
        svg.rect(7, 14.6, 10, 1.6, fill=p.accent_bright)
    else:
        svg.rect(2, 5, 20, 14, 2.5, fill="none", stroke=p.accent_bright, stroke_width=1.5)
        svg.rect(4.5, 7.5, 15, 9, 1, fill=colour, opacity=0.25)
    return svg


def message_icon(p):
    """The information mark of the message box."""
    svg = Svg(40, 40)
    svg.circle(20, 20, 18, fill=p.accent, opacity=0.18)
    svg.circle(20, 20, 15, fill="none", stroke=p.accent_bright, stroke_width=2)
    svg.circle(20, 12.5, 2.2, fill=p.accent_bright)
    svg.rect(18.2, 17, 3.6, 12, 1.5, fill=p.accent_bright)
    return svg


def fire_key_logo(p):
    """Logo of the fire-key dialog: a sight with a burst mark."""
    svg = Svg(64, 64)
    svg.circle(32, 32, 28, fill=p.accent, opacity=0.12)
    svg.circle(32, 32, 22, fill="none", stroke=p.accent_bright, stroke_width=2.5)
    svg.circle(32, 32, 12, fill="none", stroke=p.glyph, stroke_width=1.5)
    _stroke(svg, "M32,4 L32,18 M32,46 L32,60 M4,32 L18,32 M46,32 L60,32", p.glyph_hover, 2.2)
    svg.circle(32, 32, 3.5, fill=p.danger)
    return svg


# Side views of the seven guns of the gun preset window, as polygons in a 120 x 36 box:
# barrel, body, magazine and stock shapes differ so that each gun is recognisable by outline.
_GUNS = {
    "gun-m4": dict(barrel=(92, 118, 13), body=(30, 92, 10, 20), mag=(58, 66, 20, 32, 4), stock=(4, 30, 11, 21),
                   grip=(44, 50), sight=(62, 74)),
    "gun-akm": dict(barrel=(90, 118, 14), body=(32, 90, 11, 20), mag=(58, 68, 20, 33, 8), stock=(4, 32, 12, 22),
                    grip=(46, 52), sight=(76, 80)),
    "gun-m16": dict(barrel=(94, 119, 13), body=(28, 94, 10, 20), mag=(58, 66, 20, 31, 3), stock=(2, 28, 10, 22),
                    grip=(44, 50), sight=(60, 70)),
    "gun-p9": dict(barrel=(86, 108, 14), body=(36, 86, 10, 22), mag=(56, 64, 22, 34, 1), stock=(10, 36, 12, 20),
                   grip=(44, 50), sight=(60, 70)),
    "gun-scar-l": dict(barrel=(90, 117, 13), body=(28, 90, 9, 21), mag=(56, 64, 21, 32, 3), stock=(4, 28, 10, 22),
                       grip=(42, 48), sight=(56, 72)),
    "gun-TOMPSON": dict(barrel=(88, 116, 14), body=(34, 88, 11, 20), mag=(54, 70, 20, 34, 0),
                        stock=(2, 34, 12, 23), grip=(44, 50), sight=(80, 84)),
    "gun-UZI": dict(barrel=(70, 90, 14), body=(34, 70, 10, 21), mag=(46, 53, 21, 35, 0), stock=(20, 34, 13, 18),
                    grip=(46, 53), sight=(58, 64)),
}

GUN_STEMS = list(_GUNS)


def gun(stem, p, hover):
    svg = Svg(120, 36)
    g = _GUNS[stem]
    colour = p.accent_bright if hover else p.glyph
    b0, b1, by = g["barrel"]
    x0, x1, t, bottom = g["body"]
    m0, m1, mt, mb, slant = g["mag"]
    s0, s1, st, sb = g["stock"]
    shapes = [
        f"M{b0},{by - 1.5} L{b1},{by - 1.5} L{b1},{by + 1.5} L{b0},{by + 1.5} Z",
        f"M{x0},{t} L{x1},{t + 1} L{x1},{bottom - 3} L{x0},{bottom} Z",
        f"M{m0},{mt} L{m1},{mt} L{m1 + slant},{mb} L{m0 + slant},{mb} Z",
        f"M{s0},{st} L{s1},{st + 1} L{s1},{sb - 2} L{s0 + 3},{sb} L{s0},{sb} Z",
        f"M{g['grip'][0]},{bottom - 1} L{g['grip'][1]},{bottom - 1} L{g['grip'][1] - 3},{bottom + 9} "
        f"L{g['grip'][0] - 4},{bottom + 9} Z",
        f"M{g['sight'][0]},{t} L{g['sight'][1]},{t} L{g['sight'][1]},{t - 4} L{g['sight'][0]},{t - 4} Z",
    ]
    for d in shapes:
        svg.path(d, fill=colour, fill_opacity=0.9 if hover else 0.75)
    if hover:
        svg.rect(0.5, 0.5, 119, 35, 4, fill="none", stroke=p.accent, stroke_width=1)
    return svg


def app_icon(size):
    """The program icon: a hexagon tile of three rhombs (the tessellation the name stands for)."""
    svg = Svg(size, size)
    s = size / 64
    c = 32 * s
    r = 29 * s
    import math
    corners = [(c + r * math.cos(math.radians(a)), c + r * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    svg.polygon([(round(x, 2), round(y, 2)) for x, y in corners], fill="#10151c")
    colours = ["#6cc0e8", "#439cc8", "#2a6d8f"]
    for i in range(3):
        a, b, d = corners[2 * i], corners[(2 * i + 1) % 6], corners[(2 * i + 2) % 6]
        inner = (c, c)
        svg.polygon([(round(x, 2), round(y, 2)) for x, y in (inner, a, b, d)], fill=colours[i],
                    stroke="#10151c", stroke_width=max(1.0, 1.6 * s), stroke_linejoin="round")
    return svg
