#include "ui/pages/PageSet.h"

#include "config/GlobalVars.h"
#include "ui/pages/PageRegistry.h"

namespace {

// The order the pages are made in: the mouse picture, the key page, the tab pages DPI, system, report
// rate, lift-off, custom and lighting; the keyboard colour and lighting pages; the pad picture and
// lighting page.
constexpr PageSlot kMouseOrder[] = {kSlotMousePicture,    kSlotMouseKeys,   kSlotMouseDpi,    kSlotMouseSystem,
                                    kSlotMouseReportRate, kSlotMouseLiftOff, kSlotMouseCustom, kSlotMouseLighting};
constexpr PageSlot kKeyboardOrder[] = {kSlotKeyboardColour, kSlotKeyboardLighting};
constexpr PageSlot kPadOrder[] = {kSlotPadPicture, kSlotPadLighting};

void ShowPage(CMainPage* page, bool show) {
    if (page && page->IsWindow()) page->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

} // namespace

void CPageSet::Create(IPageHost& host, bool mouse, bool keyboard, bool pad) {
    m_host = &host;
    m_bPending = {false, mouse, keyboard, pad};
}

CMainPage* CPageSet::Page(PageSlot slot) const {
    if (slot < 0 || slot >= kPageSlotCount) return nullptr;
    MakeDevice(DeviceOfSlot(slot));
    return m_pages[slot].get();
}

void CPageSet::MakeDevice(DeviceKind kind) const {
    if (!m_host || kind < kMouseDevice || kind > kPadDevice || !m_bPending[kind]) return;
    // Cleared first: a page that asks for a later page of its device while it is made finds none, as when
    // every page was made at start.
    m_bPending[kind] = false;
    switch (kind) {
    case kMouseDevice:
        for (PageSlot slot : kMouseOrder)
            if (slot != kSlotMouseLiftOff || gVar.ms.ShowLOD) CreateSlot(slot);
        break;
    case kKeyboardDevice:
        for (PageSlot slot : kKeyboardOrder)
            CreateSlot(slot);
        break;
    default:
        for (PageSlot slot : kPadOrder)
            CreateSlot(slot);
        break;
    }
    // Pages made once the profiles are in show the current profile, as the others did when it came.
    if (m_host->CurrentProfile()) ForEachOf(kind, [](CMainPage& page) { page.LoadFromProfile(); });
}

void CPageSet::CreateSlot(PageSlot slot) const {
    PageFactory create = FactoryOfSlot(slot);
    std::unique_ptr<CMainPage> page = create ? create(*m_host) : nullptr;
    if (!page || !page->IsWindow()) return; // a page that cannot be made leaves its slot empty
    page->ShowWindow(SW_HIDE);
    m_pages[slot] = std::move(page);
}

void CPageSet::Destroy() {
    // Reverse order: a lighting page lets go of the picture it previews on before the picture goes.
    m_bPending = {};
    for (int slot = kPageSlotCount - 1; slot >= 0; --slot)
        m_pages[slot].reset();
}

CMainPage* CPageSet::PictureOf(DeviceKind kind) const {
    switch (kind) {
    case kMouseDevice:
        return Page(kSlotMousePicture);
    case kKeyboardDevice:
        return Page(kSlotKeyboardColour);
    case kPadDevice:
        return Page(kSlotPadPicture);
    default:
        return nullptr;
    }
}

void CPageSet::ForEach(const std::function<void(CMainPage&)>& visit) const {
    for (const auto& page : m_pages)
        if (page) visit(*page);
}

void CPageSet::ForEachOf(DeviceKind kind, const std::function<void(CMainPage&)>& visit) const {
    for (int slot = 0; slot < kPageSlotCount; ++slot)
        if (m_pages[slot] && DeviceOfSlot(static_cast<PageSlot>(slot)) == kind) visit(*m_pages[slot]);
}

void CPageSet::ShowDevice(DeviceKind kind) {
    MakeDevice(kind);
    for (int slot = 0; slot < kPageSlotCount; ++slot) {
        const PageSlot s = static_cast<PageSlot>(slot);
        ShowPage(m_pages[slot].get(), DeviceOfSlot(s) == kind && TabOfSlot(s) < 0);
    }
}

void CPageSet::HideTabPages() {
    for (int tab = 0; tab <= TabOfSlot(kSlotMouseCustom); ++tab)
        ShowPage(TabPage(tab), false);
}
