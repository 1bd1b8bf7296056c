/*
 * Gives every mouse tab page its window and its card. CreatePage makes the window as a child of
 * the host; OnInitDialog then sizes it to the tab's width and the page's height, cuts the card and
 * only then calls CreateControls, so every control composes over a card that already exists.
 * LoadSkin cuts the card again from a new background.
 */
#include "ui/pages/mouse/MouseTabPage.h"

#include "config/GlobalVars.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/host/MainWindowLayout.h"

namespace {
// The card always comes from the same place, so a page looks the same wherever it is moved.
constexpr int kCardTopBelowTab = 30; // the first page opens 30 pixels below the first tab's top
} // namespace

bool CMouseTabPage::CreatePage() {
    m_dragVariant = DragVariant::KeyboardPage;
    return Create(m_host.Window());
}

BOOL CMouseTabPage::OnInitDialog() {
    const MainWindowLayout& layout = m_host.Layout();
    SetWindowPos(m_hWnd, nullptr, 0, 0, layout.tabSize.cx, m_nHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // Must come before CreateControls, which composes the controls over Card().
    CutCard(m_host.Background());
    CreateControls();
    return TRUE;
}

SkinImagePtr CutMouseTabCard(IPageHost& host, const SkinImage* mainBackground, int height) {
    const MainWindowLayout& layout = host.Layout();
    // Tab width by `height` rows, starting 30 pixels below the tab origin.
    const RECT place{layout.tabOrigin.x, layout.tabOrigin.y + kCardTopBelowTab, layout.tabOrigin.x + layout.tabSize.cx,
                     layout.tabOrigin.y + kCardTopBelowTab + height};
    return MakeTintedPiece(mainBackground, &gVar.ClrPopWndBkg, static_cast<uint8_t>(gVar.PopWndTrans), place);
}

void CMouseTabPage::CutCard(const SkinImage* mainBackground) {
    // A failed cut keeps the previous card rather than clearing it.
    if (SkinImagePtr card = CutMouseTabCard(m_host, mainBackground, m_nHeight)) m_imgBackground = std::move(card);
}

void CMouseTabPage::LoadSkin(const SkinImage* mainBackground) {
    CutCard(mainBackground);
    Invalidate();
}
