#pragma once
// The configuration readers' message boxes ("Error", "Warning"). While a batch is open (the start-up
// reading of cfg.ini), a message of a kind already shown is not shown again but counted, and the batch
// logs the counts when it closes: a table with hundreds of bad entries gives one box per kind of fault,
// never a queue of boxes the user must click through before the program can start or end.

#include <windows.h>


// Shows `text` in a system box with `caption` and `icon`; `kind` names the message's kind (its format,
// or the text itself when it has no variable part).
void ShowConfigMessage(const wchar_t* kind, const wchar_t* text, const wchar_t* caption, UINT icon);

class ConfigMessageBatch {
public:
    ConfigMessageBatch();
    ~ConfigMessageBatch();
    ConfigMessageBatch(const ConfigMessageBatch&) = delete;
    ConfigMessageBatch& operator=(const ConfigMessageBatch&) = delete;
};
