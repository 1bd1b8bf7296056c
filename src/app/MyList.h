#pragma once
// CMyList: a small doubly linked list of untyped data pointers (profile list, macro lists, combo
// buttons, tree lists). In mode kListOwnsData the list frees its data; in kListLeavesData it does not.

inline constexpr int kListOwnsData = 16;   // removing a node calls the clean-up callback, then frees the data
inline constexpr int kListLeavesData = 17; // the list leaves the data alone

struct MyListNode {
    void* pData;
    MyListNode* pNext;
    MyListNode* pPrev;
};

using MyListCleanup = void (*)(void* data);

class CMyList {
public:
    CMyList() = default;
    CMyList(const CMyList&) = delete;
    CMyList& operator=(const CMyList&) = delete;
    virtual ~CMyList();

    // Appends a node for `data`; 1, or 0 when no node can be had (the data then stays outside the list).
    int AddTail(void* data);
    // Unlinks `node`, frees its data as the mode says, frees the node.
    void Remove(MyListNode* node);
    // Remove for every node from the head on.
    void RemoveAll();

    // In kListOwnsData mode the data must come from malloc: the callback (if set) releases what the
    // data holds, then the list calls free() on the data itself.
    int m_nMode = kListLeavesData;
    int m_nCount = 0;
    MyListCleanup m_pfnCleanup = nullptr;
    MyListNode* m_pHead = nullptr;
    MyListNode* m_pTail = nullptr;
};
