#pragma once
// A temporary program folder with a cfg.ini of the test's choosing, and a per-user folder for lang.ini.

#include <string>

#include "app/FixedText.h"
#include "app/Folders.h"
#include "support/TestSupport.h"

class ConfigFixture {
public:
    ConfigFixture() {
        SetProgramDir(m_program.path());
        ::CopyText(UserDataDir, m_user.path().c_str());
    }
    ~ConfigFixture() { SetProgramDir(L""); }
    void WriteConfig(const std::wstring& text) { testsupport::WriteFileText(m_program.file(L"cfg.ini"), text); }
    void WriteLang(const std::wstring& text) { testsupport::WriteFileText(m_user.file(L"lang.ini"), text); }
    const std::wstring& programDir() const { return m_program.path(); }

private:
    testsupport::TempFolder m_program;
    testsupport::TempFolder m_user;
};
