/*
 * Decides whether an imported macro's name can be its file title. A name that is not already a
 * safe file name is cleaned into the record. A name that stops being clean once cut to fit the
 * record is refused, and the record gets back its original name. Each outcome other than an
 * unchanged name is logged and shown to the user.
 */
#include "ui/commands/ImportedMacroName.h"

#include <cwchar>

#include "app/FixedText.h"
#include "app/Log.h"
#include "app/SafeFileName.h"
#include "ui/controls/MessageBoxes.h"

bool TakeImportedMacroName(StMacro* macro, std::wstring* fileTitle, HWND owner) {
    // The name exactly as it arrived. It is put back into the record on refusal and quoted in both
    // messages.
    const std::wstring original = macro->name;
    std::wstring safe;
    FileNameCheck check = MakeSafeFileName(original, &safe);
    if (check == FileNameCheck::Cleaned) {
        CopyText(macro->name, safe.c_str());
        // Cutting to the record's 39 characters must not spoil the cleaned name.
        if (MakeSafeFileName(macro->name, nullptr) != FileNameCheck::Unchanged) check = FileNameCheck::Refused;
    }
    wchar_t text[200];
    if (check == FileNameCheck::Refused) {
        // The cleaned copy may already be in the record, so the imported name is restored before
        // the macro is left out.
        CopyText(macro->name, original.c_str());
        WriteLog(L"Imported macro name \"%s\" refused", original.c_str());
        swprintf(text, 200, L"The macro name \"%ls\" cannot be used as a file name; the macro is left out.",
                 original.c_str());
        ShowMessage(text, owner);
        return false;
    }
    if (check == FileNameCheck::Cleaned) {
        WriteLog(L"Imported macro name \"%s\" stored as \"%s\"", original.c_str(), macro->name);
        swprintf(text, 200, L"The macro name \"%ls\" cannot be used as a file name; it is stored as \"%ls\".",
                 original.c_str(), macro->name);
        ShowMessage(text, owner);
    }
    // fileTitle may be null. The title is the record's name, whether cleaned or unchanged.
    if (fileTitle) *fileTitle = macro->name;
    return true;
}
