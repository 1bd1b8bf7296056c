"""The list of every file of a skin folder, each with the drawing that makes it.

File names use "/" here; in the program they are joined with "\\". Names are as the program asks for
them; "Check_nr.png" and "Check_dn.png" are the same files as "check_nr.png" and "check_dn.png" because
Windows file names ignore case, so only the lower-case set is written.
"""

from functools import partial

from . import controls as ctl
from . import devices
from . import geometry as geo
from . import icons
from . import windows


def _state_set_drawings(p):
    """One drawing function per state set stem; each takes (width, height, state)."""
    return {
        "button3": lambda w, h, s: ctl.push_button(w, h, p, s),
        "btn": lambda w, h, s: ctl.push_button(w, h, p, s),
        "button2": lambda w, h, s: ctl.push_button(w, h, p, s, r=3),
        "combo": lambda w, h, s: ctl.combo(w, h, p, s),
        "combo2": lambda w, h, s: ctl.combo(w, h, p, s),
        "header": lambda w, h, s: ctl.tab_header(w, h, p, s),
        "min": lambda w, h, s: ctl.caption_button("min", w, p, s),
        "exit": lambda w, h, s: ctl.caption_button("exit", w, p, s),
        "add": lambda w, h, s: ctl.glyph_button(w, h, p, "add", s),
        "del": lambda w, h, s: ctl.glyph_button(w, h, p, "del", s),
        "dot": lambda w, h, s: ctl.glyph_button(w, h, p, "dot", s),
        "check": lambda w, h, s: ctl.check_box(w, p, s),
        "radio": lambda w, h, s: ctl.radio(w, p, s),
        "up": lambda w, h, s: ctl.glyph_button(w, h, p, "up", s),
        "down": lambda w, h, s: ctl.glyph_button(w, h, p, "down", s),
        "cow": lambda w, h, s: ctl.glyph_button(w, h, p, "cow", s),
        "acow": lambda w, h, s: ctl.glyph_button(w, h, p, "acow", s),
        "lbtn": lambda w, h, s: ctl.glyph_button(w, h, p, "lbtn", s),
        "rbtn": lambda w, h, s: ctl.glyph_button(w, h, p, "rbtn", s),
        "recbtn": lambda w, h, s: ctl.record_button(w, h, p, s),
        "progress": lambda w, h, s: windows.progress(p, s != "nr"),
        "mouse/dpigrid": lambda w, h, s: ctl.dpi_tile(w, p, s),
    }


def _single_drawings(p, mouse, keyboard):
    return {
        "button_nr.png": lambda w, h: ctl.text_field(w, h, p),
        "slider2.png": lambda w, h: ctl.track(w, h, p, filled=False),
        "bar.png": lambda w, h: ctl.round_thumb(w, p),
        "bar_ov.png": lambda w, h: ctl.track(w, h, p, filled=True),
        "bar_dot.png": lambda w, h: ctl.scale_dot(w, p),
        "mouse/slider.png": lambda w, h: ctl.track(w, h, p, filled=False, vertical=True),
        "mouse/dpi-bar.png": lambda w, h: ctl.bar_thumb(w, h, p),
        "mouse/dpi-bar-ov.png": lambda w, h: ctl.track(w, h, p, filled=True, vertical=True),
        "ms.png": lambda w, h: icons.device_icon("ms", p),
        "kb.png": lambda w, h: icons.device_icon("kb", p),
        "pad.png": lambda w, h: icons.device_icon("pad", p),
        "open.png": lambda w, h: icons.folder(p, opened=True),
        "close.png": lambda w, h: icons.folder(p, opened=False),
        "UP_N.png": lambda w, h: icons.event_icon("UP", p),
        "DN_N.png": lambda w, h: icons.event_icon("DN", p),
        "TM_N.png": lambda w, h: icons.event_icon("TM", p),
        "MV_N.png": lambda w, h: icons.event_icon("MV", p),
        "SR_N.png": lambda w, h: icons.event_icon("SR", p),
        "fire.png": lambda w, h: icons.fire_icon(p),
        "flag.png": lambda w, h: icons.flag_icon(p),
        "msgico.png": lambda w, h: icons.message_icon(p),
        "firekeylogo.png": lambda w, h: icons.fire_key_logo(p),
        "main_nr.png": lambda w, h: windows.main_window(p),
        "msg_nr.png": lambda w, h: windows.message_box(p),
        "pickfundlg.png": lambda w, h: windows.picker(p),
        "notify.png": lambda w, h: windows.notice(p),
        "macro_nr.png": lambda w, h: windows.macro_editor(p),
        "chiji/chiji_nr.png": lambda w, h: windows.gun_window(p),
        "pad_nr.png": lambda w, h: devices.pad_picture(p),
    }


def expected_sizes(mouse, keyboard):
    """Every file of a skin folder with its size: the checker's and the generator's common list."""
    sizes = {}
    for stem, (size, states) in geo.STATE_SETS.items():
        for state in states:
            sizes[f"{stem}_{state}.png"] = size
    sizes.update(geo.SINGLE_IMAGES)
    for n in range(1, geo.KEY_NUMBER_COUNT + 1):
        sizes[f"mouse/number{n}.png"] = geo.KEY_NUMBER_SIZE
    for stem in icons.GUN_STEMS:
        sizes[f"chiji/{stem}.png"] = geo.GUN_IMAGE_SIZE
        sizes[f"chiji/{stem}-ov.png"] = geo.GUN_IMAGE_SIZE
    mouse_size = geo.picture_size(mouse)
    for name in ("mouse/mouse_nr.png", "mouse/mouse_dn.png", "mouse/mouse2_nr.png", "ms_mk.skn"):
        sizes[name] = mouse_size
    sizes["keyimg.png"] = geo.picture_size(keyboard)
    sizes["pd_mk.skn"] = geo.PAD_SIZE
    for name in ("menu_nr.bmp", "menu_ov.bmp", "menusub_nr.bmp", "menusub_ov.bmp"):
        sizes[name] = geo.MENU_BITMAP_SIZE
    return sizes


def drawings(p, mouse, keyboard):
    """Every file of a skin folder mapped to a function that returns its Svg."""
    result = {}
    for stem, draw in _state_set_drawings(p).items():
        (w, h), states = geo.STATE_SETS[stem]
        for state in states:
            result[f"{stem}_{state}.png"] = partial(draw, w, h, state)
    for name, draw in _single_drawings(p, mouse, keyboard).items():
        w, h = geo.SINGLE_IMAGES[name]
        result[name] = partial(draw, w, h)
    for n in range(1, geo.KEY_NUMBER_COUNT + 1):
        result[f"mouse/number{n}.png"] = partial(ctl.key_number, n, geo.KEY_NUMBER_SIZE[0], p)
    for stem in icons.GUN_STEMS:
        result[f"chiji/{stem}.png"] = partial(icons.gun, stem, p, hover=False)
        result[f"chiji/{stem}-ov.png"] = partial(icons.gun, stem, p, hover=True)
    result["mouse/mouse_nr.png"] = partial(devices.mouse_picture, mouse, p, "nr")
    result["mouse/mouse_dn.png"] = partial(devices.mouse_picture, mouse, p, "dn")
    result["mouse/mouse2_nr.png"] = partial(devices.mouse_picture, mouse, p, "second")
    result["ms_mk.skn"] = partial(devices.mouse_mask, mouse)
    result["keyimg.png"] = partial(devices.keyboard_picture, keyboard, p)
    result["pd_mk.skn"] = devices.pad_mask
    w, h = geo.MENU_BITMAP_SIZE
    for name, highlighted, sub in (("menu_nr.bmp", False, False), ("menu_ov.bmp", True, False),
                                   ("menusub_nr.bmp", False, True), ("menusub_ov.bmp", True, True)):
        result[name] = partial(ctl.menu_entry, w, h, p, highlighted, sub)
    return result
