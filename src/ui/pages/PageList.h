// Every page of the main window, one line each: the slot it fills and the function in the page's own file
// that makes it. Included twice by PageRegistry.cpp (once to declare the functions, once to list them).
// A slot without a line here stays empty: its tab shows nothing.
//
// TESSEL_PAGE(slot, factory)

TESSEL_PAGE(kSlotMousePicture, CreateMousePicturePage)
TESSEL_PAGE(kSlotMouseKeys, CreateKeyPage)
TESSEL_PAGE(kSlotMouseDpi, CreateDpiPage)
TESSEL_PAGE(kSlotMouseSystem, CreateSysPage)
TESSEL_PAGE(kSlotMouseReportRate, CreateRatePage)
TESSEL_PAGE(kSlotMouseLiftOff, CreateLodPage)
TESSEL_PAGE(kSlotMouseLighting, CreateMouseLightingPage)
TESSEL_PAGE(kSlotMouseCustom, CreateCustomPage)
TESSEL_PAGE(kSlotKeyboardColour, CreateKeyboardColourPage)
TESSEL_PAGE(kSlotKeyboardLighting, CreateKeyboardLightingPage)
TESSEL_PAGE(kSlotPadPicture, CreatePadPicturePage)
TESSEL_PAGE(kSlotPadLighting, CreatePadLightingPage)
