/*
 * Builds the flat entry list for the mouse key function picker. BuildKeyFunctionMenu adds fixed
 * entries, then entries that depend on the mouse description gVar.ms, the mode and the default key
 * sets. Submenu entries point to their parent by the index Add returned. MenuBuilder keeps
 * insertion order and lets AddDefaultFunctions skip ids already present, so that step runs last.
 * TopLevelEntries counts the entries that have no parent.
 */
#include "ui/pages/mouse/KeyFunctionMenu.h"

#include <string>

#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "config/SensorTable.h"
#include "macro/KeyInfoLabel.h"
#include "text/UiText.h"
#include "ui/controls/MenuLibrary.h"

namespace {

constexpr uint32_t kMediaIds[] = {0x04000021, 0x04000022, 0x04000025, 0x04000024, 0x04000023, 0x04000028,
                                  0x04000026, 0x04000027, 0x03000030, 0x03000031, 0x03000032, 0x03000034};

// The texts of the media entries, the same as the keyboard picker's list.
const std::wstring& MediaText(uint32_t id) {
    // Only the low byte is matched, and any unlisted byte falls back to tc_kbmedia_main, as for
    // the last id in kMediaIds.
    switch (id & 0xFF) {
    case 0x21:
        return UiText.tc_kbmedia_msel;
    case 0x22:
        return UiText.tc_PL;
    case 0x25:
        return UiText.tc_next_media;
    case 0x24:
        return UiText.tc_pre_media;
    case 0x23:
        return UiText.tc_stop;
    case 0x28:
        return UiText.tc_mute;
    case 0x26:
        return UiText.tc_vol_up;
    case 0x27:
        return UiText.tc_vol_dw;
    case 0x30:
        return UiText.tc_kbmedia_mail;
    case 0x31:
        return UiText.tc_kbmedia_cal;
    case 0x32:
        return UiText.tc_kbmedia_explore;
    default:
        return UiText.tc_kbmedia_main;
    }
}

// True when a default key set of the description holds `funId`.
bool InDefaultKeySets(uint32_t funId) {
    // Without a description, no function counts as a default.
    if (!pSensorCfg) return false;
    for (const auto& mode : pSensorCfg->KeyTable)
        for (const KeyInfo& key : mode)
            if (key.FunID == funId) return true;
    return false;
}

class MenuBuilder {
public:
    int Add(uint32_t id, const std::wstring& text, int parent = kMenuTopLevel) {
        MenuEntry entry{};
        AddMenuEntry(&entry, 0, parent, id, text.c_str());
        m_entries.push_back(entry);
        // The returned index is what submenu entries pass as their parent.
        return static_cast<int>(m_entries.size()) - 1;
    }
    bool Has(uint32_t id) const {
        // The full function id is compared, so one code under two categories counts as two ids.
        for (const MenuEntry& entry : m_entries)
            if (entry.id == id) return true;
        return false;
    }
    // The entries are moved out and the builder is left empty.
    std::vector<MenuEntry> Take() { return std::move(m_entries); }

private:
    std::vector<MenuEntry> m_entries;
};

// What the mouse's keys hold by default stays choosable after a key was changed: each plain function of the
// default key sets that the entries above lack (e.g. double click, mode switch) gets an entry of its own.
// Functions that carry a setting of their own (key strokes, macros, gun presets, DPI lock) come from their
// entries above.
void AddDefaultFunctions(MenuBuilder& menu) {
    if (!pSensorCfg) return;
    for (const auto& mode : pSensorCfg->KeyTable)
        for (const KeyInfo& key : mode) {
            const uint8_t category = KeyCategoryOf(key.FunID);
            const uint32_t code = KeyCodeOf(key.FunID);
            // Ids already added above, such as the left click, get no second entry.
            if (key.FunID == 0 || menu.Has(key.FunID)) continue;
            if (category != kCatMouseButton && category != kCatSpecial) continue;
            if (code == 0xA6 || code == 0xC0 || code == 0xC2) continue;
            const std::wstring label = KeyInfoLabel(key);
            // Defaults with no label text get no entry.
            if (!label.empty()) menu.Add(key.FunID, label);
        }
}

} // namespace

std::vector<MenuEntry> BuildKeyFunctionMenu(int mode) {
    const MouseDescription& ms = gVar.ms;
    MenuBuilder menu;
    menu.Add(0x01000011, UiText.tc_click);
    menu.Add(0x01000013, UiText.tc_menu);
    menu.Add(0x01000012, UiText.tc_middle);
    menu.Add(0x01000014, UiText.tc_forward);
    menu.Add(0x01000015, UiText.tc_back);
    menu.Add(0x01000018, UiText.tc_scrollup);
    menu.Add(0x01000019, UiText.tc_scrolldown);
    menu.Add(0x01000017, UiText.tc_three);
    // The gun entries appear only in mode 1, with gun hardware and ShowPUBGMenu.
    if (ConfiguredMouseTraits().gunHardware && mode == 1 && ms.ShowPUBGMenu) {
        menu.Add(0x0A0000C0, UiText.tc_chiji(1));
        menu.Add(0x0A0000C2, UiText.tc_chiji(3));
    }
    menu.Add(0x080000A4, UiText.tc_fire);
    menu.Add(0x020000A1, UiText.tc_combokey);
    if (InDefaultKeySets(0x080000A7)) menu.Add(0x080000A7, UiText.tc_rgb);
    // The RGB switch appears either when a default key holds it or when the description sets
    // RgbSW.
    if (InDefaultKeySets(0x080000AE) || ms.RgbSW) menu.Add(0x080000AE, UiText.tc_rgbsw);
    if (ms.ShowReportSw && InDefaultKeySets(0x080000AC)) menu.Add(0x080000AC, UiText.tc_reportsw);
    menu.Add(0x05000000, UiText.tc_mac_def);
    if (!UiText.tc_customkey.empty() && ms.CustomKeyValue) menu.Add(0x080000AD, UiText.tc_customkey);
    menu.Add(0x080000A2, UiText.tc_key_off);
    if (ms.ShowKeySnip) menu.Add(0x080000AF, UiText.tc_keysnipe);
    // ShowEx holds one byte per mode, so mode 1 reads bits 8 to 15; the extra-key entries stop at
    // the first empty text.
    if (mode >= 0 && mode < 3 && ((ms.ShowEx >> (8 * mode)) & 0xFF))
        for (int n = 0; n < kExKeys && !UiText.tc_ex(n + 1).empty(); ++n)
            menu.Add(0x0B000000 + n, UiText.tc_ex(n + 1));
    const int dpi = menu.Add(0x08000000, UiText.tc_dpi);
    menu.Add(0x080000A8, UiText.tc_dpiadd, dpi);
    menu.Add(0x080000A9, UiText.tc_dpisub, dpi);
    menu.Add(0x080000AA, UiText.tc_dpiloop, dpi);
    if (ms.SnipMenu[0]) {
        // SnipMenu[1] gives the count, capped at kSnipMenuBytes - 2 so that 2 + i stays in the
        // array. The DPI step goes into the second byte of the id: step 3 gives 0x080003A6,
        // labelled with the sensor's DPI at that step.
        const int count = ms.SnipMenu[1] < kSnipMenuBytes - 2 ? ms.SnipMenu[1] : kSnipMenuBytes - 2;
        for (int i = 0; i < count; ++i) {
            const int level = ms.SnipMenu[2 + i];
            menu.Add(0x080000A6 + level * 256, std::to_wstring(SensorDpiAt(ms.CurSensor, level)), dpi);
        }
    }
    const int media = menu.Add(0x04000000, UiText.tc_media);
    for (uint32_t id : kMediaIds)
        menu.Add(id, MediaText(id), media);
    // The DPI lock entry sits at the top level after the media submenu.
    if (ms.SnipMenu[0]) menu.Add(kAskDpiLockId, UiText.tc_snipe);
    // This must run after every other Add, because it skips ids already present.
    AddDefaultFunctions(menu);
    return menu.Take();
}

int TopLevelEntries(const std::vector<MenuEntry>& entries) {
    // Only top-level entries count; submenu items are excluded.
    int count = 0;
    for (const MenuEntry& entry : entries)
        if (entry.parent == kMenuTopLevel) ++count;
    return count;
}
