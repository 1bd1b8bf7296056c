#pragma once
// The seam of the skinned boxes (message, question, entries, numbers, wheel/movement): while a handler is
// installed, no box window opens; the handler gets what the box would show and answers as the user would.
// The box then applies the same rules as its OK and close buttons (an empty text is a cancel, a number is
// read from the typed text, an amount of 128 or more is refused and asked again, ...), so callers run
// exactly their normal path. Tests use ScriptedBoxes; the program never installs a handler.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Which box is asking.
enum BoxKind : int {
    kBoxMessage = 1,      // CMsgDlg kinds 1 to 5
    kBoxTextEntry = 2,
    kBoxNumberEntry = 3,
    kBoxKeyEntry = 4,
    kBoxQuestion = 5,
    kBoxWheel = 6,        // CTempDlg kinds 6 and 7
    kBoxMovement = 7,
    kBoxNumbers = 20,     // CQueryDlg
};

struct BoxRequest {
    int kind = 0;
    std::wstring text;                  // the message or prompt
    std::vector<std::wstring> labels;   // numbers box: one label per value
    std::vector<int> values;            // numbers box: the values shown
    bool singleKey = false;             // key entry flags
    bool modifierBoxes = false;
};

struct BoxAnswer {
    INT_PTR result = IDCANCEL;   // 1 OK, 2 close / cancel
    std::wstring text;           // text entry and number entry: what the user typed
    uint32_t key = 0;            // key entry: the captured value (modifier bits, key 1 << 8, key 2 << 16)
    int values[2] = {0, 0};      // numbers box
    int code = 0;                // wheel/movement: the chosen item's id (0: keep the first item)
    int amount = 0;              //                 the amount typed
    static BoxAnswer Ok() { BoxAnswer a; a.result = IDOK; return a; }
    static BoxAnswer Close() { return BoxAnswer(); }
};

using BoxHandler = std::function<BoxAnswer(const BoxRequest&)>;
// nullptr restores the real windows.
void SetBoxHandler(BoxHandler handler);
// The installed handler (empty when the real windows show).
const BoxHandler& CurrentBoxHandler();

// Records every box request while alive and answers them from a queue; when the queue is empty, each box
// gets `fallback` (close by default, so a forgotten answer never waits for a person).
class ScriptedBoxes {
public:
    explicit ScriptedBoxes(BoxAnswer fallback = BoxAnswer::Close());
    ~ScriptedBoxes();
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    ScriptedBoxes& Then(BoxAnswer answer) {
        m_answers.push_back(std::move(answer));
        return *this;
    }
    std::vector<BoxRequest> requests;
    std::vector<std::wstring> texts() const;
    bool saw(const std::wstring& text) const;

private:
    std::deque<BoxAnswer> m_answers;
    BoxAnswer m_fallback;
};
