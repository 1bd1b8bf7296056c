#pragma once
// CProList: the single profile list of the program. It owns every ProfileRecord (heap copies of exactly
// 56256 bytes), knows which one is current, and holds the three device models of the main window that
// fill new records with their defaults.

#include <cstdint>

#include "app/MyList.h"
#include "profile/ProfileFiller.h"

inline constexpr int kMaxProfiles = 12; // slots of pro.dct; adding a thirteenth is refused
inline constexpr int kMaxProfileMenuEntries = 50;
inline constexpr int kMaxProfileNameLength = kProfileNameChars - 1; // 19

class CProList {
public:
    CProList();
    CProList(const CProList&) = delete;
    CProList& operator=(const CProList&) = delete;
    virtual ~CProList();

    ProfileRecord* m_pCurrent = nullptr; // a record of m_List, or none
    CMyList m_List;                      // owns its records
    // Set by the main window once it has made the device models; each may be absent.
    CProfileFiller* m_pMouse = nullptr;
    CProfileFiller* m_pKeyboard = nullptr;
    CProfileFiller* m_pPad = nullptr;
};

extern CProList g_ProList;

inline ProfileRecord* ProfileOf(const MyListNode* node) {
    return static_cast<ProfileRecord*>(node->pData);
}

// Copies `rec` into a new block at the end of the list; the copy, or null when memory runs out.
ProfileRecord* AddProfileCopy(const ProfileRecord& rec);
// The record of the head node, or null.
ProfileRecord* FirstProfile();
// The first record with this id, or null.
ProfileRecord* FindProfile(uint32_t id);
// The first record whose name equals `name` (as a record keeps it: at most 19 characters) without regard
// to letter case, or null.
ProfileRecord* FindProfileByName(const wchar_t* name);
// A profile id (MakeRecordId) that no record of the list carries.
uint32_t NewUniqueProfileId();
// Removes and frees every record; there is no current record afterwards.
void RemoveAllProfiles();

// Builds a new record in `rec`: zero, magic, a fresh id, the defaults of each device model of g_ProList
// (mouse, keyboard, pad), then the name cut to 19 characters. The id differs from every id in the list.
// Nothing happens when either argument is missing.
void NewProfileRecord(const wchar_t* name, ProfileRecord* rec);
