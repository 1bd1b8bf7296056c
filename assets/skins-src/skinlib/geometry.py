"""Sizes and places the pictures are drawn for.

The program's layout comes from the default options (main window points and groups), from the
controls' fixed rectangles (buttons, boxes, dialogs) and from the layout tables of the keyboard and the
mouse in layout/. Everything that must match the program lives here, so the generator and the checker
share one source.
"""

import json
import os

LAYOUT_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "layout")

# Main window: background size and the default layout points of the options.
MAIN_SIZE = (1000, 650)
WINDOW_SHAPE_COLOUR = "#ff00ff"   # clrMask = 255,0,255 cuts the rounded corners away
WINDOW_CORNER = 10
PT_KEY_PAGE = (30, 40)            # left panel 240 x 290
PT_MOUSE_PICTURE = (340, 63)
PT_MIN_BUTTON = (960, 12)
PT_DPI_PAGE = (743, 41)
PT_RESET_BUTTON = (795, 600)
PROFILE_GROUP_Y = 430
DEVICE_LIST_GROUP_Y = 494        # DevListGpY of the shipped cfg.ini
PROFILE_ROW = (PT_KEY_PAGE[0] + 12, PROFILE_GROUP_Y, 189, 25)
DEVICE_LIST = (PROFILE_ROW[0], DEVICE_LIST_GROUP_Y, 180, 3 * 26 + 2)   # three device rows of 26
DEVICE_STATUS = (800, 10, 950, 30)   # rcDevStatusBtn of the shipped cfg.ini: green and amber texts

# The pad picture is laid out for the pad options' defaults: page at 360,100, light strip cells
# around the rectangle from ptEft1 to ptEft2, EftGridW pixels wide.
PAD_SIZE = (508, 396)
PAD_EFFECT_P1 = (23, 47)
PAD_EFFECT_P2 = (484, 372)
PAD_STRIP_WIDTH = 16

# Pop-up window backgrounds (fixed skin folder).
MESSAGE_BOX_SIZE = (530, 210)      # message, entry and question boxes, palette, fire key, new bullet
PICKER_SIZE = (560, 340)           # key function picker, macro pick, settings
PROGRESS_SIZE = (530, 150)         # progress window; fill rectangle 45,101 - 486,123
PROGRESS_BAR = (45, 101, 486, 123)
NOTIFY_SIZE = (240, 150)
MACRO_EDITOR_SIZE = (660, 410)     # macro and bullet editors; lists at the rcMacroList/rcKeyList defaults
MACRO_LIST = (40, 46, 230, 356)
EVENT_LIST = (250, 46, 440, 356)
GUN_WINDOW_SIZE = (600, 420)       # gun preset window; shaped by 0x00FF00
GUN_WINDOW_SHAPE_COLOUR = "#00ff00"

# State image sets: name stem -> (width, height) and the states drawn; every state has that size.
STATE_SETS = {
    "button3": ((92, 27), ("nr", "ov")),     # restore/apply, OK/Cancel of pop-ups
    "btn": ((100, 24), ("nr", "ov")),        # macro/bullet buttons, picker groups, OK of pick dialogs
    "button2": ((179, 25), ("nr", "ov")),    # mouse key rows (left 45, right 224, 25 high)
    "combo": ((189, 25), ("nr", "ov")),      # profile name, rate, language and skin drop-downs
    "combo2": ((149, 22), ("nr", "ov")),     # lighting effect and event value drop-downs
    "header": ((245, 25), ("nr", "ov")),     # mouse page tabs
    "min": ((16, 16), ("nr", "ov")),
    "exit": ((16, 16), ("nr", "ov")),
    "add": ((46, 20), ("nr", "ov")),         # three 46 x 20 boxes under the profile row
    "del": ((46, 20), ("nr", "ov")),
    "dot": ((46, 20), ("nr", "ov")),
    "check": ((11, 11), ("nr", "ov", "dn")),  # also "Check_nr.png"/"Check_dn.png": file names are case-blind
    "radio": ((15, 15), ("nr", "ov", "dn")),
    "up": ((26, 22), ("nr", "dn")),
    "down": ((26, 22), ("nr", "dn")),
    "cow": ((26, 22), ("nr", "dn")),
    "acow": ((26, 22), ("nr", "dn")),
    "lbtn": ((26, 22), ("nr", "ov")),
    "rbtn": ((26, 22), ("nr", "ov")),
    "recbtn": ((100, 24), ("nr", "dn")),
    "progress": (PROGRESS_SIZE, ("nr", "ov")),
    "mouse/dpigrid": ((42, 42), ("nr", "dn")),
}

SINGLE_IMAGES = {
    "button_nr.png": (223, 25),            # captured-key field of the key function picker
    "slider2.png": (175, 18),              # horizontal track; scale width 175
    "bar.png": (18, 18),                   # horizontal thumb, 18-pixel marks
    "bar_ov.png": (175, 18),               # fill of the horizontal track up to the thumb
    "bar_dot.png": (6, 6),                 # scale mark
    "mouse/slider.png": (24, 300),         # vertical DPI and lift-off track
    "mouse/dpi-bar.png": (24, 14),         # vertical thumb
    "mouse/dpi-bar-ov.png": (24, 300),     # fill of the vertical track
    "ms.png": (24, 24), "kb.png": (24, 24), "pad.png": (24, 24),
    "open.png": (16, 16), "close.png": (16, 16),
    "UP_N.png": (16, 16), "DN_N.png": (16, 16), "TM_N.png": (16, 16), "MV_N.png": (16, 16),
    "SR_N.png": (16, 16), "fire.png": (16, 16), "flag.png": (16, 16),
    "msgico.png": (40, 40),
    "firekeylogo.png": (64, 64),
    "main_nr.png": MAIN_SIZE,
    "msg_nr.png": MESSAGE_BOX_SIZE,
    "pickfundlg.png": PICKER_SIZE,
    "notify.png": NOTIFY_SIZE,
    "macro_nr.png": MACRO_EDITOR_SIZE,
    "chiji/chiji_nr.png": GUN_WINDOW_SIZE,
    "pad_nr.png": PAD_SIZE,
}

KEY_NUMBER_SIZE = (22, 22)           # mouse/number1.png .. number21.png
KEY_NUMBER_COUNT = 21
GUN_IMAGE_SIZE = (120, 36)           # chiji/<stem>.png and chiji/<stem>-ov.png
MENU_BITMAP_SIZE = (200, 25)         # menu_nr/ov.bmp, menusub_nr/ov.bmp
ICON_SIZES = (16, 24, 32, 48, 64, 256)
INSTALLER_WELCOME_SIZE = (164, 314)  # the installer's welcome and finish pages (side picture)
INSTALLER_HEADER_SIZE = (150, 57)    # the installer's page headers


def load_layout(name):
    with open(os.path.join(LAYOUT_DIR, name), encoding="utf-8") as f:
        return json.load(f)


def picture_size(layout):
    return layout["picture"]["width"], layout["picture"]["height"]


def pad_zones():
    """The four light strip zones of the pad (top, left, bottom, right) as (left, top, right, bottom)."""
    (x1, y1), (x2, y2), w = PAD_EFFECT_P1, PAD_EFFECT_P2, PAD_STRIP_WIDTH
    return [(x1 - w // 2, y1 - w, x2 + w // 2, y1), (x1 - w, y1, x1, y2),
            (x1 - w // 2, y2, x2 + w // 2, y2 + w), (x2, y1, x2 + w, y2)]
