/*
 * Reads the device sections for each device kind whose MsFw, KbFw or PadFw is nonzero. It loads
 * the Fn and gesture key tables only when KbFw is 20.
 */
#include "config/DeviceSections.h"

#include "config/GlobalVars.h"
#include "config/KeyboardDescription.h"
#include "config/MouseDescription.h"
#include "config/PadDescription.h"

namespace {
constexpr int kFirstKeyboardFamily = 20;
}

void ReadDeviceSections() {
    if (gVar.MsFw) ReadMouseDescription();
    if (gVar.KbFw) ReadKeyboardDescription();
    if (gVar.PadFw) ReadPadDescription();
}

void LoadKeyTables() {
    if (gVar.MsFw) {
        PrepareMouseKeyList();
    }
    if (gVar.KbFw == kFirstKeyboardFamily) {
        ReadFnKeys();
        if (gVar.kb.ShowGest) ReadGestureKeys();
    }
}
