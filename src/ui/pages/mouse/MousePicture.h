#pragma once
// What the mouse key page and the view buttons ask of the mouse picture (the page in kSlotMousePicture
// implements it; others find it with dynamic_cast from IPageHost::PageAt). The lighting pages' preview
// joins this interface with the picture itself.

class IMousePicture {
public:
    virtual ~IMousePicture() = default;
    // Lights mark `index` (the key under the pointer on the key page); -1 lights none.
    virtual void HighlightKey(int index) = 0;
    // Shows the second picture ("mouse2_nr.png") instead of the normal one, when the skin has it.
    virtual void ShowSecondPicture(bool second) = 0;
};
