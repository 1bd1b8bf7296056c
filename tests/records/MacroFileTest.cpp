/*
 * Tests how macro records are stored in files of kMacroRecordSize bytes. EncodeMacroBlock and
 * WriteMacroFile encipher a record with TEA, 8 bytes at a time, under a key that can be changed.
 * ReadMacroBytes and LoadMacroFile decode a record, also taking the older byte-rotated form and,
 * when asked, plain records. A read returns a MacroReadResult that separates unreadable files,
 * short data, a missing magic and unsupported mouse events. Random and odd-length inputs check
 * that any record accepted from them still carries the magic and passes IsMacroSupported.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/Log.h"
#include "macro/MacroCodec.h"
#include "macro/MacroEvents.h"
#include "macro/MacroFile.h"
#include "macro/MacroList.h"
#include "records/RecordsTestSupport.h"
#include "support/TestSupport.h"

using namespace records;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// Adds nothing to RecordsTest. The tests change global settings such as the cipher key and the
// allowed-button mask directly.
class MacroFileTest : public RecordsTest {};

// Enciphers a record into exactly kMacroRecordSize bytes, the least a read accepts.
std::string Encode(const StMacro& macro) {
    std::string bytes(kMacroRecordSize, '\0');
    EncodeMacroBlock(macro, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

// Reads from memory as a file read would. acceptPlain defaults to false, so unenciphered records
// are refused unless a test asks for them.
MacroReadResult Read(const std::string& bytes, StMacro* out, bool acceptPlain = false) {
    return ReadMacroBytes(bytes.data(), bytes.size(), acceptPlain, out);
}

// A record with a non-zero id, events that mix a key, a wheel step and a left button, a
// wide-character name, and repeat and buffer settings that differ from the defaults. A round trip
// therefore compares each kind of field.
StMacro Sample() {
    StMacro macro = MakeMacro(0x00A3C7D2, {{0x41, 0, 1, 30},
                                           {0x41, 0, 0, 12},
                                           {kEvWheelDown, 3, 0, 0x1234},
                                           {kEvLeftButton, 0, 1, 5},
                                           {kEvLeftButton, 0, 0, 0}});
    wcscpy(macro.name, L"Reload \x00e9\x4e2d");
    macro.repeatType = kRepeatThird;
    macro.repeatCount = 7;
    macro.Macro_Buffer_ID = 4;
    return macro;
}

} // namespace

// A written file holds exactly one record, and it reads back equal to the input in every byte
// except the flags, which are cleared when written.
TEST_F(MacroFileTest, WrittenFileReadsBackByteForByteWithChangeBitsCleared) {
    TempFolder folder;
    std::wstring path = folder.file(L"Mac\\Sub\\one.mcf"); // missing folders are created
    StMacro macro = Sample();
    // Both change bits are set so the test can see them cleared in the file but kept in the
    // caller's record.
    macro.flags = kMacroFlagEventsDirty | kMacroFlagSettingsDirty;

    ASSERT_TRUE(WriteMacroFile(path.c_str(), macro, false));
    std::string stored = ReadFileBytes(path);
    ASSERT_EQ(stored.size(), size_t(kMacroRecordSize));
    // A successful write leaves no temporary file beside the target.
    EXPECT_FALSE(testsupport::FileExists(path + L".tmp"));

    StMacro read;
    ASSERT_EQ(LoadMacroFile(path.c_str(), false, &read), MacroReadResult::Ok);
    StMacro expected = macro;
    expected.flags = 0;
    // memcmp over the whole struct also compares padding and the bytes after the name's
    // terminator, so encoding and decoding must keep every byte.
    EXPECT_EQ(memcmp(&read, &expected, sizeof(StMacro)), 0);
    EXPECT_EQ(macro.flags, kMacroDirtyFlags); // the caller's record is left as it was
}

// Passing true for the lock argument stores kMacroLocked in the record's lock field.
TEST_F(MacroFileTest, LockFlagSetsTheLockByte) {
    TempFolder folder;
    std::wstring path = folder.file(L"b.mcb");
    ASSERT_TRUE(WriteMacroFile(path.c_str(), Sample(), true));
    StMacro read;
    ASSERT_EQ(LoadMacroFile(path.c_str(), false, &read), MacroReadResult::Ok);
    EXPECT_EQ(read.lock, kMacroLocked);
}

// A new record is enciphered too: its first 8 stored bytes differ from the plain struct, yet the
// record decodes to the same bytes.
TEST_F(MacroFileTest, NewMacroIsStoredEnciphered) {
    StMacro macro;
    NewMacro(&macro, L"fresh");
    std::string bytes = Encode(macro);
    EXPECT_NE(memcmp(bytes.data(), &macro, 8), 0);
    StMacro back;
    ASSERT_EQ(Read(bytes, &back), MacroReadResult::Ok);
    EXPECT_EQ(memcmp(&back, &macro, sizeof(StMacro)), 0);
}

TEST_F(MacroFileTest, CipherIsTeaWith32CyclesOnIndependentLittleEndianBlocks) {
    // One block worked by hand with the published algorithm under a chosen key.
    const uint32_t key[4] = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};
    SetMacroCipherKey(key);
    // Reference TEA encryption of the first block, which holds the magic and an id of 0x11223344
    // as two 32-bit words.
    uint32_t v0 = kMacroMagic, v1 = 0x11223344, sum = 0;
    for (int i = 0; i < 32; ++i) {
        sum += 0x9E3779B9;
        v0 += ((v1 << 4) + key[0]) ^ (v1 + sum) ^ ((v1 >> 5) + key[1]);
        v1 += ((v0 << 4) + key[2]) ^ (v0 + sum) ^ ((v0 >> 5) + key[3]);
    }
    StMacro macro = MakeMacro(0x11223344);
    std::string bytes = Encode(macro);
    uint32_t words[2];
    memcpy(words, bytes.data(), 8);
    // The memcpy reads the first 8 bytes as two host-order words, so a match also pins down the
    // byte order within each block.
    EXPECT_EQ(words[0], v0);
    EXPECT_EQ(words[1], v1);
    // No chaining: the same plain block gives the same cipher block wherever it stands.
    StMacro empty = MakeMacro(1);
    // In a record with no events, the bytes at 800 and 1400 are taken to be the same plain block.
    // Equal cipher blocks there show that each block is enciphered on its own.
    std::string emptyBytes = Encode(empty);
    EXPECT_EQ(emptyBytes.substr(800, 8), emptyBytes.substr(1400, 8));
}

// The key is global state. A record written under the default key fails the magic check under
// another key, and ResetMacroCipherKey brings back the default.
TEST_F(MacroFileTest, KeyIsASettingAndTheDefaultReadsDefaultFiles) {
    std::string withDefault = Encode(Sample());
    const uint32_t other[4] = {1, 2, 3, 4};
    SetMacroCipherKey(other);
    StMacro read;
    EXPECT_EQ(Read(withDefault, &read), MacroReadResult::BadMagic);
    std::string withOther = Encode(Sample());
    EXPECT_EQ(Read(withOther, &read), MacroReadResult::Ok);
    ResetMacroCipherKey();
    EXPECT_EQ(Read(withDefault, &read), MacroReadResult::Ok);
}

// Records stored with each byte rotated right by 2 bits are still read.
TEST_F(MacroFileTest, OlderRotatedFormIsRead) {
    StMacro macro = Sample();
    std::string rotated(kMacroRecordSize, '\0');
    const auto* plain = reinterpret_cast<const uint8_t*>(&macro);
    for (int i = 0; i < kMacroRecordSize; ++i)
        rotated[i] = char(uint8_t((plain[i] >> 2) | (plain[i] << 6)));
    uint32_t head;
    memcpy(&head, rotated.data(), 4);
    // This first word is the rotated magic, which selects the rotated reading. Its little-endian
    // bytes are the ones the random test writes at the start of odd-length data.
    EXPECT_EQ(head, 0xBEFE2228u);

    StMacro read;
    ASSERT_EQ(Read(rotated, &read), MacroReadResult::Ok);
    EXPECT_EQ(memcmp(&read, &macro, sizeof(StMacro)), 0);

    // With a zero id the rotated reading is not taken; the TEA reading then finds no magic.
    StMacro noId = macro;
    noId.id = 0;
    plain = reinterpret_cast<const uint8_t*>(&noId);
    for (int i = 0; i < kMacroRecordSize; ++i)
        rotated[i] = char(uint8_t((plain[i] >> 2) | (plain[i] << 6)));
    EXPECT_EQ(Read(rotated, &read), MacroReadResult::BadMagic);
}

// Plain records that start with the magic are refused unless acceptPlain is true, and are then
// read unchanged.
TEST_F(MacroFileTest, PlainMagicFilesOnlyWhereAccepted) {
    StMacro macro = Sample();
    std::string plain(reinterpret_cast<const char*>(&macro), kMacroRecordSize);
    StMacro read;
    EXPECT_EQ(Read(plain, &read, false), MacroReadResult::BadMagic);
    ASSERT_EQ(Read(plain, &read, true), MacroReadResult::Ok);
    EXPECT_EQ(memcmp(&read, &macro, sizeof(StMacro)), 0);
}

// Data shorter than one record gives TooShort, even when it is empty. Bytes after the record are
// ignored.
TEST_F(MacroFileTest, RefusesShortFilesWrongMagicAndIgnoresTrailingBytes) {
    std::string good = Encode(Sample());
    StMacro read;
    EXPECT_EQ(Read(good.substr(0, kMacroRecordSize - 1), &read), MacroReadResult::TooShort);
    EXPECT_EQ(Read(std::string(), &read), MacroReadResult::TooShort);
    EXPECT_EQ(Read(good + std::string(500, 'x'), &read), MacroReadResult::Ok);

    StMacro notMacro = Sample();
    notMacro.magic = 0xFAFB88A1;
    // The magic is checked after deciphering, so a correctly enciphered record with another magic
    // still gives BadMagic.
    EXPECT_EQ(Read(Encode(notMacro), &read), MacroReadResult::BadMagic);

    TempFolder folder;
    // A missing file gives Unreadable rather than TooShort. Otherwise file lengths follow the same
    // rules as reads from memory.
    EXPECT_EQ(LoadMacroFile(folder.file(L"missing.mcf").c_str(), false, &read), MacroReadResult::Unreadable);
    WriteFileBytes(folder.file(L"short.mcf"), good.substr(0, 1000));
    EXPECT_EQ(LoadMacroFile(folder.file(L"short.mcf").c_str(), false, &read), MacroReadResult::TooShort);
    WriteFileBytes(folder.file(L"long.mcf"), good + "tail");
    EXPECT_EQ(LoadMacroFile(folder.file(L"long.mcf").c_str(), false, &read), MacroReadResult::Ok);
}

// g_nAllowedMouseButtons is a bit mask. An event for a button whose bit is clear makes the record
// unsupported, and the reader then returns Unsupported. Keys, moves and the middle button pass
// with the masks used here.
TEST_F(MacroFileTest, MouseButtonsOutsideTheAllowedMaskAreRefused) {
    struct Case {
        uint8_t code;
        uint8_t amount;
        int mask;
        bool supported;
    };
    const Case cases[] = {
        {kEvForwardButton, 0, 7, false}, {kEvForwardButton, 0, 127, true},
        {kEvBackButton, 0, 15, false},   {kEvBackButton, 0, 16, true},
        {kEvMiddleButton, 0, 7, true},   {kEvWheelUp, 0, 7, false},
        {kEvWheelUp, 0, 0x20, true},     {0x41, 0, 0, true},
        {kEvMoveUp, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Set for each case because the mask is global. The last value set stays in force
        // afterwards.
        g_nAllowedMouseButtons = c.mask;
        StMacro macro = MakeMacro(5, {{0x41, 0, 1, 10}, {c.code, c.amount, 1, 10}});
        EXPECT_EQ(IsMacroSupported(macro), c.supported) << int(c.code) << " mask " << c.mask;
        StMacro read;
        EXPECT_EQ(Read(Encode(macro), &read), c.supported ? MacroReadResult::Ok : MacroReadResult::Unsupported);
    }
    // The walk ends at the first zero code word: a button behind it is not looked at.
    g_nAllowedMouseButtons = 7;
    // A zero code with a non-zero delay ends this walk. ReadMacroEvents, by contrast, also needs
    // the delay to be zero.
    EXPECT_TRUE(IsMacroSupported(MakeMacro(5, {{0, 0, 0, 100}, {kEvBackButton, 0, 1, 0}})));
}

// A name that fills the whole array without a terminator is still accepted. It comes back one
// character shorter than kMacroNameChars.
TEST_F(MacroFileTest, AcceptedRecordsHaveATerminatedName) {
    StMacro macro = Sample();
    for (wchar_t& c : macro.name)
        c = L'x';
    StMacro read;
    ASSERT_EQ(Read(Encode(macro), &read), MacroReadResult::Ok);
    EXPECT_EQ(wcslen(read.name), size_t(kMacroNameChars - 1));
}

// A file named blocker stands where a folder is needed, so creating the target fails. The write
// returns false and logs the error code together with the full path.
TEST_F(MacroFileTest, UnwritableTargetIsLoggedAndReported) {
    testsupport::DebugOutputRecorder log;
    DebugLevel = 1;
    InitLog();
    TempFolder folder;
    WriteFileBytes(folder.file(L"blocker"), "a file where a folder should be");
    std::wstring path = folder.file(L"blocker\\m.mcf");
    EXPECT_FALSE(WriteMacroFile(path.c_str(), Sample(), false));
    DebugLevel = 0;
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].rfind(L"QX  save_macro_to_file_mcb: CreateFile err=0x", 0), 0u);
    EXPECT_NE(log.lines()[0].find(path), std::wstring::npos);
}

TEST_F(MacroFileTest, RandomBlocksAndEveryLengthNeverYieldAnInvalidRecord) {
    // A fixed seed, so the random bytes, and any failure, repeat on every run.
    std::mt19937 random(20260314);
    std::string bytes(4000, '\0');
    for (char& b : bytes)
        b = char(random());
    // Lengths 0 to 4000 over random data, half of them starting with the rotated-form marker.
    for (size_t length = 0; length <= bytes.size(); ++length) {
        std::string data = bytes.substr(0, length);
        // Odd lengths of at least 4 begin with the bytes of the rotated magic, so the rotated
        // reading is tried on random data too.
        if (length % 2 && length >= 4) memcpy(data.data(), "\x28\x22\xFE\xBE", 4);
        StMacro read;
        // Filled with 0xCD so that an Ok result cannot pass on leftover zeros.
        memset(&read, 0xCD, sizeof(read));
        MacroReadResult result = Read(data, &read, true);
        if (length < size_t(kMacroRecordSize)) EXPECT_EQ(result, MacroReadResult::TooShort);
        if (result == MacroReadResult::Ok) {
            EXPECT_EQ(read.magic, kMacroMagic);
            EXPECT_TRUE(IsMacroSupported(read));
        }
    }
    // Random blocks that carry the magic in their first plain block, so that validation is reached.
    StMacro seed = MakeMacro(9);
    int reachedValidation = 0;
    for (int round = 0; round < 2000; ++round) {
        // Bytes 0 to 7 stay as the enciphered magic and id. Because blocks are enciphered on their
        // own, that block still deciphers to the magic while everything after it is random.
        std::string block = Encode(seed);
        for (size_t i = 8; i < block.size(); ++i)
            block[i] = char(random());
        StMacro read;
        MacroReadResult result = Read(block, &read);
        if (result != MacroReadResult::BadMagic) ++reachedValidation;
        if (result == MacroReadResult::Ok) EXPECT_TRUE(IsMacroSupported(read));
    }
    // All 2000 rounds got past the magic check, so each one exercised the later validation.
    EXPECT_EQ(reachedValidation, 2000);
}

// On disk, 1480 bytes is the shortest length that is read. Shorter files, down to empty, give
// TooShort, and longer ones, padded with 0x5A, read as the record.
TEST_F(MacroFileTest, FilesOfAwkwardLengthsOnDisk) {
    TempFolder folder;
    std::string good = Encode(Sample());
    const size_t lengths[] = {0, 1, 8, 1479, 1480, 1481, 4000};
    for (size_t length : lengths) {
        std::string data = good;
        data.resize(length, '\x5A');
        std::wstring path = folder.file(L"f" + std::to_wstring(length) + L".mcf");
        WriteFileBytes(path, data);
        StMacro read;
        EXPECT_EQ(LoadMacroFile(path.c_str(), true, &read),
                  length < 1480 ? MacroReadResult::TooShort : MacroReadResult::Ok)
            << length;
    }
}
