#pragma once
// A clean world for the profile store and macro library tests: the user data and program folders in a
// temporary folder, empty profile and macro lists, known UI texts, a clock that moves only when the code
// sleeps (so ids made in a row differ without waiting), scripted boxes and scripted file dialogs.

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "app/Clock.h"
#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "config/KeyConfigData.h"
#include "macro/MacroCodec.h"
#include "macro/MacroList.h"
#include "profile/ProList.h"
#include "ui/commands/ProfileCommands.h"
#include "support/TestSupport.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/FileDialogs.h"

namespace storetest {

// Local time that starts at 10:00:00.000 and moves forward by every sleep of the code (MakeTimeId waits
// 20 ms), plus 1 ms per reading.
class FakeClock {
public:
    FakeClock() {
        SetSleepHook([this](DWORD ms) { m_ms += ms; });
        SetLocalTimeHook([this](SYSTEMTIME* out) {
            ++m_ms;
            ULONGLONG t = m_ms;
            *out = SYSTEMTIME{};
            out->wYear = 2024;
            out->wMonth = 5;
            out->wDay = 1;
            out->wMilliseconds = WORD(t % 1000);
            out->wSecond = WORD(t / 1000 % 60);
            out->wMinute = WORD(t / 60000 % 60);
            out->wHour = WORD(10 + t / 3600000 % 14);
        });
    }
    ~FakeClock() {
        SetSleepHook(nullptr);
        SetLocalTimeHook(nullptr);
    }

private:
    ULONGLONG m_ms = 0;
};

// Answers the open/save dialogs and the folder picker from a queue; an empty queue cancels.
class ScriptedDialogs {
public:
    ScriptedDialogs() {
        SetFileDialogHook([this](FileDialogKind kind, const FileDialogRequest& request, std::wstring* path) {
            kinds.push_back(kind);
            requests.push_back(request);
            if (m_paths.empty()) return false;
            *path = m_paths.front();
            m_paths.pop_front();
            return true;
        });
    }
    ~ScriptedDialogs() { SetFileDialogHook(nullptr); }
    ScriptedDialogs& Then(const std::wstring& path) {
        m_paths.push_back(path);
        return *this;
    }
    std::vector<FileDialogKind> kinds;
    std::vector<FileDialogRequest> requests;

private:
    std::deque<std::wstring> m_paths;
};

inline BoxAnswer Typed(const std::wstring& text) {
    BoxAnswer answer = BoxAnswer::Ok();
    answer.text = text;
    return answer;
}

// Texts that name their key, so a test can tell which one was shown.
inline void FillKnownTexts() {
    UiText = UiTextTable{};
    UiText.tc_proname = L"Profile ";
    for (int n = 1; n <= 30; ++n)
        UiText.tc_msg.Slot(n) = L"tc_msg" + std::to_wstring(n);
    for (int n = 1; n <= 36; ++n)
        UiText.tc_macro_msg.Slot(n) = L"tc_macro_msg" + std::to_wstring(n);
    for (int n = 1; n <= 21; ++n)
        UiText.tc_ms.Slot(n) = L"tc_ms" + std::to_wstring(n);
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearGlobalVars();
        gVar.ProfileNum = 3;
        g_KeyCfg = KeyConfigData{};
        FillKnownTexts();
        SetProgramDir(m_program.path());
        std::wstring user = m_user.path();
        std::memset(UserDataDir, 0, sizeof UserDataDir);
        user.copy(UserDataDir, 259);
        g_nAllowedMouseButtons = kDefaultAllowedMouseButtons;
        ResetLists();
        SetProfileWindowHooks(ProfileWindowHooks{});
    }
    void TearDown() override {
        ResetLists();
        SetProfileWindowHooks(ProfileWindowHooks{});
    }

    static void ResetLists() {
        RemoveAllProfiles();
        g_ProList.m_pMouse = g_ProList.m_pKeyboard = g_ProList.m_pPad = nullptr;
        MacroList.RemoveAll();
        BulletList.RemoveAll();
    }

    std::wstring UserFile(const std::wstring& name) const { return m_user.file(name); }
    std::wstring ProgramFile(const std::wstring& name) const { return m_program.file(name); }
    std::wstring ElsewhereFile(const std::wstring& name) const { return m_elsewhere.file(name); }

    FakeClock m_clock;
    testsupport::TempFolder m_user;
    testsupport::TempFolder m_program;
    testsupport::TempFolder m_elsewhere; // files the user picks outside the program's folders
};

} // namespace storetest
