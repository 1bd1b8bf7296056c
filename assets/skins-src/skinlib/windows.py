"""Window backgrounds: the main window and the pop-up windows.

Controls are placed by the program; the backgrounds only give them calm surfaces: cards where texts are
drawn on the background, wells where lists sit, and bands for titles and buttons.
"""

from . import geometry as geo
from .icons import app_icon
from .svg import Svg


def _hex_grid(svg, p, x, y, w, h):
    """A faint hexagon tessellation over a region (the stage behind the device pictures)."""
    tile = ('<path d="M14,0 L28,8 L28,24 L14,32 L0,24 L0,8 Z M14,32 L14,48" fill="none" '
            f'stroke="{p.stage_grid}" stroke-width="1"/>')
    fill = svg.pattern(28, 48, tile)
    svg.rect(x, y, w, h, fill=fill, opacity=p.stage_grid_opacity)


def _card(svg, p, x, y, w, h, r=8):
    svg.rect(x + 0.5, y + 0.5, w - 1, h - 1, r, fill=p.card, fill_opacity=0.92, stroke=p.card_edge, stroke_width=1)


def _well(svg, p, x, y, w, h, r=4):
    svg.rect(x + 0.5, y + 0.5, w - 1, h - 1, r, fill=p.well, stroke=p.well_edge, stroke_width=1)


def _band(svg, p, x, y, w, h, top_round=False):
    """A header band inside a card, with a hairline under it."""
    if top_round:
        svg.rect(x, y, w, h, 7, fill=p.card_header)
        svg.rect(x, y + h / 2, w, h / 2, fill=p.card_header)
    else:
        svg.rect(x, y, w, h, fill=p.card_header)
        svg.line(x, y + 0.5, x + w, y + 0.5, stroke=p.card_edge, stroke_width=1)
    svg.line(x, y + h + 0.5, x + w, y + h + 0.5, stroke=p.card_edge, stroke_width=1)


def _icon_at(svg, x, y, size):
    """The program icon drawn into another picture at (x, y), `size` pixels wide."""
    icon = str(app_icon(64))
    body = icon[icon.index("</defs>") + 7:icon.rindex("</svg>")]
    svg.raw(f'<g transform="translate({x},{y}) scale({size / 64})">{body}</g>')


def _wordmark(svg, p, x, y):
    _icon_at(svg, x, y, 20)
    svg.text(x + 28, y + 15, "TESSEL", 14, p.title_text, weight="bold", anchor="start", letter_spacing=4)


def _shaped_base(svg, p, w, h, shape_colour, radius):
    """Window outline for windows shaped by a colour: outside the rounded body is exactly that colour,
    drawn without anti-aliasing so that no blended pixel survives at the edge."""
    svg.rect(0, 0, w, h, fill=shape_colour, shape_rendering="crispEdges")
    svg.rect(0, 0, w, h, radius, fill=svg.linear([(0, p.chrome_top), (1, p.chrome_bottom)]),
             shape_rendering="crispEdges")
    # The rim stays a pixel inside the edge: its smoothed pixels must not mix with the shape colour.
    svg.rect(1.5, 1.5, w - 3, h - 3, radius - 1.5, fill="none", stroke=p.chrome_edge, stroke_width=1)


def main_window(p):
    w, h = geo.MAIN_SIZE
    svg = Svg(w, h)
    _shaped_base(svg, p, w, h, geo.WINDOW_SHAPE_COLOUR, geo.WINDOW_CORNER)
    # Stage: the area of the device pictures and the mouse pages, with a soft light in its middle.
    stage_x = 290
    svg.rect(stage_x, 40, w - stage_x - 8, h - 48, 10,
             fill=svg.radial([(0, p.stage_centre), (1, p.stage_edge, 0)], cx=0.42, cy=0.5, r=0.6))
    _hex_grid(svg, p, stage_x, 40, w - stage_x - 8, h - 48)
    # Title: wordmark above the stage; the caption buttons sit at the default minimise point.
    _wordmark(svg, p, stage_x + 8, 12)
    svg.line(stage_x + 8, 38.5, geo.PT_MIN_BUTTON[0] - 20, 38.5, stroke=p.chrome_edge, stroke_width=1,
             stroke_opacity=0.6)
    # The device status is written in bright green (amber while the mouse is missing): it sits on a dark
    # well in both skins, so the light chrome never carries it.
    sl, st, sr, sb = geo.DEVICE_STATUS
    _well(svg, p, sl - 4, st - 1, sr - sl + 8, sb - st + 2, r=(sb - st + 2) / 2)
    # Left column: one card from the mode buttons down to the version label. Its header band carries the
    # mode buttons; a second band carries the profile title. The key page, the macro and bullet buttons
    # and the left-panel lighting pages sit between them.
    kx, ky = geo.PT_KEY_PAGE
    _card(svg, p, kx - 10, 14, 260, 630)
    _band(svg, p, kx - 9, 15, 258, 24, top_round=True)
    # The profile band starts below the bullet button of the keyboard view (panel bottom + 20 + 24 + 5 + 24).
    _band(svg, p, kx - 9, 405, 258, 23)
    lx, ly, lw, lh = geo.DEVICE_LIST
    _well(svg, p, lx - 2, ly - 2, lw + 4, lh + 4)
    # Reset and apply row under the mouse pages.
    rx, ry = geo.PT_RESET_BUTTON
    svg.rect(rx - 8, ry - 8, 205, 43, 8, fill=p.card, fill_opacity=0.6, stroke=p.card_edge, stroke_width=1)
    return svg


def _popup_base(svg, p, w, h, band, footer=None):
    """Pop-up background: a title band of the given height (0: only an accent line at the top), an
    optional footer band for the buttons, a rim."""
    svg.rect(0, 0, w, h, fill=svg.linear([(0, p.popup_top), (1, p.popup_bottom)]))
    if band:
        svg.rect(0, 0, w, band, fill=p.popup_band)
        svg.line(0, band - 0.5, w, band - 0.5, stroke=p.accent, stroke_width=1, stroke_opacity=0.7)
        svg.rect(1.5, 1.5, 3, band - 3, fill=p.accent_bright)
    else:
        svg.rect(0, 0, w, 2, fill=p.accent)
    if footer is not None:
        svg.rect(0, footer, w, h - footer, fill=p.well, fill_opacity=0.35)
        svg.line(0, footer + 0.5, w, footer + 0.5, stroke=p.card_edge, stroke_width=1)
    svg.rect(0.5, 0.5, w - 1, h - 1, fill="none", stroke=p.chrome_edge, stroke_width=1)


def message_box(p):
    w, h = geo.MESSAGE_BOX_SIZE
    svg = Svg(w, h)
    _popup_base(svg, p, w, h, band=36, footer=166)
    return svg


def picker(p):
    w, h = geo.PICKER_SIZE
    svg = Svg(w, h)
    # Plain body: the key function picker, the macro pick and the settings dialogs lay out different
    # controls on it.
    _popup_base(svg, p, w, h, band=44, footer=292)
    return svg


def progress(p, filled):
    w, h = geo.PROGRESS_SIZE
    svg = Svg(w, h)
    _popup_base(svg, p, w, h, band=44)
    left, top, right, bottom = geo.PROGRESS_BAR
    _well(svg, p, left, top, right - left, bottom - top, r=(bottom - top) / 2)
    if filled:
        clip = svg.clip_rect(left + 2, top + 2, right - left - 4, bottom - top - 4, (bottom - top - 4) / 2)

        def bar():
            svg.rect(left, top, right - left, bottom - top,
                     fill=svg.linear([(0, p.accent_dark), (0.5, p.accent), (1, p.accent_bright)], 0, 0, 1, 0))
            for x in range(left - 20, right + 20, 14):
                svg.polygon([(x, bottom), (x + 7, bottom), (x + 7 + 22, top), (x + 22, top)], fill="#ffffff",
                            opacity=0.08)
            svg.rect(left, top + 2, right - left, 5, fill="#ffffff", opacity=0.15)

        svg.group(bar, clip_path=clip)
    return svg


def notice(p):
    """The DPI/mode notice: a dark glass tile. Outside the tile is transparent (the program cuts it away
    with its shape colour)."""
    w, h = geo.NOTIFY_SIZE
    svg = Svg(w, h)
    svg.rect(1, 1, w - 2, h - 2, 16, fill=svg.linear([(0, "#1b2533"), (1, "#0b1018")]), stroke=p.accent,
             stroke_width=2)
    svg.rect(6, 6, w - 12, h - 12, 12, fill="none", stroke="#ffffff", stroke_opacity=0.06, stroke_width=1)
    svg.rect(w / 2 - 30, 7, 60, 3, 1.5, fill=p.accent_bright)
    return svg


def macro_editor(p):
    w, h = geo.MACRO_EDITOR_SIZE
    svg = Svg(w, h)
    _popup_base(svg, p, w, h, band=0)
    for left, top, right, bottom in (geo.MACRO_LIST, geo.EVENT_LIST):
        _well(svg, p, left - 2, top - 2, right - left + 4, bottom - top + 4)
    opt_x = geo.EVENT_LIST[2] + 40
    svg.rect(opt_x, 44, w - opt_x - 16, 316, 6, fill=p.card, fill_opacity=0.5, stroke=p.card_edge, stroke_width=1)
    return svg


def gun_window(p):
    w, h = geo.GUN_WINDOW_SIZE
    svg = Svg(w, h)
    _shaped_base(svg, p, w, h, geo.GUN_WINDOW_SHAPE_COLOUR, 14)
    svg.rect(2, 2, w - 4, 38, 12, fill=p.popup_band)
    svg.rect(2, 20, w - 4, 20, fill=p.popup_band)
    svg.line(1, 40.5, w - 1, 40.5, stroke=p.accent, stroke_width=1, stroke_opacity=0.7)
    _well(svg, p, 20, 56, 230, 344, 6)
    # Opaque: the texts of the right-hand side stay on a dark card in both skins.
    svg.rect(266, 56, w - 286, 344, 6, fill=p.card, stroke=p.card_edge, stroke_width=1)
    return svg


def installer_welcome(p):
    """The side picture of the installer's and uninstaller's first and last pages (164 x 314): the program
    icon and name on the dark chrome."""
    w, h = geo.INSTALLER_WELCOME_SIZE
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, fill=svg.linear([(0, p.chrome_top), (1, p.chrome_bottom)]))
    _hex_grid(svg, p, 0, 0, w, h)
    _icon_at(svg, (w - 96) / 2, 70, 96)
    svg.text(w / 2, 200, "TESSEL", 20, p.title_text, weight="bold", letter_spacing=5)
    svg.line(30, 214.5, w - 30, 214.5, stroke=p.accent, stroke_width=1)
    return svg


def installer_header(p):
    """The picture at the right of the installer's page headers (150 x 57): icon and name on white."""
    w, h = geo.INSTALLER_HEADER_SIZE
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, fill="#ffffff")
    _icon_at(svg, w - 52, 8, 41)
    svg.text(w - 60, 34, "TESSEL", 13, "#2b3340", weight="bold", anchor="end", letter_spacing=3)
    return svg
