// What is on each device: the window tells CUnappliedChanges of every edit, every request it makes and every
// end of an apply, and shows the result as a dot on the device list's entries and on the apply button, and
// as the entries' tooltips (the profile the device holds).
#include "ui/windows/TesselDlg.h"

#include "device/apply/ApplyThread.h"
#include "profile/ProList.h"
#include "text/TextFill.h"
#include "text/UiText.h"
#include "ui/controls/ImageHelpers.h"

void CTesselDlg::NoteRequest(DeviceKind kind, DWORD flags, bool wholeProfile) {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    m_unapplied.Requested(kind, flags, wholeProfile && current, current ? current->id : 0,
                          current ? current->name : L"");
}

void CTesselDlg::OnApplyEnded(WPARAM outcome, LPARAM ended) {
    const DeviceKind kind = ApplyEndedDevice(ended);
    CApplyThread* thread = m_devices.ApplyThreadOf(kind);
    // The end is posted after the thread let go of the request; what it holds or waits for now came later.
    const bool idle = thread && !thread->IsBusy() && thread->PendingFlags() == 0;
    m_unapplied.ApplyEnded(kind, outcome == kApplySucceeded, idle);
    ShowUnappliedMarks();
    EndMissedProgressWindow(ApplyEndedFlags(ended));
}

bool CTesselDlg::Unapplied(DeviceKind kind) const {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    return m_devices.Model(kind) && m_unapplied.Changed(kind, current ? current->id : 0);
}

std::wstring CTesselDlg::DeviceStateTip(DeviceKind kind) const {
    std::wstring tip;
    if (m_unapplied.HeldProfileId(kind)) {
        // The profile's name now (it may have been renamed since), or the one it had when it was written.
        const ProfileRecord* held = FindProfile(m_unapplied.HeldProfileId(kind));
        tip = FillText(UiText.tc_devstate(1), {held ? std::wstring(held->name) : m_unapplied.HeldProfileName(kind)});
    }
    if (Unapplied(kind)) tip += (tip.empty() ? L"" : L"\r\n") + UiText.tc_devstate(2);
    return tip;
}

void CTesselDlg::ShowUnappliedMarks() {
    // One bit per marked device; the apply button is marked with any of them. Only a change repaints, so an
    // edit that leaves the marks as they are costs nothing.
    int marks = 0;
    for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice})
        if (Unapplied(kind)) marks |= 1 << kind;
    if (marks == m_nShownMarks) return;
    m_nShownMarks = marks;
    if (m_btnApply.IsWindow()) m_btnApply.SetMarked(marks != 0, MarkColour());
    if (m_lstDevice.IsWindow()) m_lstDevice.Invalidate();
}
