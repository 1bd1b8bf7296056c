/*
 * Keeps one process-wide record of the menu library: its module handle, the four entry points it
 * exports and the eight skin bitmap paths. LoadMenuLibrary fills the record once, and only when
 * every entry point resolves; it then builds the paths. OpenSkinnedMenu and CloseSkinnedMenu test
 * the stored function pointers, so they do nothing until a load has succeeded. The paths can be
 * rebuilt at any time and are handed to the library in index order on every open.
 */
#include "ui/controls/MenuLibrary.h"

#include "app/FixedText.h"
#include "config/GlobalVars.h"
#include "ui/controls/SkinPaths.h"

namespace {

// Every member stays null or empty until a load finds all four entry points, so a null module
// means the library is not in use.
struct MenuLibrary {
    HMODULE module = nullptr;
    FARPROC preTranslate = nullptr;
    CreateMenuExFn createMenu = nullptr;
    DestroyMenuExFn destroyMenu = nullptr;
    FARPROC setGdiInit = nullptr;
    std::wstring paths[8];
};

// A function-local static, built on the first call and shared by every function here.
MenuLibrary& Library() {
    static MenuLibrary library;
    return library;
}

}  // namespace

bool LoadMenuLibrary() {
    MenuLibrary& lib = Library();
    // A second call after a successful load returns true without loading the library again.
    if (lib.module) return true;
    HMODULE module = LoadLibraryW(L"MenuEx.dll");
    if (!module) return false;
    FARPROC preTranslate = GetProcAddress(module, "DllPreTranslateMessage");
    FARPROC createMenu = GetProcAddress(module, "CreateMenuEx");
    FARPROC destroyMenu = GetProcAddress(module, "DestroyMenuEx");
    FARPROC setGdiInit = GetProcAddress(module, "SetGdiInit");
    // All or nothing: when any entry point is missing, the module is released and the record stays
    // empty, so MenuLibraryInUse keeps returning false.
    if (!preTranslate || !createMenu || !destroyMenu || !setGdiInit) {
        FreeLibrary(module);
        return false;
    }
    lib.module = module;
    lib.preTranslate = preTranslate;
    lib.createMenu = reinterpret_cast<CreateMenuExFn>(createMenu);
    lib.destroyMenu = reinterpret_cast<DestroyMenuExFn>(destroyMenu);
    lib.setGdiInit = setGdiInit;
    // The paths are built only after the record is filled, so a failed load leaves them empty
    // unless BuildMenuImagePaths is called on its own.
    BuildMenuImagePaths();
    return true;  // stays loaded until the process ends
}

bool MenuLibraryInUse() { return Library().module != nullptr; }

void BuildMenuImagePaths() {
    // Slots 0 and 3 name the same file, as do slots 1 and 2, 4 and 7, and 5 and 6; the library
    // takes all eight by position.
    static const wchar_t* const names[8] = {L"menu_nr.bmp",    L"menu_ov.bmp",    L"menu_ov.bmp",
                                            L"menu_nr.bmp",    L"menusub_nr.bmp", L"menusub_ov.bmp",
                                            L"menusub_ov.bmp", L"menusub_nr.bmp"};
    std::wstring folder = GetSkinFolder();
    for (int i = 0; i < 8; ++i) Library().paths[i] = JoinSkinPath(folder, names[i]);
}

const std::wstring& MenuImagePath(int index) {
    static const std::wstring none;
    // An index outside 0 to 7 yields a reference to an empty static string, so callers always get
    // a valid reference.
    return index >= 0 && index < 8 ? Library().paths[index] : none;
}

void AddMenuEntry(MenuEntry* entries, int index, int parent, uint32_t id, const wchar_t* text) {
    // Only a null array and a negative index are rejected; the caller must keep `index` inside the
    // array.
    if (!entries || index < 0) return;
    MenuEntry& entry = entries[index];
    entry.parent = parent;
    entry.id = id;
    CopyText(entry.text, text);  // at most 39 characters and the terminating zero
}

void OpenSkinnedMenu(HWND owner, int number, int width, POINT position, uint32_t tag, MenuEntry* entries, int count) {
    MenuLibrary& lib = Library();
    if (!lib.createMenu) return;
    // The library takes the frame colour by address, so it is copied into a local.
    COLORREF frame = kMenuFrameColour;
    const std::wstring* p = lib.paths;
    lib.createMenu(owner, number, width, &position, gVar.Menu_txt_clr_nr, gVar.Menu_txt_clr_ov, gVar.Menu_txt_clr_dn,
                   p[0].c_str(), p[1].c_str(), p[2].c_str(), p[3].c_str(), p[4].c_str(), p[5].c_str(), p[6].c_str(),
                   p[7].c_str(), tag, &frame, entries, count);
}

void CloseSkinnedMenu() {
    // Does nothing when the library was never loaded, because destroyMenu is still null.
    if (Library().destroyMenu) Library().destroyMenu();
}
