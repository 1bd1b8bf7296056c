// Full applies against the device simulator with real sleeps: the wall time of a full mouse reset apply
// (three modes, keys, macros, bullets, gun table, lighting, debounce) and of a full keyboard apply
// (profile block, per-key colours, key matrix with macros), beside the sum of the sleeps the device
// protocol mandates for them (every sleep of the device code is counted as it is waited). Prints the
// medians and how far the wall time exceeds the sleeps (the bar is 2%). Usage: apply [runs]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSimulator.h"
#include "app/Clock.h"
#include "app/FixedText.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/hid/ApplySnapshot.h"
#include "device/session/ApplySnapshotTaking.h"
#include "device/hid/ApplyProgress.h"
#include "device/keyboard/DevAlder.h"
#include "device/mouse/DevCedar.h"
#include "device/keyboard/DrvAlder.h"
#include "device/mouse/DrvCedar.h"
#include "builders/RecordBuilders.h"
#include "macro/MacroList.h"
#include "records/ProfileRecord.h"

namespace {

// How far an apply may exceed the sleeps it mandates, in per cent.
constexpr double kBarPercent = 2.0;

const char kSimulatorIni[] = BENCH_MOUSE_AND_KEYBOARD_INI;

constexpr int kMouseType = 0x0011; // encoding A, gun table
constexpr int kKeyboardKeys = 104;

void Configure() {
    DescribeBenchMouseAndKeyboard();
    MouseDescription& ms = gVar.ms;
    ms.ApplyMode = 1;
    ms.RGBIndex[0] = 0;
    ms.RGBIndex[1] = 1;
    ms.RGBIndex[2] = 2;
    for (int e = 0; e < 10; ++e)
        ms.LedOpt[e] = {1, e + 1};
    builders::DescribeKeyboardLighting(13);
}

// A macro of `events` alternating presses and releases of letters, 20 ms apart.
StMacro Macro(uint32_t id, int events) {
    StMacro macro = builders::MakeMacro(id, L"bench", {});
    for (int i = 0; i < events; ++i)
        macro.events[i] = builders::Ev(static_cast<uint8_t>('A' + i % 26), static_cast<uint16_t>(i % 2), 20);
    return macro;
}

using builders::MakeKey;

// Every mode: eight levels, a lit effect with colours, and 20 keys with four macros, a bullet macro
// and a gun preset.
void FillMouse(ProfileRecord& rec) {
    const uint32_t dpi[8] = {500, 750, 1000, 1250, 1500, 1750, 2000, 2500};
    for (MouseMode& mode : rec.msModes) {
        mode.reportRate = 0x1000;
        for (int i = 0; i < 10; ++i)
            mode.dpi[i] = {i < 8 ? dpi[i] : 0, i < 8 ? dpi[i] : 0, RGB(i, 2 * i, 3 * i), i >= 8};
        mode.curEffect = 2;
        mode.effects[2] = {3, 5, 0, 0, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, 0x07, 0, 0};
        KeyInfo* keys = mode.keySets[0];
        for (int k = 0; k < 20; ++k)
            keys[k] = MakeKey(kCatMouseButton, 17 + k % 5, k + 1);
        for (int m = 0; m < 4; ++m) {
            keys[m] = MakeKey(kCatMacro, 0, m + 1);
            keys[m].MacroID = 0x100 + m;
        }
        keys[4] = MakeKey(kCatBullet, 0, 5);
        keys[4].MacroID = 0x200;
        keys[5] = MakeKey(kCatSpecial, 192, 6);
        keys[5].Param = 0x07050012;
    }
}

// 104 keys with two macros, the per-key colour effect and its groups.
void FillKeyboard(ProfileRecord& rec) {
    for (int k = 0; k < kKeyboardKeys; ++k) {
        KeyInfo key = MakeKey(kCatKeyboardKey, 0xA0, k);
        key.Key1 = static_cast<uint8_t>('A' + k % 26);
        key.LedIndex = k;
        rec.kbKeys[k] = key;
        gVar.kb.defKEY[k] = key;
    }
    gVar.kb.KeyCount = kKeyboardKeys;
    for (int m = 0; m < 2; ++m) {
        rec.kbKeys[m] = MakeKey(kCatMacro, 0, m);
        rec.kbKeys[m].MacroID = 0x100 + m;
    }
    rec.kbCurEffect = 13;
    for (int g = 0; g < 6; ++g)
        for (int i = 0; i < kKeyboardKeys; ++i)
            rec.kbKeyColours[g][i] = RGB(g * 40, i, 255 - i);
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs `apply` `runs` times with real, counted sleeps; prints the medians. False when an apply failed.
template <typename Apply> bool Measure(const char* name, int runs, Apply apply) {
    double slept = 0;
    double sleptWall = 0; // how long the sleeps took
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    SetSleepHook([&](DWORD ms) {
        slept += ms;
        LARGE_INTEGER from, to;
        QueryPerformanceCounter(&from);
        Sleep(ms);
        QueryPerformanceCounter(&to);
        sleptWall += Milliseconds(from, to, frequency);
    });
    std::vector<double> walls, sleeps, overs, lateness;
    for (int run = 0; run < runs; ++run) {
        slept = 0;
        sleptWall = 0;
        QueryPerformanceCounter(&start);
        int result = apply();
        QueryPerformanceCounter(&end);
        if (result != 1) {
            std::fprintf(stderr, "apply: %s failed in run %d\n", name, run + 1);
            SetSleepHook(nullptr);
            return false;
        }
        double wall = Milliseconds(start, end, frequency);
        walls.push_back(wall);
        sleeps.push_back(slept);
        overs.push_back((wall - slept) * 100.0 / slept);
        lateness.push_back(sleptWall - slept);
    }
    SetSleepHook(nullptr);
    double over = Median(overs);
    std::printf(
        "apply: %s: median wall %.1f ms, mandated sleeps %.0f ms, over by %.2f%% (%s the %.0f%% bar), %d runs\n", name,
        Median(walls), Median(sleeps), over, over < kBarPercent ? "within" : "ABOVE", kBarPercent, runs);
    std::printf("  of the excess: the sleeps waking late %.1f ms, the exchanges and the rest %.1f ms\n",
                Median(lateness), Median(walls) - Median(sleeps) - Median(lateness));
    return over < kBarPercent;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 7;
    LocalFree(argv);

    BenchFolder folder(L"apply");
    if (!StartBenchSimulator(folder, kSimulatorIni)) {
        std::fprintf(stderr, "apply: the device simulator (Hidbase.dll) is not beside the program\n");
        return 1;
    }
    Configure();
    for (int m = 0; m < 4; ++m)
        AddMacroCopy(Macro(0x100 + m, 60));
    StMacro bullet = Macro(0x200, 0);
    for (int shot = 0; shot < 30; ++shot) {
        bullet.events[2 * shot] = {240, 0, 20, 10};
        bullet.events[2 * shot + 1] = {252, 0, 0x0300, 30};
    }
    AddBulletCopy(bullet);

    static ProfileRecord rec;
    memset(&rec, 0, sizeof rec);
    rec.magic = kProfileMagic;
    rec.id = 1;
    FillMouse(rec);
    FillKeyboard(rec);

    CDevCedar mouse(kMouseType);
    auto* mouseDrv = new CDrvCedar;
    mouse.m_pDrv = mouseDrv;
    CDevAlder keyboard(20);
    auto* keyboardDrv = new CDrvAlder(AlderRole::Keyboard);
    keyboard.m_pDrv = keyboardDrv;
    if (!mouseDrv->Init(nullptr) || mouseDrv->FindDev() != 1 || !keyboardDrv->Init(nullptr) ||
        keyboardDrv->FindDev() != 1) {
        std::fprintf(stderr, "apply: the simulated devices were not found\n");
        return 1;
    }

    bool ok = Measure("full mouse reset apply (3 modes, 0x2F)", runs, [&] {
        mouse.m_bReset = 1;
        return mouse.ApplySetting(*TakeRequestSnapshot(&rec, &mouse, kApplyAllMouse, true), nullptr, kProgressMessage, kApplyAllMouse);
    });
    ok = Measure("full keyboard apply (0x07, per-key colours)", runs, [&] {
             return keyboard.ApplySetting(*TakeRequestSnapshot(&rec, &keyboard, kApplyAllOther, true), nullptr,
                                          kProgressMessage, kApplyAllOther);
         }) &&
         ok;
    mouseDrv->Stop();
    return ok ? 0 : 2;
}
