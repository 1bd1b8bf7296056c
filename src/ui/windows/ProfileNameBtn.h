#pragma once
// The main window's profile-name drop-down: a CComboBtn that shows the current profile's name and keeps
// its id, but leaves the menu to its owner. A click reaches the main window as an ordinary BN_CLICKED,
// and the main window opens the profile menu (every profile, up to 50) under the button.

#include "ui/controls/ComboBtn.h"

class CProfileNameBtn : public CComboBtn {
protected:
    bool OnReflectedCommand(UINT) override { return false; }
    void OnLButtonUp(UINT, POINT) override { Default(); }
};
