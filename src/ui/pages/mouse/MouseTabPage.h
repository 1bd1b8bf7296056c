#pragma once
// CMouseTabPage: the base of the pages under the mouse tabs (DPI, lighting, system, report rate, lift-off,
// custom). A child page of the main window as wide as a tab, drawn on a card: the right column of the
// background under the pop-up colour, cut at the first tab's place so the card (and every control composed
// over it) looks the same wherever the page is moved to under its open tab.

#include <string>

#include "ui/host/MainPage.h"

// The card of a mouse tab page `height` pixels high, cut from the main window's picture; null when it cannot
// be cut. Every page under the mouse tabs (also the lighting pages) sits on such a card.
SkinImagePtr CutMouseTabCard(IPageHost& host, const SkinImage* mainBackground, int height);

class CMouseTabPage : public CMainPage {
public:
    // `height` is the page's height; the width is the tab's.
    CMouseTabPage(IPageHost& host, int height) : CMainPage(host), m_nHeight(height) {}

    // Creates the page hidden and cuts its card; false when the window cannot be made.
    bool CreatePage();
    void LoadSkin(const SkinImage* mainBackground) override;

protected:
    BOOL OnInitDialog() override;
    // Makes the page's own controls on the card (after the window and card exist).
    virtual void CreateControls() {}
    // The card the page's controls are composed over.
    const SkinImage* Card() const { return m_imgBackground.get(); }

private:
    void CutCard(const SkinImage* mainBackground);

    int m_nHeight;
};
