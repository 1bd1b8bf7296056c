#include "profile/ProList.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "app/FixedText.h"
#include "app/SafeFileName.h"
#include "app/TimeId.h"

namespace {
// The list frees the records itself; they hold nothing else that needs releasing.
void ReleaseNothing(void*) {}
} // namespace

CProList g_ProList;

CProList::CProList() {
    m_List.m_nMode = kListOwnsData;
    m_List.m_pfnCleanup = ReleaseNothing;
}

CProList::~CProList() {
    m_pCurrent = nullptr;
    m_List.RemoveAll();
}

ProfileRecord* AddProfileCopy(const ProfileRecord& rec) {
    auto* copy = static_cast<ProfileRecord*>(malloc(kProfileRecordSize));
    if (!copy) return nullptr;
    memcpy(copy, &rec, kProfileRecordSize);
    if (!g_ProList.m_List.AddTail(copy)) {
        free(copy);
        return nullptr;
    }
    return copy;
}

ProfileRecord* FirstProfile() {
    MyListNode* head = g_ProList.m_List.m_pHead;
    return head ? ProfileOf(head) : nullptr;
}

ProfileRecord* FindProfile(uint32_t id) {
    for (MyListNode* node = g_ProList.m_List.m_pHead; node; node = node->pNext)
        if (ProfileOf(node)->id == id) return ProfileOf(node);
    return nullptr;
}

ProfileRecord* FindProfileByName(const wchar_t* name) {
    if (!name) return nullptr;
    // Compare the name as a record would keep it, so that a long name cannot slip past its cut twin.
    wchar_t stored[kProfileNameChars];
    CopyText(stored, name);
    for (MyListNode* node = g_ProList.m_List.m_pHead; node; node = node->pNext) {
        ProfileRecord* rec = ProfileOf(node);
        wchar_t existing[kProfileNameChars];
        CopyText(existing, rec->name); // a record read from a file may lack its terminator
        if (SameNameIgnoringCase(existing, stored)) return rec;
    }
    return nullptr;
}

void RemoveAllProfiles() {
    g_ProList.m_pCurrent = nullptr;
    g_ProList.m_List.RemoveAll();
}

void NewProfileRecord(const wchar_t* name, ProfileRecord* rec) {
    if (!name || !rec) return;
    BuildProfileRecord(rec, name, g_ProList.m_pMouse, g_ProList.m_pKeyboard, g_ProList.m_pPad);
    if (FindProfile(rec->id)) rec->id = NewUniqueProfileId();
}

uint32_t NewUniqueProfileId() {
    // Ids come from the time of day, so a new record can meet an older one's id; the menus, selecting and
    // deleting find records by id, so a taken id is made again.
    uint32_t id = MakeRecordId();
    while (FindProfile(id))
        id = MakeRecordId();
    return id;
}
