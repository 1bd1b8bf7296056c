#pragma once
// What cfg.ini says about the keyboard; filled by its reader. Plain data, part of gVar.

struct KeyboardDescription {
    int reserved;  // the reader's members come here
};
