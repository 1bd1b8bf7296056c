#pragma once
// The profile commands of the main window: the start-up load, selecting a profile, the profile and
// action menus, and adding, deleting, renaming and restoring profiles. The records live in g_ProList
// (ProList.h); the files are ProfileFile.h's.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "records/ProfileRecord.h"
#include "profile/ProfileLoad.h"

class CHidDev;
struct MenuEntry;

// What the profile commands need from the main window; it binds them once its controls exist. A hook left
// empty does nothing (device presence then reads as absent).
struct ProfileWindowHooks {
    // The window that owns the file dialogs.
    HWND owner = nullptr;
    // The profile-name button shows the record's name and remembers its id.
    std::function<void(const ProfileRecord& rec)> showProfileName;
    // Every page shows the current record again.
    std::function<void()> refreshPages;
    // Restore: the device model of the page that is shown, or null.
    std::function<CHidDev*()> shownDeviceModel;
    // Restore: the main window and the pages of that device show the record again.
    std::function<void(CHidDev* model)> refreshDevicePages;
    // Restore: whether the model's driver reports its device as present.
    std::function<bool(CHidDev* model)> devicePresent;
    // Restore: start the model's full apply and run the progress window with `text` until it ends.
    std::function<void(CHidDev* model, const std::wstring& text)> applyWithProgress;
    // Key-configuration import: whether the mouse page is the one shown.
    std::function<bool()> mousePageShown;
    // A profile switch that applies: every present device gets the current profile, without a window.
    std::function<void()> applyCurrentProfile;
    // A profile switch that applies: the notice shows the profile's name.
    std::function<void(const ProfileRecord& rec)> showProfileNotice;
    // Action menu: the dialog of the programs linked to the profile.
    std::function<void(uint32_t profileId)> editProgramLinks;
};
void SetProfileWindowHooks(ProfileWindowHooks hooks);
const ProfileWindowHooks& ProfileHooks();

// Makes the first record with `id` current and shows it (name button, every page); no file is written and
// nothing is applied. An unknown id does nothing.
void SelectProfile(uint32_t id);
// LoadProfiles, then the message that tells the user once that a damaged pro.dct was read and kept aside.
ProfileRecord* LoadProfilesAndTell();

// Menu kinds the menu library reports with kMsgMenuChoice.
inline constexpr int kProfileMenuKind = 1;
inline constexpr int kProfileActionMenuKind = 2;
// Action menu command ids.
enum ProfileAction {
    kActionExportProfile = 3,
    kActionImportProfile = 4,
    kActionExportKeyConfig = 5,
    kActionImportKeyConfig = 6,
    kActionRenameProfile = 7,
    kActionLinkPrograms = 8,
};
inline constexpr int kProfileMenuWidth = 187;
inline constexpr int kProfileActionMenuWidth = 160;

// The profile menu: one entry per profile in list order, at most 50 and at most `capacity`; text = name,
// id = profile id. Returns the number of entries.
int FillProfileMenu(MenuEntry* entries, int capacity);
// The action menu (export/import profile, export/import key configuration when the mouse has them and
// their texts exist, rename, linked programs). Returns the number of entries.
int FillProfileActionMenu(MenuEntry* entries, int capacity);
// A choice from either menu (kMsgMenuChoice): a profile of the profile menu is selected unless it is the
// current one already; an action runs.
void OnProfileMenuChoice(uint32_t commandId, int menuKind);

// The buttons of the main window.
void AddProfile();
void DeleteProfile();
// The question before a profile is deleted, naming it.
std::wstring DeleteProfileQuestion(const wchar_t* name);
void RenameProfile();
void RestoreProfile();
