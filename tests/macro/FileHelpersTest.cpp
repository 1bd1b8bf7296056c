// The whole-or-nothing file writer and the safe file names used by every writer of the store.
#include <gtest/gtest.h>

#include "app/AtomicFile.h"
#include "app/SafeFileName.h"
#include "support/TestSupport.h"

using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// Each case gives the input, the expected verdict and the expected output. Separators and colons
// become "_", trailing dots and spaces are dropped, and device names get a leading "_" even with
// an extension. COM0 and CONSOLE are not treated as device names. Names made only of dots and
// spaces are refused, and so is the empty name.
TEST(SafeFileNameTest, NamesFromFilesBecomeOneFileNameInTheirFolder) {
    struct Case {
        const wchar_t* name;
        FileNameCheck check;
        const wchar_t* safe;
    };
    const Case cases[] = {
        {L"Reload", FileNameCheck::Unchanged, L"Reload"},
        {L"two words.v2", FileNameCheck::Unchanged, L"two words.v2"},
        {L"..\\..\\evil", FileNameCheck::Cleaned, L".._.._evil"},
        {L"../up", FileNameCheck::Cleaned, L".._up"},
        {L"C:\\Windows\\win", FileNameCheck::Cleaned, L"C__Windows_win"},
        {L"\\\\server\\share", FileNameCheck::Cleaned, L"__server_share"},
        {L"a<b>c\"d|e?f*g", FileNameCheck::Cleaned, L"a_b_c_d_e_f_g"},
        {L"tab\there", FileNameCheck::Cleaned, L"tab_here"},
        {L"dots...", FileNameCheck::Cleaned, L"dots"},
        {L"blank ", FileNameCheck::Cleaned, L"blank"},
        {L"CON", FileNameCheck::Cleaned, L"_CON"},
        {L"con.txt", FileNameCheck::Cleaned, L"_con.txt"},
        {L"Com7", FileNameCheck::Cleaned, L"_Com7"},
        {L"LPT1 .x", FileNameCheck::Cleaned, L"_LPT1 .x"},
        {L"NUL:", FileNameCheck::Cleaned, L"NUL_"},
        {L"COM0", FileNameCheck::Unchanged, L"COM0"},
        {L"CONSOLE", FileNameCheck::Unchanged, L"CONSOLE"},
        {L"..", FileNameCheck::Refused, L""},
        {L".", FileNameCheck::Refused, L""},
        {L" . ", FileNameCheck::Refused, L""},
        {L"", FileNameCheck::Refused, L""},
    };
    for (const Case& c : cases) {
        // The output starts with text in it, so a refused name must actively clear it to empty
        // rather than leave it as it was.
        std::wstring safe = L"left over";
        EXPECT_EQ(MakeSafeFileName(c.name, &safe), c.check) << c.name;
        EXPECT_EQ(safe, c.safe) << c.name;
    }
}

TEST(SafeFileNameTest, NamesCompareWithoutLetterCaseInAnyScript) {
    EXPECT_TRUE(SameNameIgnoringCase(L"Reload", L"rELOAD"));
    // A-umlaut against a-umlaut shows that the comparison folds case beyond ASCII.
    EXPECT_TRUE(SameNameIgnoringCase(L"\u00C4rger", L"\u00E4RGER"));
    EXPECT_FALSE(SameNameIgnoringCase(L"Reload", L"Reload2"));
}

TEST(AtomicFileTest, AWriteReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::wstring path = folder.file(L"data.bin");
    WriteFileBytes(path, "old contents");
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), "new", 3).ok());
    EXPECT_EQ(ReadFileBytes(path), "new");
    // After a successful write, the temporary file that sat next to the target must be gone.
    EXPECT_FALSE(FileExists(AtomicTempPath(path.c_str())));
}

TEST(AtomicFileTest, AnInterruptedWriteLeavesTheOldFileAndFailuresTouchNothing) {
    TempFolder folder;
    const std::wstring path = folder.file(L"data.bin");
    WriteFileBytes(path, "old contents");

    // The hook makes the write stop before the replace step. The hook is global, so it is cleared
    // straight after, or the later writes in this test would be interrupted too.
    SetAtomicWriteInterruptHook([](const wchar_t*) { return false; });
    AtomicWriteResult interrupted = WriteFileAtomically(path.c_str(), "new", 3);
    SetAtomicWriteInterruptHook(nullptr);
    EXPECT_EQ(interrupted.stage, AtomicWriteStage::Replace);
    EXPECT_EQ(ReadFileBytes(path), "old contents");

    // KeepExisting refuses to overwrite a file that already exists. It fails at the replace stage
    // with ERROR_ALREADY_EXISTS and still removes its temporary file.
    AtomicWriteResult kept = WriteFileAtomically(path.c_str(), "new", 3, AtomicWriteMode::KeepExisting);
    EXPECT_EQ(kept.stage, AtomicWriteStage::Replace);
    EXPECT_EQ(kept.error, DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(ReadFileBytes(path), "old contents");
    EXPECT_FALSE(FileExists(AtomicTempPath(path.c_str())));

    // A missing parent folder makes the write fail at its first stage, before any temporary file
    // could be created.
    AtomicWriteResult noFolder = WriteFileAtomically(folder.file(L"missing\\data.bin").c_str(), "x", 1);
    EXPECT_EQ(noFolder.stage, AtomicWriteStage::Create);
    EXPECT_EQ(noFolder.error, DWORD(ERROR_PATH_NOT_FOUND));
}

} // namespace
