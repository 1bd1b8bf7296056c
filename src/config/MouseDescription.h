#pragma once
// What cfg.ini says about the mouse; filled by its reader. Plain data, part of gVar.

struct MouseDescription {
    int reserved;  // the reader's members come here
};
