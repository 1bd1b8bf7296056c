/*
 * Decides which profile to switch to from timed changes of the front window. OnFront records a
 * change, and Decide, called once the change is due, answers at most once for it.
 */
#include "profile/FollowDecider.h"

void CFollowDecider::OnFront(uint64_t nowMs, uint32_t linkedProfile, bool ownWindow) {
    m_pending = true;
    m_since = nowMs;
    m_front = ownWindow ? 0 : linkedProfile;
    m_own = ownWindow;
}

uint32_t CFollowDecider::Decide(uint64_t nowMs, uint32_t currentProfile) {
    if (!m_pending || nowMs < DueAt()) return 0;
    m_pending = false;
    if (m_own) return 0;
    uint32_t target = 0;
    if (m_front) {
        // The earlier profile is kept only at the first switch. With current 5, then linked 7,
        // then linked 9, a window without a link brings back 5.
        if (!m_before) m_before = currentProfile;
        target = m_front;
    } else {
        target = m_before;
        m_before = 0;
    }
    if (!target || (target == currentProfile && target == m_lastSwitched)) return 0;
    m_lastSwitched = target;
    return target;
}

void CFollowDecider::Forget(uint32_t profileId) {
    if (m_before == profileId) m_before = 0;
    if (m_lastSwitched == profileId) m_lastSwitched = 0;
    if (m_front == profileId) m_front = 0;
}
