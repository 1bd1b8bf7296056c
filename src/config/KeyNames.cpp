/*
 * Maps the keys a user presses to the codes stored for them and builds the names shown for stored
 * codes. The KbType option picks one swap table. TranslateCapturedKey applies it forward when a
 * key is captured, and ShownCode applies it backward before a stored code is named. KeyName tries
 * fixed names, the number pad and function key ranges, the mouse buttons and then the character
 * the active layout gives the code. The combo builders join modifier words and key names with " +
 * ".
 */
#include "config/KeyNames.h"

#include <windows.h>

#include <span>

#include "config/GlobalVars.h"
#include "text/UiText.h"

namespace {

// A key that sits where another key sits on the base layout: pressing it must store the base code.
struct LayoutSwap {
    uint8_t pressed;
    uint8_t stored;
};

// KbType 1.
constexpr LayoutSwap kLayout1[] = {{89, 90},   {90, 89},   {186, 219}, {187, 221}, {189, 191},
                                   {191, 220}, {192, 186}, {219, 189}, {220, 192}, {221, 187}};
// KbType 2.
constexpr LayoutSwap kLayout2[] = {{65, 81},   {77, 186},  {81, 65},   {87, 90},   {90, 87},
                                   {186, 221}, {188, 77},  {190, 188}, {191, 190}, {192, 222},
                                   {219, 189}, {221, 219}, {222, 192}, {223, 191}};
// KbType 3.
constexpr LayoutSwap kLayout3[] = {{186, 219}, {187, 221}, {189, 191}, {191, 220},
                                   {192, 186}, {219, 189}, {220, 192}, {221, 187}};

// KbType values other than 1 to 3 give an empty table, so codes pass through unchanged in both
// directions.
std::span<const LayoutSwap> LayoutSwaps() {
    switch (gVar.KbType) {
    case 1: return kLayout1;
    case 2: return kLayout2;
    case 3: return kLayout3;
    default: return {};  // the base layout
    }
}

// The pressed key whose stored code this is: the inverse of TranslateCapturedKey, so that a stored code is
// shown as the key the user pressed.
uint8_t ShownCode(uint8_t stored) {
    // Searches by stored code, the reverse of TranslateCapturedKey's search by pressed code; with
    // KbType 1, stored 90 is shown as 89.
    for (const LayoutSwap& swap : LayoutSwaps())
        if (swap.stored == stored) return swap.pressed;
    return stored;
}

struct FixedKeyName {
    uint8_t code;
    const wchar_t* name;
};

// Looked up after ShownCode, so each name describes the key as pressed; codes 13 and 43 both read
// Enter.
constexpr FixedKeyName kFixedNames[] = {
    {8, L"Backspace"},    {9, L"Tab"},          {12, L"Clr"},       {13, L"Enter"},     {16, L"Shift"},
    {17, L"Ctrl"},        {18, L"Alt"},         {19, L"Pause"},     {20, L"CapsLock"},  {27, L"Esc"},
    {32, L"Space"},       {33, L"PageUp"},      {34, L"PageDown"},  {35, L"End"},       {36, L"Home"},
    {37, L"Left"},        {38, L"Up"},          {39, L"Right"},     {40, L"Down"},      {41, L"Select"},
    {42, L"Print"},       {43, L"Enter"},       {44, L"PrintScreen"}, {45, L"Insert"},  {46, L"Delete"},
    {47, L"Help"},        {91, L"L_Win"},       {92, L"R_Win"},     {93, L"App"},       {106, L"Num *"},
    {107, L"Num +"},      {108, L"\\"},         {109, L"Num -"},    {110, L"Num ."},    {111, L"Num /"},
    {144, L"NumLock"},    {145, L"Scroll Lock"}, {160, L"L_Shift"}, {161, L"R_Shift"},  {162, L"L_Ctrl"},
    {163, L"R_Ctrl"},     {164, L"L_Alt"},      {165, L"R_Alt"},
};

// Mouse buttons stored as key codes 240 to 244.
const std::wstring* MouseButtonName(uint8_t code) {
    switch (code) {
    case 240: return &UiText.tc_click;
    case 241: return &UiText.tc_menu;
    case 242: return &UiText.tc_middle;
    case 243: return &UiText.tc_forward;
    case 244: return &UiText.tc_back;
    default: return nullptr;
    }
}

// The character the current keyboard layout gives the key, or empty.
std::wstring LayoutCharacter(uint8_t code) {
    // With MAPVK_VK_TO_CHAR the unshifted character is in the low word; masking drops the high
    // flag bits, and 0 means the layout gives no character.
    wchar_t character = static_cast<wchar_t>(MapVirtualKeyW(code, MAPVK_VK_TO_CHAR) & 0xFFFF);
    return character ? std::wstring(1, character) : std::wstring();
}

// Puts " + " between parts but never before the first one.
void AppendPart(std::wstring& text, const std::wstring& part) {
    if (!text.empty()) text += L" + ";
    text += part;
}

// A key code of 0 means no key and adds nothing.
void AppendKeys(std::wstring& text, uint8_t key1, uint8_t key2) {
    if (key1) AppendPart(text, KeyName(key1));
    if (key2) AppendPart(text, KeyName(key2));
}

}  // namespace

// With KbType 1, pressing 89 stores 90 and pressing 90 stores 89; a code that is in no swap pair
// is stored as pressed.
uint8_t TranslateCapturedKey(uint8_t pressedCode) {
    for (const LayoutSwap& swap : LayoutSwaps())
        if (swap.pressed == pressedCode) return swap.stored;
    return pressedCode;
}

std::wstring KeyName(uint8_t storedCode) {
    uint8_t code = ShownCode(storedCode);
    for (const FixedKeyName& fixed : kFixedNames)
        if (fixed.code == code) return fixed.name;
    // Number pad and function keys are derived from their code: 100 gives "Num 4" and 115 gives
    // "F4".
    if (code >= 96 && code <= 105) return L"Num " + std::to_wstring(code - 96);
    if (code >= 112 && code <= 123) return L"F" + std::to_wstring(code - 111);
    if (const std::wstring* button = MouseButtonName(code)) return *button;
    // 255 is named empty before the layout is asked.
    if (code == 255) return {};
    // Remaining codes, letters and digits among them, are named by the active keyboard layout, so
    // one stored code can read differently under another layout.
    return LayoutCharacter(code);
}

// A bit on either side gives one word, always in the order Ctrl, Alt, Shift, Win; modifiers 0x12
// (right Ctrl, left Shift) with key 65 give "Ctrl + Shift + " followed by KeyName(65).
std::wstring ComboText(uint8_t modifiers, uint8_t key1, uint8_t key2) {
    std::wstring text;
    if (modifiers & (kModLeftCtrl | kModRightCtrl)) AppendPart(text, L"Ctrl");
    if (modifiers & (kModLeftAlt | kModRightAlt)) AppendPart(text, L"Alt");
    if (modifiers & (kModLeftShift | kModRightShift)) AppendPart(text, L"Shift");
    if (modifiers & (kModLeftWin | kModRightWin)) AppendPart(text, L"Win");
    AppendKeys(text, key1, key2);
    return text;
}

std::wstring ComboTextLR(uint8_t modifiers, uint8_t key1, uint8_t key2) {
    struct ModifierWord {
        uint8_t bit;
        const wchar_t* word;
    };
    // Words follow this table's order, every left-side modifier before any right-side one, rather
    // than the order of the bit values.
    static constexpr ModifierWord kSidedWords[] = {
        {kModLeftCtrl, L"L-Ctrl"},   {kModLeftAlt, L"L-Alt"},     {kModLeftShift, L"L-Shift"},
        {kModLeftWin, L"L-Win"},     {kModRightCtrl, L"R-Ctrl"},  {kModRightAlt, L"R-Alt"},
        {kModRightShift, L"R-Shift"}, {kModRightWin, L"R-Win"},
    };
    std::wstring text;
    for (const ModifierWord& sided : kSidedWords)
        if (modifiers & sided.bit) AppendPart(text, sided.word);
    AppendKeys(text, key1, key2);
    return text;
}
