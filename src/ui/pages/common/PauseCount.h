#pragma once
// How many holders keep a picture's lighting preview still: the main window around its modal windows,
// the colour buttons around their colour dialogs, a page around its own boxes (the mouse key page). The
// preview runs again only when every holder has let go; a resume without a pause changes nothing.

class CPauseCount {
public:
    void Set(bool pause) {
        if (pause)
            ++m_nHolders;
        else if (m_nHolders > 0)
            --m_nHolders;
    }
    bool Paused() const { return m_nHolders > 0; }

private:
    int m_nHolders = 0;
};
