#pragma once
// CComboBtn: the skinned drop-down list. A CPngBtn whose caption shows the chosen item and whose click
// opens a skinned popup menu of the items of the list in use. After a choice the parent receives
// WM_COMMAND (control id, notification code 0, the button's window) and reads m_nValue, the chosen id.

#include <cstdint>

#include "app/MyList.h"
#include "ui/controls/PngBtn.h"

// One item: its id and text (at most 39 characters); 84 bytes, owned by the list.
struct ComboItem {
    int32_t id;
    wchar_t text[40];
};
static_assert(sizeof(ComboItem) == 84);

class CComboBtn : public CPngBtn {
public:
    static constexpr int kListCount = 4;
    static constexpr int kMaxMenuItems = 20;
    static constexpr int kMenuEntryHeight = 25;

    CComboBtn();

    // The list the menu shows (0 to 3).
    CMyList& Items() { return m_lists[m_nListInUse]; }
    CMyList& Items(int list) { return m_lists[list]; }
    // Appends an item to the list in use; false when memory is short.
    bool AddItem(int32_t id, const wchar_t* text);
    // i < 0 clears the choice; an index beyond the list changes nothing.
    void SelectIndex(int index);
    // Selects the first item with this id among the first 20 of the list in use; 1 when found.
    int SelectId(int32_t id);
    void SetExtraImage(const SkinImage* image);
    const SkinImage* ExtraImage() const { return m_imgExtra.get(); }
    // Screen position where the menu of `itemCount` entries opens.
    POINT MenuPosition(int itemCount) const;

    int m_nListInUse = 0;
    int m_nSelected = -1;
    int m_nMenuWidth = 0;  // 0 or less: the button's width - 4

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedCommand(UINT notifyCode) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OpenList();
    void OnMenuChoice(WPARAM id);

    CMyList m_lists[kListCount];
    SkinImagePtr m_imgExtra;
    bool m_bReporting = false;
};
