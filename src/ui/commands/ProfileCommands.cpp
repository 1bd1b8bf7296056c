/*
 * Runs the main window's profile commands over the shared list g_ProList and its current record.
 * The window binds ProfileWindowHooks once, and each command reads only those hooks for its owner
 * window, display refreshes and device access, skipping any hook left empty. Selecting a profile
 * shows its name before making it current and refreshing the pages. Adding and deleting end with
 * SaveProfileStore. Menus are filled into caller-owned MenuEntry arrays, and choices come back
 * through OnProfileMenuChoice.
 */
#include "ui/commands/ProfileCommands.h"

#include <memory>
#include <string>

#include "app/FixedText.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "app/TrimmedText.h"
#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "device/hid/HidDev.h"
#include "ui/commands/ExchangeCommands.h"
#include "profile/ProList.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileLoad.h"
#include "profile/ProgramLinks.h"
#include "text/UiText.h"
#include "menuex/MenuExApi.h"
#include "ui/controls/MessageBoxes.h"

namespace {

// The hooks shared by every command; empty until SetProfileWindowHooks is called.
ProfileWindowHooks g_hooks;

HWND Owner() {
    return g_hooks.owner;
}

// The text entry box; false on cancel or an empty entry. The name is taken without outer blanks, as it
// will be stored (19 characters); one of blanks only is refused with "Invalid name.", as macro names are.
bool AskName(const std::wstring& prompt, std::wstring* name) {
    wchar_t buffer[260] = {};
    if (!AskText(prompt.c_str(), buffer, Owner()) || !buffer[0]) return false;
    *name = Trimmed(Trimmed(buffer).substr(0, kProfileNameChars - 1));
    if (!name->empty()) return true;
    ShowMessage(L"Invalid name.", Owner());
    return false;
}

void ShowName(const ProfileRecord& rec) {
    if (g_hooks.showProfileName) g_hooks.showProfileName(rec);
}

void AddMenuEntry(MenuEntry* entries, int capacity, int* count, uint32_t id, const std::wstring& text) {
    // Entries past `capacity` are dropped silently, and the count stops there.
    if (*count >= capacity) return;
    MenuEntry& entry = entries[(*count)++];
    // Each entry is cleared first, so no field from an earlier fill is left behind.
    entry = MenuEntry{};
    entry.parent = kMenuTopLevel;
    entry.id = id;
    CopyText(entry.text, text.c_str());
}

// Entries 5 and 6 exist only for a mouse with gun hardware, and only with a text.
bool KeyConfigActionOffered(const std::wstring& text) {
    return ConfiguredMouseTraits().gunHardware && !text.empty();
}

} // namespace

void SetProfileWindowHooks(ProfileWindowHooks hooks) {
    g_hooks = std::move(hooks);
}
const ProfileWindowHooks& ProfileHooks() {
    return g_hooks;
}

ProfileRecord* LoadProfilesAndTell() {
    ProfileRecord* current = LoadProfiles();
    const std::wstring damaged = TakeDamagedProfileNotice();
    // The notice is taken once, so a later call shows nothing unless another damaged file was
    // read.
    if (!damaged.empty()) ShowMessage(damaged, Owner());
    return current;
}

void SelectProfile(uint32_t id) {
    ProfileRecord* rec = FindProfile(id);
    // An unknown id leaves the current profile and the display unchanged.
    if (!rec) return;
    ShowName(*rec);
    // The name hook receives the record before it becomes current; refreshPages runs after, so it
    // reads the new current record.
    g_ProList.m_pCurrent = rec;
    WriteLog(L"Init UI Layout for 0x%x", id);
    if (g_hooks.refreshPages) g_hooks.refreshPages();
}

int FillProfileMenu(MenuEntry* entries, int capacity) {
    int count = 0;
    // The list is cut at the smaller of the menu limit and `capacity`.
    for (MyListNode* node = g_ProList.m_List.m_pHead; node && count < kMaxProfileMenuEntries; node = node->pNext)
        AddMenuEntry(entries, capacity, &count, ProfileOf(node)->id, ProfileOf(node)->name);
    return count;
}

int FillProfileActionMenu(MenuEntry* entries, int capacity) {
    int count = 0;
    AddMenuEntry(entries, capacity, &count, kActionExportProfile, UiText.tc_msg(4));
    AddMenuEntry(entries, capacity, &count, kActionImportProfile, UiText.tc_msg(5));
    if (KeyConfigActionOffered(UiText.tc_ms(19)))
        AddMenuEntry(entries, capacity, &count, kActionExportKeyConfig, UiText.tc_ms(19));
    if (KeyConfigActionOffered(UiText.tc_ms(20)))
        AddMenuEntry(entries, capacity, &count, kActionImportKeyConfig, UiText.tc_ms(20));
    AddMenuEntry(entries, capacity, &count, kActionRenameProfile, UiText.tc_macro_msg(20));
    if (g_hooks.editProgramLinks) AddMenuEntry(entries, capacity, &count, kActionLinkPrograms, UiText.tc_follow(1));
    return count;
}

void OnProfileMenuChoice(uint32_t commandId, int menuKind) {
    if (menuKind == kProfileMenuKind) {
        // Choosing the profile already shown does nothing; with no current profile any choice
        // selects.
        if (!g_ProList.m_pCurrent || g_ProList.m_pCurrent->id != commandId) SelectProfile(commandId);
        return;
    }
    if (menuKind != kProfileActionMenuKind) return;
    switch (commandId) {
    case kActionExportProfile:
        ExportProfile();
        break;
    case kActionImportProfile:
        ImportProfile();
        break;
    case kActionExportKeyConfig:
        ExportKeyConfig();
        break;
    case kActionImportKeyConfig:
        ImportKeyConfig();
        break;
    case kActionRenameProfile:
        RenameProfile();
        break;
    case kActionLinkPrograms:
        if (g_hooks.editProgramLinks && g_ProList.m_pCurrent) g_hooks.editProgramLinks(g_ProList.m_pCurrent->id);
        break;
    default:
        break;
    }
}

void AddProfile() {
    if (g_ProList.m_List.m_nCount >= kMaxProfiles) {
        ShowMessage(L"The number of profile has reached it's maximum", Owner());
        return;
    }
    std::wstring name;
    if (!AskName(UiText.tc_msg(3), &name)) return;
    // Names must be unique across profiles.
    if (FindProfileByName(name.c_str())) {
        ShowMessage(UiText.tc_msg(20), Owner());
        return;
    }
    auto rec = std::make_unique<ProfileRecord>();
    NewProfileRecord(name.c_str(), rec.get());
    if (!AddProfileCopy(*rec)) return;
    // The new profile is found again by id, so the selection uses the list's copy.
    SelectProfile(rec->id);
    SaveProfileStore();
}

std::wstring DeleteProfileQuestion(const wchar_t* name) {
    std::wstring question = UiText.tc_del_profile;
    const size_t at = question.find(L"%s");
    // For example, "Delete %s?" with name "Work" gives "Delete Work?"; only the first "%s" is
    // replaced.
    if (at == std::wstring::npos) return UiText.tc_msg(6); // a language without the text asks as before
    return question.replace(at, 2, name);
}

void DeleteProfile() {
    // The last profile cannot be deleted.
    if (g_ProList.m_List.m_nCount <= 1) {
        ShowMessage(UiText.tc_msg(8), Owner());
        return;
    }
    ProfileRecord* current = g_ProList.m_pCurrent;
    if (!current) return;
    // The links of the profile go with it; the one question, naming the profile, asks for both.
    const bool linked = !g_ProgramLinks.ProgramsOf(current->id).empty();
    std::wstring question = DeleteProfileQuestion(current->name);
    if (linked) question += L" " + UiText.tc_follow(9);
    if (!AskYesNo(question.c_str(), Owner())) return;
    const uint32_t id = current->id;
    // The links file is written only when DropProfile reports a change.
    if (linked && g_ProgramLinks.DropProfile(id)) SaveProgramLinksFile(g_ProgramLinks);
    for (MyListNode* node = g_ProList.m_List.m_pHead; node; node = node->pNext) {
        if (ProfileOf(node)->id != id) continue;
        // The current pointer is cleared before Remove, because it points into the node being
        // removed.
        if (g_ProList.m_pCurrent == ProfileOf(node)) g_ProList.m_pCurrent = nullptr;
        g_ProList.m_List.Remove(node);
        break;
    }
    // The first remaining profile becomes current.
    if (ProfileRecord* first = FirstProfile()) SelectProfile(first->id);
    SaveProfileStore();
}

void RenameProfile() {
    ProfileRecord* current = g_ProList.m_pCurrent;
    if (!current) return;
    std::wstring name;
    if (!AskName(UiText.tc_msg(3), &name)) return;
    // The name field takes the trimmed, cut text from AskName.
    CopyText(current->name, name.c_str());
    ShowName(*current);
}

void RestoreProfile() {
    if (!AskYesNo(UiText.tc_msg(7).c_str(), Owner())) return;
    CHidDev* model = g_hooks.shownDeviceModel ? g_hooks.shownDeviceModel() : nullptr;
    ProfileRecord* current = g_ProList.m_pCurrent;
    // Restore needs both a shown device model and a current profile; without either, it stops
    // after the question.
    if (!model || !current) return;
    CopyText(current->soundFile, DefaultProfileSoundPath().c_str());
    model->FillDefaults(current);
    model->m_bReset = 1;
    if (g_hooks.refreshDevicePages) g_hooks.refreshDevicePages(model);
    bool present = g_hooks.devicePresent && g_hooks.devicePresent(model);
    // With the device absent and ApplyNow off, the defaults stay in memory only, with no apply and
    // no save.
    if (!present && !gVar.ApplyNow) return;
    if (g_hooks.applyWithProgress) g_hooks.applyWithProgress(model, UiText.tc_msg(12));
    SaveProfileStore();
}
