#pragma once
// gVar: the one process-wide record of everything read from cfg.ini and lang.ini plus some run state.
// It is plain data, cleared to zero before the configuration is read.

#include <windows.h>

#include "config/KeyboardDescription.h"
#include "config/MouseDescription.h"
#include "config/PadDescription.h"

// Section OPT of cfg.ini: one member per key, named after the key.
struct OptionValues {
    int Debug;
    wchar_t Title[100];
    wchar_t Ver[10];
    int Suwnd;
    int BtnTips;
    int ApplyNow;
    wchar_t FontName[30];
    wchar_t appdir[30];
    int TrayIcon;
    int GoWithNoDev;
    int FrameDebug;
    int ExitOnPlugOut;
    int ShowDevList;
    int ComboRec;
    int ProfileNum;
    int FontSize;
    // MacroKey: the key macro files are enciphered with, when the option gives a whole one.
    uint32_t MacroKey[4];
    int HasMacroKey;
    int ViewKeyNum;
    int KbType;
    int PopWndTrans;
    COLORREF ClrPopWndBkg;
    COLORREF ClrPopWndFrame;
    int ProfileGpY;
    int DevListGpY;
    int DrvGpY;
    POINT ptKeyMsDlg;
    POINT ptMsMarkDlg;
    POINT ptMinBtn;
    POINT ptDpiDlg;
    POINT ptResetBtn;
    POINT ptViewBtn;
    RECT rcHomePageBtn;
    RECT rcWebFacebook;
    RECT rcWebTwitter;
    RECT rcDevStatusBtn;
    int MsFw;
    int KbFw;
    int PadFw;
    COLORREF Txt_clr;
    COLORREF Btn_txt_clr_nr;
    COLORREF Btn_txt_clr_ov;
    COLORREF Btn_txt_clr_dn;
    COLORREF Menu_txt_clr_nr;
    COLORREF Menu_txt_clr_ov;
    COLORREF Menu_txt_clr_dn;
    COLORREF LstBox_txt_clr_nr;
    COLORREF LstBox_txt_clr_dn;
    COLORREF LstBox_bkg_clr;
    COLORREF LstBox_item_clr;
    COLORREF clrMask;
    int MacroDir;
    int MacroHasMsKey;
    int ListTrans;
    int MacOperBtn;
    RECT rcMacroList;
    RECT rcKeyList;
    int Macro_Opt_X;
    int AutoSaveMacro;
    int MacProtocol;
    int HideDrvOpt;
};

// One entry of the skin or language list: display name and folder name.
struct ListEntry {
    wchar_t name[30];
    wchar_t folder[30];
};

// The limits derived from MsFw and KbFw that bound macros and the device macro buffers.
struct MacroLimits {
    int nMinDelay;    // least delay, ms
    int nMaxDelay;    // greatest delay, ms
    int nMaxEvents;   // events per macro; 0 lets the recorder take 170
    int nMacroUnits;  // size units a macro's event list must stay below (2 + 3 per key/button event)
    int nMaxMacros;   // different macros assigned at the same time
    int nMaxLoop;     // largest loop count
};

struct GlobalVars : OptionValues {
    wchar_t pszTitle[100];      // window title: Title, else tc_title
    wchar_t VersionLabel[50];   // "tc_version Ver", empty when Ver is empty
    ListEntry Skins[10];
    int nSkinCount;
    int nSkinIndex;
    ListEntry Langs[10];
    int nLangCount;
    int nLangIndex;
    int PlaySound;              // lang.ini sound switch
    MacroLimits limits;
    MouseDescription ms;        // section MS and SENSOR_n
    KeyboardDescription kb;     // sections KB, KBKEY, FN, GEST
    PadDescription pad;         // section PAD
};

extern GlobalVars gVar;

// Clears gVar to all zeros (the built-in sensor table lives outside it and is not touched).
void ClearGlobalVars();
