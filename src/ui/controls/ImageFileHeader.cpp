/*
 * Finds a picture's width and height by checking the first bytes for the PNG, BMP, GIF or JPEG
 * signature and reading the size fields at that format's fixed offsets. For JPEG it walks the
 * marker segments until it reaches a frame header. ImageFileSize reads the head of a file and
 * passes it to the same parser.
 */
#include "ui/controls/ImageFileHeader.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "ui/framework/GdiHolders.h"

namespace {

// PNG and JPEG store sizes big-endian; BMP and GIF store them little-endian.
uint32_t BigEndian32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (p[2] << 8) | p[3]; }
uint16_t BigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint16_t LittleEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t LittleEndian32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

HeaderSize JpegSize(const uint8_t* data, size_t length, int64_t* width, int64_t* height) {
    // The walk starts after the two start-of-image bytes.
    size_t at = 2;
    while (at + 4 <= length) {
        if (data[at] != 0xFF) return HeaderSize::Unknown;
        uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers carry no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker, so the next marker lies 2 +
        // length further on. For example, an APP0 segment at offset 2 with length 16 moves the
        // walk to 20.
        uint16_t segment = BigEndian16(data + at + 2);
        // Start-of-frame markers; C4, C8 and CC lie in the same range but are not frame headers.
        bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            // After the marker (2 bytes) and the length (2 bytes) come the precision byte, then
            // height and width, so the data must reach offset 9.
            if (at + 9 > length) return HeaderSize::Unknown;
            *height = BigEndian16(data + at + 5);
            *width = BigEndian16(data + at + 7);
            return HeaderSize::Known;
        }
        // A length below 2 would not move the walk forward.
        if (segment < 2) return HeaderSize::Unknown;
        at += 2 + segment;
    }
    return HeaderSize::Unknown;
}

}  // namespace

HeaderSize ImageSizeFromHeader(const uint8_t* data, size_t length, int64_t* width, int64_t* height) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The 8-byte signature is followed by the IHDR chunk's 4-byte length and its type, then its
    // width and height at 16 and 20.
    if (length >= 24 && memcmp(data, png, 8) == 0 && memcmp(data + 12, "IHDR", 4) == 0) {
        *width = BigEndian32(data + 16);
        *height = BigEndian32(data + 20);
        return HeaderSize::Known;
    }
    // After the 14-byte file header comes the info header, whose size at offset 14 tells which
    // layout follows.
    if (length >= 26 && data[0] == 'B' && data[1] == 'M') {
        uint32_t infoSize = static_cast<uint32_t>(LittleEndian32(data + 14));
        if (infoSize == 12) {  // OS/2 core header: 16-bit sizes
            *width = LittleEndian16(data + 18);
            *height = LittleEndian16(data + 20);
        } else {
            *width = LittleEndian32(data + 18);
            int64_t h = LittleEndian32(data + 22);
            *height = h < 0 ? -h : h;  // top-down bitmaps store a negative height
        }
        return HeaderSize::Known;
    }
    // The logical screen size follows the 6-byte signature.
    if (length >= 10 && (memcmp(data, "GIF87a", 6) == 0 || memcmp(data, "GIF89a", 6) == 0)) {
        *width = LittleEndian16(data + 6);
        *height = LittleEndian16(data + 8);
        return HeaderSize::Known;
    }
    if (length >= 4 && data[0] == 0xFF && data[1] == 0xD8) return JpegSize(data, length, width, height);
    return HeaderSize::Unknown;
}

HeaderSize ImageFileSize(const std::wstring& path, int64_t* width, int64_t* height) {
    // Sharing reads and writes lets the code read a file that another program holds open.
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return HeaderSize::Unknown;
    std::vector<uint8_t> head(64 * 1024);
    DWORD got = 0;
    if (!ReadFile(file.get(), head.data(), static_cast<DWORD>(head.size()), &got, nullptr)) return HeaderSize::Unknown;
    // Only the bytes actually read are parsed, so a file shorter than 64 KB is handled by the
    // parser's length checks.
    return ImageSizeFromHeader(head.data(), got, width, height);
}
