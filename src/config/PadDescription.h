#pragma once
// What cfg.ini says about the pad; filled by its reader. Plain data, part of gVar.

struct PadDescription {
    int reserved;  // the reader's members come here
};
