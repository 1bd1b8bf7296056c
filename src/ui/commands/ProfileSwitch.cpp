/*
 * Switches to a profile by id or finds one by name. A switch goes through the profile menu's own
 * choice handler, then calls whichever apply and notice hooks are installed. A name lookup loads
 * the profile list first when it is empty.
 */
#include "ui/commands/ProfileSwitch.h"

#include "app/Log.h"
#include "profile/ProList.h"
#include "ui/commands/ProfileCommands.h"

bool SwitchAndApplyProfile(uint32_t id) {
    ProfileRecord* rec = FindProfile(id);
    if (!rec) return false;
    WriteLog(L"Profile switch to 0x%x (%s)", id, rec->name);
    OnProfileMenuChoice(id, kProfileMenuKind);
    const ProfileWindowHooks& hooks = ProfileHooks();
    if (hooks.applyCurrentProfile) hooks.applyCurrentProfile();
    if (hooks.showProfileNotice) hooks.showProfileNotice(*rec);
    return true;
}

ProfileRecord* ProfileNamed(const std::wstring& name) {
    if (g_ProList.m_List.m_nCount == 0) LoadProfilesAndTell();
    // An empty or overlong name returns null without searching.
    if (name.empty() || name.size() > size_t(kMaxProfileNameLength)) return nullptr;
    return FindProfileByName(name.c_str());
}
