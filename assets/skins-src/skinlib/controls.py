"""State images of the skinned controls: buttons, drop-downs, tabs, check boxes, radios, sliders.

Every function returns an Svg of exactly the size it is given; the states of one set differ only in
colour, never in size or placement, so a control can swap them freely.
"""

from .svg import Svg

HIGHLIGHT = "#ffffff"


def _face(svg, x, y, w, h, r, p, state):
    """The common rounded face of push buttons: normal, hover ("ov") or pressed ("dn")."""
    if state == "dn":
        fill = svg.linear([(0, p.accent_dark), (1, p.accent)])
        edge = p.accent_bright
    elif state == "ov":
        fill = svg.linear([(0, p.control_hover_top), (1, p.control_hover_bottom)])
        edge = p.accent
    else:
        fill = svg.linear([(0, p.control_top), (1, p.control_bottom)])
        edge = p.control_edge
    svg.rect(x + 0.5, y + 0.5, w - 1, h - 1, r, fill=fill, stroke=edge, stroke_width=1)
    svg.line(x + r, y + 1.5, x + w - r, y + 1.5, stroke=HIGHLIGHT, stroke_opacity=0.08, stroke_width=1)


def push_button(w, h, p, state, r=4):
    svg = Svg(w, h)
    _face(svg, 0, 0, w, h, r, p, state)
    return svg


def record_button(w, h, p, state):
    """Record button: a push button with a record mark at its left; pressed it glows red."""
    svg = Svg(w, h)
    _face(svg, 0, 0, w, h, 4, p, "ov" if state == "dn" else "nr")
    cy = h / 2
    if state == "dn":
        svg.circle(13, cy, 6, fill=p.danger, filter=svg.blur(2))
        svg.circle(13, cy, 4.5, fill=p.danger)
    else:
        svg.circle(13, cy, 4.5, fill="none", stroke=p.danger, stroke_width=1.5)
    return svg


def text_field(w, h, p):
    """A sunken box that shows a captured key combination as its caption."""
    svg = Svg(w, h)
    svg.rect(0.5, 0.5, w - 1, h - 1, 3, fill=p.well, stroke=p.well_edge, stroke_width=1)
    svg.line(3, h - 1.5, w - 3, h - 1.5, stroke=p.accent, stroke_opacity=0.55, stroke_width=1)
    return svg


def _chevron_down(svg, cx, cy, size, colour, width=1.6):
    svg.path(f"M{cx - size},{cy - size / 2} L{cx},{cy + size / 2} L{cx + size},{cy - size / 2}",
             fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def _chevron_right(svg, cx, cy, size, colour, width=1.6):
    svg.path(f"M{cx - size / 2},{cy - size} L{cx + size / 2},{cy} L{cx - size / 2},{cy + size}",
             fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def combo(w, h, p, state):
    """Drop-down button: a field with a separated arrow section at its right end."""
    svg = Svg(w, h)
    hover = state != "nr"
    fill = svg.linear([(0, p.control_hover_top if hover else p.control_top),
                       (1, p.control_hover_bottom if hover else p.control_bottom)])
    svg.rect(0.5, 0.5, w - 1, h - 1, 4, fill=fill, stroke=p.accent if hover else p.control_edge, stroke_width=1)
    arrow = h
    svg.line(w - arrow + 0.5, 4, w - arrow + 0.5, h - 4, stroke=p.well if not hover else p.accent_dark,
             stroke_width=1)
    _chevron_down(svg, w - arrow / 2, h / 2, 3.5, p.glyph_hover if hover else p.glyph)
    return svg


def tab_header(w, h, p, state):
    """Header of a collapsible mouse page: a bar with an accent marker and a chevron."""
    svg = Svg(w, h)
    open_ = state != "nr"
    # The open tab's text is the blue pressed-text colour: its bar is dark in both skins so that it reads.
    top, bottom = (p.card_header, p.well) if open_ else (p.control_top, p.control_bottom)
    svg.rect(0.5, 0.5, w - 1, h - 1, 3, fill=svg.linear([(0, top), (1, bottom)]),
             stroke=p.accent if open_ else p.control_edge, stroke_width=1)
    svg.rect(4, 6, 3, h - 12, 1.5, fill=p.accent_bright if open_ else p.accent_dark)
    if open_:
        _chevron_down(svg, w - 14, h / 2, 4, p.glyph_hover)
    else:
        _chevron_right(svg, w - 14, h / 2, 4, p.glyph)
    return svg


def caption_button(kind, size, p, state):
    """Minimise ("min") and close ("exit") buttons of window captions."""
    svg = Svg(size, size)
    hover = state != "nr"
    if hover:
        svg.rect(0, 0, size, size, 3, fill=p.danger if kind == "exit" else p.accent)
    else:
        svg.rect(0.5, 0.5, size - 1, size - 1, 3, fill=p.control_bottom, stroke=p.control_edge, stroke_width=1)
    colour = p.glyph_hover if hover else p.glyph
    m = size * 0.3
    if kind == "exit":
        svg.path(f"M{m},{m} L{size - m},{size - m} M{size - m},{m} L{m},{size - m}", stroke=colour,
                 stroke_width=1.6, stroke_linecap="round")
    else:
        svg.line(m, size * 0.62, size - m, size * 0.62, stroke=colour, stroke_width=1.6, stroke_linecap="round")
    return svg


GLYPHS = {
    # Small glyphs drawn in a 12 x 12 box centred on the button; strokes in the glyph colour.
    "add": "M6,1.5 L6,10.5 M1.5,6 L10.5,6",
    "del": "M2,3.5 L10,3.5 M4.5,3.5 L4.5,2 L7.5,2 L7.5,3.5 M3,3.5 L3.6,10.5 L8.4,10.5 L9,3.5",
    "up": "M2,8 L6,4 L10,8",
    "down": "M2,4 L6,8 L10,4",
    "lbtn": "M8,2 L4,6 L8,10",
    "rbtn": "M4,2 L8,6 L4,10",
    "cow": "M10.2,6 A4.2,4.2 0 1 1 8.8,2.9 M9.2,0.8 L9.2,3.4 L6.6,3.4",
    "acow": "M1.8,6 A4.2,4.2 0 1 0 3.2,2.9 M2.8,0.8 L2.8,3.4 L5.4,3.4",
}


def glyph_button(w, h, p, glyph, state):
    """A small button with a glyph: profile add/delete/more, direction buttons."""
    svg = Svg(w, h)
    _face(svg, 0, 0, w, h, 4, p, state)
    colour = p.glyph_hover if state != "nr" else p.glyph
    ox, oy = (w - 12) / 2, (h - 12) / 2
    if glyph == "dot":
        for i in (-4, 0, 4):
            svg.circle(w / 2 + i, h / 2, 1.4, fill=colour)
    else:
        svg.path(GLYPHS[glyph], transform=f"translate({ox},{oy})", fill="none", stroke=colour, stroke_width=1.5,
                 stroke_linecap="round", stroke_linejoin="round")
    return svg


def check_box(size, p, state):
    svg = Svg(size, size)
    if state == "dn":
        svg.rect(0.5, 0.5, size - 1, size - 1, 2, fill=p.accent, stroke=p.accent_bright, stroke_width=1)
        s = size / 11
        svg.path(f"M{2.4 * s},{5.6 * s} L{4.5 * s},{7.7 * s} L{8.6 * s},{3.2 * s}", fill="none", stroke="#ffffff",
                 stroke_width=1.5, stroke_linecap="round", stroke_linejoin="round")
    else:
        svg.rect(0.5, 0.5, size - 1, size - 1, 2, fill=p.well,
                 stroke=p.accent_bright if state == "ov" else p.check_edge, stroke_width=1)
    return svg


def radio(size, p, state):
    svg = Svg(size, size)
    c = size / 2
    svg.circle(c, c, c - 0.75, fill=p.well, stroke=p.accent if state != "nr" else p.check_edge, stroke_width=1.2)
    if state == "dn":
        svg.circle(c, c, c * 0.45, fill=p.accent_bright)
    return svg


def track(w, h, p, filled, vertical=False):
    """A slider track (groove); the filled variant is the part up to the thumb."""
    svg = Svg(w, h)
    thickness = 4
    if vertical:
        x = (w - thickness) / 2
        fill = svg.linear([(0, p.accent_bright), (1, p.accent)], 0, 0, 0, 1) if filled else p.well
        svg.rect(x, 1, thickness, h - 2, 2, fill=fill, stroke=None if filled else p.well_edge, stroke_width=1)
        if filled:
            svg.rect(x - 2, 1, thickness + 4, h - 2, 3, fill=p.accent, opacity=0.18)
    else:
        y = (h - thickness) / 2
        fill = svg.linear([(0, p.accent), (1, p.accent_bright)], 0, 0, 1, 0) if filled else p.well
        svg.rect(1, y, w - 2, thickness, 2, fill=fill, stroke=None if filled else p.well_edge, stroke_width=1)
        if filled:
            svg.rect(1, y - 2, w - 2, thickness + 4, 3, fill=p.accent, opacity=0.18)
    return svg


def round_thumb(size, p):
    svg = Svg(size, size)
    c = size / 2
    svg.circle(c, c + 0.6, c - 1.5, fill="#000000", opacity=0.35)
    svg.circle(c, c, c - 2, fill=svg.linear([(0, "#ffffff"), (1, "#c9d3df")]), stroke=p.accent, stroke_width=2)
    return svg


def bar_thumb(w, h, p):
    """Thumb of the vertical DPI bars: a pill with grip lines."""
    svg = Svg(w, h)
    svg.rect(1, 1.5, w - 2, h - 2, (h - 2) / 2, fill="#000000", opacity=0.35)
    svg.rect(1.5, 1, w - 3, h - 3, (h - 3) / 2, fill=svg.linear([(0, "#ffffff"), (1, "#c9d3df")]),
             stroke=p.accent, stroke_width=1.5)
    for dx in (-3, 0, 3):
        svg.line(w / 2 + dx, 4, w / 2 + dx, h - 5, stroke=p.accent_dark, stroke_width=1)
    return svg


def scale_dot(size, p):
    svg = Svg(size, size)
    svg.circle(size / 2, size / 2, size / 2 - 0.5, fill=p.glyph, opacity=0.7)
    return svg


def dpi_tile(size, p, state):
    """Frame of one DPI level row; the program fills its middle with the value."""
    svg = Svg(size, size)
    if state == "dn":
        svg.rect(1, 1, size - 2, size - 2, 6, fill=p.accent, opacity=0.25, filter=svg.blur(1.5))
        svg.rect(1.5, 1.5, size - 3, size - 3, 5, fill=p.control_hover_bottom, stroke=p.accent_bright,
                 stroke_width=1.5)
    else:
        svg.rect(1.5, 1.5, size - 3, size - 3, 5, fill=p.control_bottom, stroke=p.control_edge, stroke_width=1)
    return svg


def key_number(n, size, p):
    """The number badge in front of a mouse key row."""
    svg = Svg(size, size)
    c = size / 2
    svg.circle(c, c, c - 1, fill=p.control_bottom, stroke=p.accent_dark, stroke_width=1.2)
    svg.text(c, c + 3.6, str(n), 10 if n < 10 else 9, p.glyph_hover, weight="bold")
    return svg


def menu_entry(w, h, p, highlighted, sub):
    """Background strip of one menu entry (sub-menus use a slightly different shade)."""
    svg = Svg(w, h)
    base = p.card_header if sub else p.card
    svg.rect(0, 0, w, h, fill=base)
    if highlighted:
        svg.rect(0, 0, w, h, fill=svg.linear([(0, p.accent_dark), (1, p.accent)], 0, 0, 1, 0), opacity=0.85)
        svg.rect(0, 0, 3, h, fill=p.accent_bright)
    svg.line(0, h - 0.5, w, h - 0.5, stroke=p.card_edge, stroke_width=1)
    return svg
