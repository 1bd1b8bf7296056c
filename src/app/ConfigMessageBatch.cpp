#include "app/ConfigMessageBatch.h"

#include <map>
#include <string>

#include "app/Log.h"
#include "app/SystemMessageBox.h"

namespace {

// How often each kind was raised in the open batch; empty and unused outside a batch.
std::map<std::wstring, int> g_raised;
bool g_batchOpen = false;

} // namespace

void ShowConfigMessage(const wchar_t* kind, const wchar_t* text, const wchar_t* caption, UINT icon) {
    if (g_batchOpen && ++g_raised[kind ? kind : L""] > 1) return;
    SystemMessageBox(nullptr, text, caption, icon);
}

ConfigMessageBatch::ConfigMessageBatch() {
    g_raised.clear();
    g_batchOpen = true;
}

ConfigMessageBatch::~ConfigMessageBatch() {
    for (const auto& [kind, count] : g_raised)
        if (count > 1) WriteLog(L"Configuration message shown once, raised %d times: %s", count, kind.c_str());
    g_raised.clear();
    g_batchOpen = false;
}
