#pragma once
// CProgramLinksDlg: the programs linked to one profile (action menu, "Linked programs..."). Add takes a
// program file from the open dialog, or one of the programs running now with a window (a skinned menu
// lists them); Remove drops the selected one; OK keeps the list, Cancel and the close button forget the
// edits. When one of the programs comes to the front, the profile follows it.

#include <cstdint>
#include <string>
#include <vector>

#include "app/RunningPrograms.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/TreeCtrlEx.h"

class CProgramLinksDlg : public CSkinDialog {
public:
    static constexpr UINT kIdList = 1410;
    static constexpr UINT kIdClose = 1411;
    static constexpr UINT kIdAddFile = 1412;
    static constexpr UINT kIdAddRunning = 1413;
    static constexpr UINT kIdRemove = 1414;
    static constexpr uint32_t kRunningMenuTag = 0x4C4B; // the menu of running programs
    static constexpr int kMaxRunningEntries = 30;

    CProgramLinksDlg(HWND parent, std::wstring profileName, std::vector<std::wstring> programs);

    // What the buttons do (tests call them as the buttons do).
    void AddFile();
    void AddRunning();
    void AddProgram(const std::wstring& program);
    void RemoveSelected();
    // A choice from the menu of running programs (its index in RunningPrograms()).
    void PickRunning(size_t index);
    const std::vector<RunningProgram>& RunningPrograms() const { return m_running; }
    // The list as it stands (after OK: the result).
    const std::vector<std::wstring>& Programs() const { return m_programs; }
    CTreeCtrlEx& List() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void FillList(size_t select);
    void LoadButton(CPngBtn& button, POINT at, const wchar_t* caption, UINT id);

    std::wstring m_profileName;
    std::vector<std::wstring> m_programs;
    std::vector<RunningProgram> m_running;
    CTreeCtrlEx m_list;
    CPngBtn m_btnOk, m_btnCancel, m_btnClose, m_btnAddFile, m_btnAddRunning, m_btnRemove;
    ScopedFont m_listFont;
    ScopedFont m_hintFont;
};

// Runs the dialog for the profile; on OK its links in g_ProgramLinks are replaced and the links file is
// saved. True on OK.
bool RunProgramLinksDialog(HWND owner, uint32_t profileId);
