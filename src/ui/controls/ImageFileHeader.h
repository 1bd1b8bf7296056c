#pragma once
// Reads a picture's pixel size from its file header without decoding it, so that an absurdly large
// picture can be refused before GDI+ tries to allocate it.

#include <cstddef>
#include <cstdint>
#include <string>

enum class HeaderSize { Known, Unknown };

// PNG, BMP, GIF and JPEG headers; anything else (or a header too short to tell) is Unknown.
HeaderSize ImageSizeFromHeader(const uint8_t* data, size_t length, int64_t* width, int64_t* height);
// Reads the first bytes of the file (up to 64 KB, enough for a JPEG's frame header in practice).
HeaderSize ImageFileSize(const std::wstring& path, int64_t* width, int64_t* height);
