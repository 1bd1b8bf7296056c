/*
 * Keeps the installed box handler in one function-local static. ScriptedBoxes installs a handler
 * that records each request and pops queued answers, and its destructor removes that handler.
 */
#include "ui/controls/BoxScript.h"

#include <algorithm>

namespace {
BoxHandler& Handler() {
    static BoxHandler handler;
    return handler;
}
}  // namespace

void SetBoxHandler(BoxHandler handler) { Handler() = std::move(handler); }
const BoxHandler& CurrentBoxHandler() { return Handler(); }

ScriptedBoxes::ScriptedBoxes(BoxAnswer fallback) : m_fallback(std::move(fallback)) {
    // The handler captures this; the destructor installs nullptr, which restores the real windows.
    SetBoxHandler([this](const BoxRequest& request) {
        requests.push_back(request);
        if (m_answers.empty()) return m_fallback;
        BoxAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

ScriptedBoxes::~ScriptedBoxes() { SetBoxHandler(nullptr); }

std::vector<std::wstring> ScriptedBoxes::texts() const {
    std::vector<std::wstring> out;
    for (const BoxRequest& r : requests) out.push_back(r.text);
    return out;
}

bool ScriptedBoxes::saw(const std::wstring& text) const {
    return std::any_of(requests.begin(), requests.end(), [&](const BoxRequest& r) { return r.text == text; });
}
