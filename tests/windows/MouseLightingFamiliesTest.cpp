// The mouse lighting pages of the two-zone mice and of the five-effect mice inside the real main window
// under the device simulator: effects, sliders and colours worked the way the controls report them, then
// Apply, and the lighting bytes the simulated mouse holds afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "config/MouseEffects.h"
#include "profile/ProList.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/pages/mouse/LedMs2Light.h"
#include "ui/pages/mouse/LedMsCedarSig.h"
#include "ui/windows/TesselDlg.h"
#include "windows/LightingTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

// The shipped mouse with another family code: the lighting page and the built-in effect table follow it.
class MouseLightingFamilyTest : public MainWindowTest {
protected:
    void UseFamily(int msFw) {
        gVar.MsFw = msFw;
        FillBuiltInMouseEffects();
    }
    template <typename Page> Page* OpenLighting(CTesselDlg& dlg) {
        auto* page = dynamic_cast<Page*>(dlg.PageAt(kSlotMouseLighting));
        if (!page) return nullptr;
        Click(dlg, MouseTabId(kTabLighting));
        return page->IsWindowVisible() ? page : nullptr;
    }
    // Runs the main window for a mouse of family `msFw` with its lighting tab open; `script` gets the window,
    // the page and the current profile.
    template <typename Page>
    void WithLightingPage(int msFw, const std::function<void(CTesselDlg&, Page*, ProfileRecord*)>& script) {
        UseFamily(msFw);
        Run([&](CTesselDlg& dlg) {
            ProfileRecord* current = g_ProList.m_pCurrent;
            ASSERT_NE(current, nullptr);
            Page* page = OpenLighting<Page>(dlg);
            ASSERT_NE(page, nullptr);
            script(dlg, page, current);
        });
    }
    std::vector<uint8_t> ApplyAndDump(CTesselDlg& dlg) {
        Click(dlg, kIdApply);
        return SimDump(L"mouse", L"general" + std::to_wstring(g_ProList.m_pCurrent->msCurMode + 1));
    }
    static std::vector<uint8_t> Bytes(const std::vector<uint8_t>& general, int from, int count) {
        return std::vector<uint8_t>(general.begin() + from, general.begin() + from + count);
    }
};

using TwoZones = CLedMsDlg_2Light;

// The two-zone lighting bytes hold no flag: the page never offers the check box, whatever the effect table
// says about the effect's flag.
TEST_F(MouseLightingFamilyTest, TwoZonePageOffersNoCheckBoxItsBytesCannotCarry) {
    WithLightingPage<TwoZones>(0x322, [&](CTesselDlg&, TwoZones* page, ProfileRecord*) {
        for (int effect = 0; effect < TwoZones::kOffEffect; ++effect)
            gVar.ms.LedOpt[effect].flagShown = 1;
        for (int z = 0; z < TwoZones::kZones; ++z)
            for (int effect = 0; effect <= TwoZones::kOffEffect; ++effect) {
                ChooseEntry(page->ZoneAt(z).effectList, effect);
                EXPECT_EQ(page->ZoneAt(z).effect, effect);
                EXPECT_FALSE(page->ZoneAt(z).check.IsWindowVisible()) << "zone " << z << " effect " << effect;
            }
    });
}

TEST_F(MouseLightingFamilyTest, TwoZonePageWritesBothZonesWithTheirEffectsLevelsAndColours) {
    WithLightingPage<TwoZones>(0x322, [&](CTesselDlg& dlg, TwoZones* page, ProfileRecord* current) {
        TwoZones::Zone& first = page->ZoneAt(0);
        TwoZones::Zone& second = page->ZoneAt(1);

        // Zone 1 breathes in two colours at speed 3.
        ChooseEntry(first.effectList, 1);
        EXPECT_TRUE(first.speed.IsWindowVisible());
        EXPECT_FALSE(first.brightness.IsWindowVisible());
        EXPECT_TRUE(first.colours.Button(6).IsWindowVisible());
        first.speed.m_thumb.SetPos(3, true);
        ChooseColour(*page, 0, RGB(0x10, 0x20, 0x30));
        ChooseColour(*page, 1, RGB(0x40, 0x50, 0x60));
        for (int button = 2; button < TwoZones::kColourButtons; ++button)
            SwitchColour(*page, button, false);
        // Zone 2: one colour (the others switched off while breathing showed them), then static with
        // brightness 2 and the check box.
        ChooseEntry(second.effectList, 1);
        for (int button = 1; button < TwoZones::kColourButtons; ++button)
            SwitchColour(*page, TwoZones::kZoneColourStep + button, false);
        // The last colour on stays on.
        SwitchColour(*page, TwoZones::kZoneColourStep, false);
        EXPECT_TRUE(second.colours.On(0));
        ChooseEntry(second.effectList, 0);
        EXPECT_TRUE(second.brightness.IsWindowVisible());
        EXPECT_FALSE(second.speed.IsWindowVisible());
        EXPECT_FALSE(second.colours.Button(1).IsWindowVisible());
        second.brightness.m_thumb.SetPos(2, true);
        ChooseColour(*page, TwoZones::kZoneColourStep, RGB(0xA1, 0xB2, 0xC3));
        ClickControl(*page, second.check, TwoZones::kIdCheck + TwoZones::kZoneIdStep);
        const MouseMode& mode = current->msModes[current->msCurMode];
        ASSERT_TRUE(PumpUntil([&] { return mode.effects[0].level1 == 3 && mode.effects[1].level2 == 2; }, 2000));
        EXPECT_EQ(mode.curEffect & 0x00FF00FF, 0x00000001); // zone 1 breathing, zone 2 static
        EXPECT_EQ(mode.effects[1].flag, 1u);

        const std::vector<uint8_t> general = ApplyAndDump(dlg);
        ASSERT_GE(general.size(), 123u);
        // Zone 1 from entry 0: effect 1 sent as 2, mode 1, brightness 4 (the default), speed 3, two colours.
        EXPECT_EQ(general[79] >> 4, 2);
        EXPECT_EQ(general[80], 1);
        EXPECT_EQ(general[81], 4);
        EXPECT_EQ(general[85], 3);
        EXPECT_EQ(general[108], 3);
        EXPECT_EQ(general[109], 3);
        EXPECT_EQ(general[86], 2);
        EXPECT_EQ(Bytes(general, 87, 6), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
        // Zone 2 from entry 1: effect 0 sent as 1, its first colour, brightness 2, speed 2 (the default).
        EXPECT_EQ(general[45] >> 4, 1);
        EXPECT_EQ(general[46], 1);
        EXPECT_EQ(Bytes(general, 49, 3), (std::vector<uint8_t>{0xA1, 0xB2, 0xC3}));
        EXPECT_EQ(general[48], 2);
        EXPECT_EQ(general[52], 2);
        EXPECT_EQ(general[75], 2);
        EXPECT_EQ(general[76], 2);
        EXPECT_EQ(general[53], 1);
        EXPECT_EQ(Bytes(general, 54, 3), (std::vector<uint8_t>{0xA1, 0xB2, 0xC3}));

        // Zone 1 off: sent as effect code 0, mode 2.
        ChooseEntry(first.effectList, TwoZones::kOffEffect);
        EXPECT_FALSE(first.speed.IsWindowVisible());
        EXPECT_FALSE(first.colours.Button(0).IsWindowVisible());
        const std::vector<uint8_t> off = ApplyAndDump(dlg);
        EXPECT_EQ(off[79] >> 4, 0);
        EXPECT_EQ(off[80], 2);
        EXPECT_EQ(off[45] >> 4, 1); // zone 2 as it was
    });
}

TEST_F(MouseLightingFamilyTest, TwoZonePageKeepsItsSettingsWhenAProfileNamesAnUnknownZoneEffect) {
    WithLightingPage<TwoZones>(0x322, [&](CTesselDlg& dlg, TwoZones* page, ProfileRecord* current) {
        ChooseEntry(page->ZoneAt(1).effectList, 2);
        MouseMode& mode = current->msModes[current->msCurMode];
        ASSERT_EQ((mode.curEffect >> 16) & 0xFF, 2);
        mode.curEffect = (mode.curEffect & 0xFF00FFFF) | (9 << 16);
        page->LoadFromProfile();
        EXPECT_EQ(page->ZoneAt(1).effect, 2);
        EXPECT_TRUE(page->ZoneAt(1).speed.IsWindowVisible());
        EXPECT_EQ(TwoZones::SpeedText(3), L"3 S");
    });
}

using FiveEffects = CLedMsDlg_CedarSig;

TEST_F(MouseLightingFamilyTest, FiveEffectPageWritesEachEffectWithItsSlidersAndStyleValues) {
    WithLightingPage<FiveEffects>(0x122, [&](CTesselDlg& dlg, FiveEffects* page, ProfileRecord* current) {
        const MouseMode& mode = current->msModes[current->msCurMode];
        // Breathing keeps style 3 with the values 4 and 3 in a new profile: speed and both values show.
        ASSERT_EQ(mode.effects[2].extra, 0x30403u);
        // Each effect in turn: the sliders it shows and hides, the values set on its sliders, what the
        // profile then holds, and the bytes Apply writes.
        struct Step {
            const char* what;
            int effect;
            std::vector<UINT> shown, hidden;
            std::vector<std::pair<UINT, int>> set;
            std::function<bool(const MouseMode&)> stored; // null: nothing to wait for
            std::vector<std::pair<int, int>> bytes;       // index, value
            bool noColours = false;                       // this mouse takes no colours
        };
        const Step steps[] = {
            {"breathing",
             2,
             {FiveEffects::kIdSpeed, FiveEffects::kIdValue1, FiveEffects::kIdValue2},
             {FiveEffects::kIdFastSpeed, FiveEffects::kIdBrightness},
             {{FiveEffects::kIdSpeed, 4}, {FiveEffects::kIdValue1, 6}, {FiveEffects::kIdValue2, 2}},
             [](const MouseMode& m) { return m.effects[2].extra == 0x20603u && m.effects[2].level1 == 4; },
             {{45, 0x23}, {122, 0}, {46, 2}, {52, 4}, {77, 6}, {78, 2}}, // kind 2, style 3
             true},
            // Flow: the fast speed slider; its entry has no style, so no values show.
            {"flow",
             4,
             {FiveEffects::kIdFastSpeed},
             {FiveEffects::kIdSpeed, FiveEffects::kIdValue1},
             {{FiveEffects::kIdFastSpeed, 3}},
             [](const MouseMode& m) { return m.effects[4].level1 == 3; },
             {{45, 0x30}, {46, 2}, {76, 3}}},
            // Static: brightness only.
            {"static",
             1,
             {FiveEffects::kIdBrightness},
             {FiveEffects::kIdFastSpeed},
             {{FiveEffects::kIdBrightness, 2}},
             [](const MouseMode& m) { return m.effects[1].level2 == 2; },
             {{45, 0x11}, {46, 2}, {48, 2}}},
            {"off", 0, {}, {FiveEffects::kIdBrightness}, {}, nullptr, {{45, 0x00}, {122, 1}}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            ChooseEntry(page->EffectList(), step.effect);
            for (UINT id : step.shown)
                EXPECT_TRUE(page->Slider(id).IsWindowVisible()) << id;
            for (UINT id : step.hidden)
                EXPECT_FALSE(page->Slider(id).IsWindowVisible()) << id;
            if (step.noColours) {
                EXPECT_FALSE(page->Colours().Button(0).IsWindowVisible());
            }
            for (auto [id, value] : step.set)
                page->Slider(id).m_thumb.SetPos(value, true);
            if (step.stored) {
                ASSERT_TRUE(PumpUntil([&] { return step.stored(mode); }, 2000));
            }
            const std::vector<uint8_t> general = ApplyAndDump(dlg);
            ASSERT_GE(general.size(), 123u);
            for (auto [index, value] : step.bytes)
                EXPECT_EQ(int(general[index]), value) << "byte " << index;
        }
        EXPECT_EQ(mode.curEffect, 0);
    });
}

TEST_F(MouseLightingFamilyTest, FiveEffectPageOfSecondByteTwoSendsTheBreathingColour) {
    WithLightingPage<FiveEffects>(0x222, [&](CTesselDlg& dlg, FiveEffects* page, ProfileRecord* current) {
        ChooseEntry(page->EffectList(), 2);
        // This mouse takes no style values.
        EXPECT_FALSE(page->Slider(FiveEffects::kIdValue1).IsWindowVisible());
        EXPECT_TRUE(page->Colours().Button(0).IsWindowVisible());
        page->Slider(FiveEffects::kIdSpeed).m_thumb.SetPos(5, true);
        ChooseColour(*page, 0, RGB(0x01, 0x02, 0x03));
        const MouseMode& mode = current->msModes[current->msCurMode];
        ASSERT_TRUE(PumpUntil([&] { return mode.effects[2].level1 == 5; }, 2000));
        const std::vector<uint8_t> general = ApplyAndDump(dlg);
        ASSERT_GE(general.size(), 123u);
        EXPECT_EQ(general[45] >> 4, 2);
        EXPECT_EQ(general[122], 0);
        EXPECT_EQ(general[46], 1);
        EXPECT_EQ(general[52], 5);
        EXPECT_EQ(Bytes(general, 49, 3), (std::vector<uint8_t>{0x01, 0x02, 0x03}));
    });
}

// A new language and a new skin make the controls anew: the effects shown stay, and so do their names.
TEST_F(MouseLightingFamilyTest, LanguageAndSkinChangesKeepTheChosenEffects) {
    for (int msFw : {0x322, 0x122}) {
        UseFamily(msFw);
        Run([&](CTesselDlg& dlg) {
            CMainPage* page = dlg.PageAt(kSlotMouseLighting);
            ASSERT_NE(page, nullptr);
            Click(dlg, MouseTabId(kTabLighting));
            auto* zones = dynamic_cast<TwoZones*>(page);
            auto* five = dynamic_cast<CLedMsDlg_CedarSig*>(page);
            ASSERT_TRUE(zones || five) << msFw;
            if (zones) ChooseEntry(zones->ZoneAt(1).effectList, 2);
            if (five) ChooseEntry(five->EffectList(), 4);

            const std::wstring german = std::wstring(ProgramDir) + L"Text\\German\\text.xml";
            LoadUiTexts(german.c_str());
            dlg.RefreshTexts();
            for (int i = 0; i < gVar.nSkinCount; ++i)
                if (std::wstring(gVar.Skins[i].folder) == L"skins_light") gVar.nSkinIndex = i;
            dlg.ReloadSkin();

            if (zones) {
                EXPECT_EQ(zones->ZoneAt(1).effect, 2);
                EXPECT_EQ(zones->ZoneAt(1).effectList.Caption(), UiText.tc_ms2_led(3));
                EXPECT_TRUE(zones->ZoneAt(1).speed.IsWindowVisible());
                EXPECT_TRUE(zones->ZoneAt(0).effectList.IsWindowVisible());
            }
            if (five) {
                EXPECT_EQ(five->ShownEffect(), 4);
                EXPECT_EQ(five->EffectList().Caption(), UiText.tc_ms2_led(4));
                EXPECT_TRUE(five->Slider(CLedMsDlg_CedarSig::kIdFastSpeed).IsWindowVisible());
                EXPECT_FALSE(five->Slider(CLedMsDlg_CedarSig::kIdSpeed).IsWindowVisible());
            }
        });
    }
}

TEST(FiveEffectLabels, SpeedBrightnessAndValueTexts) {
    struct Case {
        UINT slider;
        int value;
        const wchar_t* text;
    };
    const Case cases[] = {
        {FiveEffects::kIdSpeed, 1, L"4S"},        {FiveEffects::kIdSpeed, 5, L"8S"},
        {FiveEffects::kIdFastSpeed, 1, L"1S"},    {FiveEffects::kIdFastSpeed, 3, L"3S"},
        {FiveEffects::kIdBrightness, 3, L"75 %"}, {FiveEffects::kIdValue1, 6, L"6"},
        {FiveEffects::kIdValue2, 12, L"12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FiveEffects::SliderText(c.slider, c.value), c.text) << c.slider << " " << c.value;
}

} // namespace
} // namespace windowstest
