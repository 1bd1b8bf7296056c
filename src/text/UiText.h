#pragma once
// The UI text table: one process-wide slot per key of the language's text.xml. Windows read the slots when
// they build or refresh their controls, never the file. Single keys are strings (UiText.tc_ok); numbered
// keys are families read by number (UiText.tc_ms(3) is the text of tc_ms3).

#include <string>
#include <vector>

#include "text/UiTextKeys.h"

template <int N>
class NumberedTexts {
public:
    static constexpr int kCount = N;

    // The text of the key with this number (1 to N); empty for any other number.
    const std::wstring& operator()(int number) const {
        static const std::wstring none;
        return (number >= 1 && number <= N) ? m_texts[number - 1] : none;
    }
    std::wstring& Slot(int number) { return m_texts[number - 1]; }

private:
    std::wstring m_texts[N];
};

struct UiTextTable {
#define TESSEL_TEXT_SINGLE(key) std::wstring key;
#define TESSEL_TEXT_FAMILY(key, count) NumberedTexts<count> key;
    TESSEL_UI_TEXT_KEYS(TESSEL_TEXT_SINGLE, TESSEL_TEXT_FAMILY)
#undef TESSEL_TEXT_SINGLE
#undef TESSEL_TEXT_FAMILY
};

extern UiTextTable UiText;

// Loads the text file and fills every slot; called at start-up and by the settings dialog when the user
// picks another language. A file that cannot be read leaves the texts of the previous load (empty texts at
// start-up). A missing key gives an empty text, except tc_hz, which then reads "Hz".
void LoadUiTexts(const wchar_t* path);

// The name a language's text file gives its language in that language (tc_lang_name), e.g. "Deutsch";
// empty when the file or the text is missing. Reads the file on its own, the loaded texts stay.
std::wstring LanguageOwnName(const wchar_t* path);

// The text of `key` among the children of the element `section` of the loaded document; empty when absent.
std::wstring GetText(const wchar_t* section, const wchar_t* key);

// Every key the table reads with its slot, in reading order (numbered families spelled out: tc_chiji1 to
// tc_chiji20), for code that must go over all texts.
struct UiTextSlot {
    std::wstring key;
    const std::wstring* text;
};
std::vector<UiTextSlot> UiTextSlots();

// Every loaded text one after the other, for a font to check that it can draw them all.
std::wstring AllUiTexts();
