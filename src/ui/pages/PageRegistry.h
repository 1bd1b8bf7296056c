#pragma once
// The factory of each page slot, from the list in PageList.h.

#include "ui/host/MainPage.h"

// The function that makes the page of `slot`, or null when the program has no page there.
PageFactory FactoryOfSlot(PageSlot slot);
