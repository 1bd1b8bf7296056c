#pragma once
// Library files for the macro library tests.

#include <cstring>
#include <string>

#include "macro/MacroCodec.h"
#include "macro/MacroLibrary.h"
#include "profile/ExchangeTestSupport.h"
#include "support/TestSupport.h"

namespace storetest {

// Writes `macro` as a library file: enciphered as the program stores it, or as the plain record.
inline void PutMacroFile(const std::wstring& path, const StMacro& macro, bool plain = false) {
    MakeSureFolderExist(path.c_str());
    uint8_t block[kMacroRecordSize];
    if (plain)
        std::memcpy(block, &macro, sizeof block);
    else
        EncodeMacroBlock(macro, block);
    testsupport::WriteFileBytes(path, std::string(reinterpret_cast<const char*>(block), sizeof block));
}

// The record in a library file as the program reads it back (no button check).
inline StMacro MacroInFile(const std::wstring& path) {
    StMacro macro{};
    std::string bytes = testsupport::ReadFileBytes(path);
    DecodeLibraryBlock(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &macro);
    return macro;
}

inline bool IsEnciphered(const std::wstring& path) {
    std::string bytes = testsupport::ReadFileBytes(path);
    uint32_t first = 0;
    std::memcpy(&first, bytes.data(), bytes.size() >= 4 ? 4 : 0);
    return bytes.size() == size_t(kMacroRecordSize) && first != kMacroMagic;
}

} // namespace storetest
