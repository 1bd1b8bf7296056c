/*
 * Reads section OPT of the configuration file into gVar. Small tables pair each key with a gVar
 * member pointer and a default, and these tables drive the integer, point, rectangle and colour
 * reads. ReadOptions walks them in a fixed order after clearing gVar and starting the log, then
 * reads the device sections. ReadLanguageAndSkins fills the skin and language lists, which
 * SelectedSkin, SelectedLanguage and SkinFolder later index. SetMacroLimits depends on MsFw and
 * KbFw, so its result is meaningful only after ReadOptions has set them.
 */
#include "config/Options.h"

#include <cwchar>
#include <string>

#include "app/FixedText.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "app/SafeFileName.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/DeviceSections.h"
#include "config/ValueReaders.h"

namespace {

constexpr const wchar_t* kOpt = L"OPT";

// One integer option: its key in OPT, the OptionValues member of gVar that it fills, and the value
// used when the key is absent.
struct IntKey {
    const wchar_t* key;
    int OptionValues::*member;
    int defaultValue;
};

// Integer keys in the order they are read.
const IntKey kIntKeys[] = {
    {L"Suwnd", &OptionValues::Suwnd, 0},
    {L"BtnTips", &OptionValues::BtnTips, 0},
    {L"ApplyNow", &OptionValues::ApplyNow, 0},
};

// The integer keys are split into three tables so that ReadOptions can read other keys between
// them and keep one fixed reading order.
const IntKey kIntKeys2[] = {
    {L"TrayIcon", &OptionValues::TrayIcon, 2},
    {L"GoWithNoDev", &OptionValues::GoWithNoDev, 0},
    {L"FrameDebug", &OptionValues::FrameDebug, 0},
    {L"ExitOnPlugOut", &OptionValues::ExitOnPlugOut, 0},
    {L"ShowDevList", &OptionValues::ShowDevList, 1},
    {L"ComboRec", &OptionValues::ComboRec, 1},
    {L"ProfileNum", &OptionValues::ProfileNum, 3},
    {L"FontSize", &OptionValues::FontSize, 14},
    {L"ViewKeyNum", &OptionValues::ViewKeyNum, 0},
    {L"KbType", &OptionValues::KbType, 0},
    {L"PopWndTrans", &OptionValues::PopWndTrans, 255},
};

const IntKey kIntKeys3[] = {
    {L"ProfileGpY", &OptionValues::ProfileGpY, 430},
    {L"DevListGpY", &OptionValues::DevListGpY, 525},
    {L"DrvGpY", &OptionValues::DrvGpY, 0},
};

struct PointKey {
    const wchar_t* key;
    POINT OptionValues::*member;
    int x, y;
};

const PointKey kPointKeys[] = {
    {L"ptKeyMsDlg", &OptionValues::ptKeyMsDlg, 30, 40},   {L"ptMsMarkDlg", &OptionValues::ptMsMarkDlg, 340, 63},
    {L"ptMinBtn", &OptionValues::ptMinBtn, 960, 12},      {L"ptDpiDlg", &OptionValues::ptDpiDlg, 743, 41},
    {L"ptResetBtn", &OptionValues::ptResetBtn, 795, 600}, {L"ptViewBtn", &OptionValues::ptViewBtn, 0, 0},
};

// Rectangle options carry no default: ReadRect is handed the member as it stands, which is
// whatever ClearGlobalVars left unless code runs before the read and presets it.
struct RectKey {
    const wchar_t* key;
    RECT OptionValues::*member;
};

const RectKey kRectKeys[] = {
    {L"rcHomePageBtn", &OptionValues::rcHomePageBtn},
    {L"rcWebFacebook", &OptionValues::rcWebFacebook},
    {L"rcWebTwitter", &OptionValues::rcWebTwitter},
    {L"rcDevStatusBtn", &OptionValues::rcDevStatusBtn},
};

// The family codes: the device sections ReadDeviceSections reads, the limits SetMacroLimits picks
// and the mouse traits all follow from these values.
const IntKey kFamilyKeys[] = {
    {L"MsFw", &OptionValues::MsFw, 0},
    {L"KbFw", &OptionValues::KbFw, 0},
    {L"PadFw", &OptionValues::PadFw, 0},
};

struct ColourKey {
    const wchar_t* key;
    COLORREF OptionValues::*member;
    COLORREF defaultValue;
};

const ColourKey kColourKeys[] = {
    {L"Txt_clr", &OptionValues::Txt_clr, RGB(200, 200, 200)},
    {L"Btn_txt_clr_nr", &OptionValues::Btn_txt_clr_nr, RGB(200, 200, 200)},
    {L"Btn_txt_clr_ov", &OptionValues::Btn_txt_clr_ov, RGB(255, 255, 255)},
    {L"Btn_txt_clr_dn", &OptionValues::Btn_txt_clr_dn, RGB(67, 156, 200)},
    {L"Menu_txt_clr_nr", &OptionValues::Menu_txt_clr_nr, RGB(200, 200, 200)},
    {L"Menu_txt_clr_ov", &OptionValues::Menu_txt_clr_ov, RGB(255, 255, 255)},
    {L"Menu_txt_clr_dn", &OptionValues::Menu_txt_clr_dn, RGB(67, 156, 200)},
    {L"LstBox_txt_clr_nr", &OptionValues::LstBox_txt_clr_nr, RGB(200, 200, 200)},
    {L"LstBox_txt_clr_dn", &OptionValues::LstBox_txt_clr_dn, RGB(0, 0, 0)},
    {L"LstBox_bkg_clr", &OptionValues::LstBox_bkg_clr, RGB(0, 0, 0)},
    {L"LstBox_item_clr", &OptionValues::LstBox_item_clr, RGB(0, 0, 0)},
    {L"clrMask", &OptionValues::clrMask, 0},
};

const IntKey kMacroKeys[] = {
    {L"MacroDir", &OptionValues::MacroDir, 0},
    {L"MacroHasMsKey", &OptionValues::MacroHasMsKey, 0},
    {L"ListTrans", &OptionValues::ListTrans, 0},
    {L"MacOperBtn", &OptionValues::MacOperBtn, 0},
};

// Fills each entry's gVar member from OPT in table order, using the entry's default for an absent
// key.
template <size_t N>
void ReadIntKeys(const IntKey (&keys)[N], const wchar_t* file) {
    for (const IntKey& k : keys) gVar.*k.member = ReadIniInt(kOpt, k.key, k.defaultValue, file);
}

// Reads one skin or language list; returns false when a bad entry ended the reading.
bool ReadList(const wchar_t* prefix, ListEntry* entries, int* count, const wchar_t* file) {
    *count = 0;
    // Reads prefix1 through prefix10 and stops at the first empty value, so no entry after a gap
    // is read; count ends as the number of entries stored.
    for (int n = 1; n <= 10; ++n) {
        wchar_t key[32];
        swprintf(key, 32, L"%ls%d", prefix, n);
        wchar_t value[260];
        ReadIniText(kOpt, key, value, 260, file);
        if (!value[0]) break;
        // A value is "name,folder" split at the first comma, so the folder part may itself contain
        // commas. A missing comma or an empty folder ends the list with an error, and count keeps
        // the entries stored before it.
        wchar_t* comma = wcschr(value, L',');
        if (!comma || !comma[1]) {
            wchar_t message[64];
            swprintf(message, 64, L"%ls%d is invalidate", prefix, n);
            ShowConfigError(message);
            return false;
        }
        *comma = 0;
        ListEntry& e = entries[*count];
        CopyText(e.name, value);
        CopyText(e.folder, comma + 1);
        ++*count;
    }
    return true;
}

// An out-of-range index is reported only when the list has entries. The index is kept as read, and
// Selected later falls back to entry 0.
void CheckIndex(int index, int count, const wchar_t* message) {
    if (count > 0 && (index < 0 || index >= count)) ShowConfigError(message);
}

const ListEntry* Selected(const ListEntry* entries, int count, int index) {
    if (count <= 0) return nullptr;
    if (index < 0 || index >= count) index = 0;
    return &entries[index];
}

// The key macro files are enciphered with: four hexadecimal numbers in MacroKey; without a whole key the
// macro code keeps the built-in one that every installation shares, so that macro files stay exchangeable.
void ReadMacroKey(const wchar_t* file) {
    int32_t words[4];
    // Any count other than four leaves HasMacroKey false and MacroKey unchanged.
    gVar.HasMacroKey = ReadIntList(kOpt, L"MacroKey", file, 16, words, 4) == 4;
    if (gVar.HasMacroKey)
        for (int i = 0; i < 4; ++i) gVar.MacroKey[i] = static_cast<uint32_t>(words[i]);
}

// The per-user folder is one folder under the local application-data folder: a value that names anything
// else (a path, "..", a drive, a device) would put the profiles elsewhere, so it is refused for this name.
constexpr wchar_t kDefaultAppDir[] = L"Tessel";

// An empty appdir only raises an error and stays empty. A non-empty name that MakeSafeFileName
// would not leave unchanged is logged, reported and replaced with kDefaultAppDir.
void CheckAppDir() {
    if (!gVar.appdir[0]) {
        ShowConfigError(L"APPDATA=NULL");
        return;
    }
    if (MakeSafeFileName(gVar.appdir, nullptr) == FileNameCheck::Unchanged) return;
    wchar_t message[128];
    swprintf(message, 128, L"appdir=%ls is not a folder name, %ls is used", gVar.appdir, kDefaultAppDir);
    WriteLog(L"%ls", message);
    ShowConfigError(message);
    CopyText(gVar.appdir, kDefaultAppDir);
}

}  // namespace

int ReadOptions() {
    std::wstring path = ConfigFilePath();
    const wchar_t* file = path.c_str();
    // Clearing first means every option not read below starts from ClearGlobalVars' state, so a
    // second call starts over.
    ClearGlobalVars();
    // Kept alive for the whole function while the reads below go to the same file.
    IniReadCache optionSection(kOpt, file);

    gVar.Debug = ReadIniInt(kOpt, L"Debug", 0, file);
    ReadIniText(kOpt, L"Title", gVar.Title, 100, file);
    ReadIniText(kOpt, L"Ver", gVar.Ver, 10, file);
    // Debug, Title and Ver are read before InitLog so the log starts at the debug level set in the
    // file.
    DebugLevel = gVar.Debug;
    InitLog();

    ReadIntKeys(kIntKeys, file);
    ReadIniText(kOpt, L"FontName", gVar.FontName, 30, file);
    ReadIniText(kOpt, L"appdir", gVar.appdir, 30, file);
    CheckAppDir();
    ReadIntKeys(kIntKeys2, file);
    gVar.ClrPopWndBkg = ReadColour(L"ClrPopWndBkg", file, RGB(6, 6, 7), kOpt);
    gVar.ClrPopWndFrame = ReadColour(L"ClrPopWndFrame", file, RGB(35, 35, 35), kOpt);
    ReadIntKeys(kIntKeys3, file);
    for (const PointKey& k : kPointKeys) ReadPoint(k.key, file, &(gVar.*k.member), k.x, k.y, kOpt);
    for (const RectKey& k : kRectKeys) ReadRect(k.key, file, &(gVar.*k.member), kOpt);
    ReadIntKeys(kFamilyKeys, file);
    for (const ColourKey& k : kColourKeys) gVar.*k.member = ReadColour(k.key, file, k.defaultValue, kOpt);
    ReadIntKeys(kMacroKeys, file);

    // The macro list rectangle gets a preset before ReadRect, and the key list default below is
    // derived from the result.
    gVar.rcMacroList = RECT{40, 46, 230, 356};
    ReadRect(L"rcMacroList", file, &gVar.rcMacroList, kOpt);
    const RECT& macros = gVar.rcMacroList;
    // The key list default sits 20 to the right of the macro list, 190 wide, with the same top and
    // bottom. With the default macro list this gives 250,46 to 440,356.
    gVar.rcKeyList = RECT{macros.right + 20, macros.top, macros.right + 210, macros.bottom};
    ReadRect(L"rcKeyList", file, &gVar.rcKeyList, kOpt);
    // Macro_Opt_X defaults to 50 right of the key list, which is 490 when both rectangles keep
    // their defaults.
    gVar.Macro_Opt_X = ReadIniInt(kOpt, L"Macro_Opt_X", gVar.rcKeyList.right + 50, file);
    gVar.AutoSaveMacro = ReadIniInt(kOpt, L"AutoSaveMacro", 1, file);
    gVar.MacProtocol = ReadIniInt(kOpt, L"MacProtocol", 0, file);
    // Only protocols 1 and 2 are known. Any other value, including the default 0, is reported but
    // kept.
    if (gVar.MacProtocol != 1 && gVar.MacProtocol != 2) ShowConfigError(L"Macro Protocol is unknown");

    ReadMacroKey(file);

    // Device sections come last because which ones are read depends on the family codes read
    // above.
    ReadDeviceSections();
    return 1;
}

// PlaySound, SkinsIndex and LangIndex come from the language file, while HideDrvOpt and both lists
// come from the configuration file.
void ReadLanguageAndSkins() {
    std::wstring config = ConfigFilePath();
    std::wstring lang = LangFilePath();
    IniReadCache optionSection(kOpt, config.c_str());
    gVar.PlaySound = ReadIniInt(kOpt, L"PlaySound", 0, lang.c_str());
    gVar.HideDrvOpt = ReadIniInt(kOpt, L"HideDrvOpt", 1, config.c_str());
    // With bit 0 of HideDrvOpt set, as it is by the default 1, neither the lists nor their indexes
    // are read here.
    if (gVar.HideDrvOpt & 1) return;

    // A bad skin entry also skips SkinsIndex and the whole language list.
    if (!ReadList(L"Skins", gVar.Skins, &gVar.nSkinCount, config.c_str())) return;
    gVar.nSkinIndex = ReadIniInt(kOpt, L"SkinsIndex", 0, lang.c_str());
    CheckIndex(gVar.nSkinIndex, gVar.nSkinCount, L"SkinsIndex is invalidate");

    if (!ReadList(L"Lang", gVar.Langs, &gVar.nLangCount, config.c_str())) return;
    gVar.nLangIndex = ReadIniInt(kOpt, L"LangIndex", 0, lang.c_str());
    CheckIndex(gVar.nLangIndex, gVar.nLangCount, L"LangIndex is invalidate");
}

// There are four cases, by which family codes are non-zero: mouse only, mouse and keyboard,
// keyboard only, or neither. Mouse and keyboard together get their own limits rather than either
// one's. The six values follow MacroLimits' field order.
void SetMacroLimits() {
    MacroLimits& l = gVar.limits;
    if (gVar.MsFw && !gVar.KbFw)
        l = MacroLimits{1, 4095, 168, 506, 20, 255};
    else if (gVar.MsFw && gVar.KbFw)
        l = MacroLimits{1, 25627, 32, 128, 64, 255};
    else if (gVar.KbFw)
        l = MacroLimits{1, 65280, 60, 128, 64, 65535};
    else
        l = MacroLimits{1, 0, 0, 128, 0, 65535};
}

const ListEntry* SelectedSkin() { return Selected(gVar.Skins, gVar.nSkinCount, gVar.nSkinIndex); }
const ListEntry* SelectedLanguage() { return Selected(gVar.Langs, gVar.nLangCount, gVar.nLangIndex); }

void SkinFolder(wchar_t* buffer) {
    const ListEntry* skin = SelectedSkin();
    if (skin)
        _snwprintf(buffer, 259, L"%ls%ls\\", ProgramDir, skin->folder);
    else
        _snwprintf(buffer, 259, L"%lsskins\\", ProgramDir);
    // _snwprintf writes at most 259 characters and leaves no terminator when it truncates, so the
    // last slot of the 260 is set to zero.
    buffer[259] = 0;
}
