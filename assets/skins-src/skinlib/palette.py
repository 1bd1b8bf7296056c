"""Colour palettes of the two skins.

Text colours of skinned windows are program-wide options (light grey text, white on hover, blue when
pressed), so every surface that carries text stays dark enough for light text in both skins. The light
skin therefore keeps slate-coloured controls and cards and makes the window chrome and the stage light;
its cards and button faces stay dark enough for 4.5:1 with the light grey text (the button rims set the
buttons apart from the cards).
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Palette:
    name: str
    chrome_top: str        # window frame gradient
    chrome_bottom: str
    chrome_edge: str       # outer border line
    stage_centre: str      # radial glow behind the device pictures
    stage_edge: str
    stage_grid: str        # faint hexagon pattern on the stage
    stage_grid_opacity: float
    card: str              # panels that carry text
    card_edge: str
    card_header: str
    well: str              # list wells and text boxes
    well_edge: str
    control_top: str       # button faces
    control_bottom: str
    control_edge: str
    control_hover_top: str
    control_hover_bottom: str
    check_edge: str        # the rim of an unchecked box or radio: 3:1 on every surface that carries one
    glyph: str             # icons on controls
    glyph_hover: str
    accent: str            # matches the pressed text colour of the options
    accent_bright: str
    accent_dark: str
    danger: str
    title_text: str        # the wordmark on the chrome
    subtle_text: str
    popup_top: str         # pop-up window backgrounds
    popup_bottom: str
    popup_band: str


DARK = Palette(
    name="dark",
    chrome_top="#16191f", chrome_bottom="#0c0e12", chrome_edge="#2b303a",
    stage_centre="#1a2430", stage_edge="#0c0e12", stage_grid="#8fb8d8", stage_grid_opacity=0.035,
    card="#12151b", card_edge="#262b35", card_header="#171b22",
    well="#0a0c10", well_edge="#232833",
    control_top="#262b35", control_bottom="#1b1f27", control_edge="#333a47",
    control_hover_top="#2e3542", control_hover_bottom="#222833", check_edge="#8a94a5",
    glyph="#9aa3b2", glyph_hover="#ffffff",
    accent="#439cc8", accent_bright="#6cc0e8", accent_dark="#2a6d8f",
    danger="#d9464c",
    title_text="#e6ebf2", subtle_text="#5c6575",
    popup_top="#1a1e26", popup_bottom="#0f1116", popup_band="#20252e",
)

LIGHT = Palette(
    name="light",
    chrome_top="#f3f5f8", chrome_bottom="#d9dee6", chrome_edge="#aab2bf",
    stage_centre="#ffffff", stage_edge="#dde2e9", stage_grid="#53657d", stage_grid_opacity=0.05,
    card="#333b48", card_edge="#2c3441", card_header="#3b4453",
    well="#222831", well_edge="#1a1f27",
    control_top="#434e62", control_bottom="#363f4e", control_edge="#66728a",
    control_hover_top="#55627a", control_hover_bottom="#465168", check_edge="#a9b3c4",
    glyph="#e2e7ee", glyph_hover="#ffffff",
    accent="#439cc8", accent_bright="#6cc0e8", accent_dark="#2a6d8f",
    danger="#d9464c",
    title_text="#2b3340", subtle_text="#7d8796",
    popup_top="#46505f", popup_bottom="#363e4b", popup_band="#525d6e",
)

PALETTES = {"dark": DARK, "light": LIGHT}
