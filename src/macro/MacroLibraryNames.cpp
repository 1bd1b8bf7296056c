// Names of library items and ids of library records.
#include <cwchar>

#include "app/FixedText.h"
#include "app/Log.h"
#include "app/SafeFileName.h"
#include "app/TimeId.h"
#include "macro/MacroLibrary.h"
#include "macro/MacroLibraryLoad.h"
#include "macro/MacroList.h"

namespace {
bool HoldsRefusedCharacter(const std::wstring& name) {
    return name.find_first_of(L"/\\?+=-*&%!#") != std::wstring::npos;
}
} // namespace

bool IsValidLibraryName(const std::wstring& name) {
    // Beyond the library's own rule the name becomes a file or folder name as it stands.
    return !name.empty() && !HoldsRefusedCharacter(name) && MakeSafeFileName(name, nullptr) == FileNameCheck::Unchanged;
}

std::wstring CutAtLastDot(const std::wstring& name) {
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

bool TakeLibraryName(const std::wstring& entered, std::wstring* name) {
    if (HoldsRefusedCharacter(entered)) return false;
    std::wstring cut = CutAtLastDot(entered);
    if (!IsValidLibraryName(cut)) return false;
    if (name) *name = cut;
    return true;
}

bool HasSiblingNamed(IMacroTree& tree, HTREEITEM parent, const std::wstring& name, HTREEITEM except) {
    for (HTREEITEM child : tree.Children(parent)) {
        if (child == except) continue;
        std::wstring text;
        if (tree.ItemText(child, &text) && SameNameIgnoringCase(text.c_str(), name.c_str())) return true;
    }
    return false;
}

uint32_t NewUniqueMacroId() {
    // A macro the start-up load has not handed over yet must be known before an id is judged free.
    SettleMacroLibraryLoad();
    // Ids come from the time of day, so a new one can meet an older record's id; key assignments find
    // macros by id, so a taken id is made again.
    uint32_t id = MakeRecordId();
    MacroSummary taken;
    while (FindMacroSummary(id, &taken) || FindBulletSummary(id, &taken))
        id = MakeRecordId();
    return id;
}

uint32_t NextUniqueMacroId(uint32_t previous) {
    uint32_t id = previous;
    MacroSummary taken;
    do {
        ++id;
    } while (id == 0 || FindMacroSummary(id, &taken) || FindBulletSummary(id, &taken));
    return id;
}
