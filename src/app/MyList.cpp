/*
 * Keeps head, tail and count in step on every link and unlink; RemoveAll repeats Remove at the
 * head, so each node's data is released as the mode says.
 */
#include "app/MyList.h"

#include <cstdlib>
#include <new>

CMyList::~CMyList() {
    RemoveAll();
}

int CMyList::AddTail(void* data) {
    auto* node = new (std::nothrow) MyListNode{data, nullptr, m_pTail};
    if (!node) return 0;
    if (m_pTail)
        m_pTail->pNext = node;
    else
        m_pHead = node;
    m_pTail = node;
    ++m_nCount;
    return 1;
}

void CMyList::Remove(MyListNode* node) {
    if (!node) return;
    if (node->pPrev)
        node->pPrev->pNext = node->pNext;
    else
        m_pHead = node->pNext;
    if (node->pNext)
        node->pNext->pPrev = node->pPrev;
    else
        m_pTail = node->pPrev;
    // A null data pointer skips the clean-up callback as well as free.
    if (m_nMode == kListOwnsData && node->pData) {
        if (m_pfnCleanup) m_pfnCleanup(node->pData);
        free(node->pData);
    }
    delete node;
    --m_nCount;
}

void CMyList::RemoveAll() {
    while (m_pHead)
        Remove(m_pHead);
}
