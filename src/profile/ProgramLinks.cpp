/*
 * Keeps the links from profile ids to programs and a follow setting, and stores them as a UTF-8
 * text file. The file's first line is the header, then optional "follow on" or "follow off" lines,
 * then one "link XXXXXXXX program" line for each link. ReadProgramLinksFile clears the links,
 * reads the file and hands it to Parse, which changes nothing unless the whole file is valid. A
 * file that fails is moved aside under a .damaged name. SaveProgramLinksFile writes the text from
 * Format in one atomic write.
 */
#include "profile/ProgramLinks.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "app/AtomicFile.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "app/SafeFileName.h"

CProgramLinks g_ProgramLinks;

namespace {

// Format writes this line first, and Parse refuses any file whose very first line differs from it.
constexpr std::string_view kHeader = "TesselProgramLinks 1";
// MoveAside tries .damaged and then .damaged2 through .damaged9.
constexpr int kKeepAsideNames = 9;

std::wstring LinksFilePath() {
    return std::wstring(UserDataDir) + kProgramLinksFile;
}

// The first call only measures the UTF-8 length and the second fills the string; empty text
// returns early so neither call is asked to convert zero characters.
std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// MB_ERR_INVALID_CHARS makes a malformed byte sequence give 0 and so false; empty input gives an
// empty name and true.
bool FromUtf8(std::string_view bytes, std::wstring* out) {
    out->clear();
    if (bytes.empty()) return true;
    int size =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (size <= 0) return false;
    out->resize(static_cast<size_t>(size));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), out->data(), size);
    return true;
}

// A program as a link may name it: not empty, no control characters, not too long.
bool UsableProgram(const std::wstring& program) {
    // Refusing characters below 32 keeps CR and LF out of a name, since Format ends each link with
    // CRLF and Parse splits lines on LF.
    if (program.empty() || program.size() > kMaxLinkedProgramChars) return false;
    return std::none_of(program.begin(), program.end(), [](wchar_t c) { return c < 32; });
}

// Takes exactly 8 hex digits in either case, e.g. "0000001A" gives 26; "00000000" is refused,
// although *id is still set to 0.
bool ParseId(std::string_view text, uint32_t* id) {
    if (text.size() != 8) return false;
    uint32_t value = 0;
    for (char c : text) {
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                             : -1;
        if (digit < 0) return false;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    *id = value;
    return value != 0;
}

std::wstring LineProblem(size_t line, const wchar_t* what) {
    return L"line " + std::to_wstring(line) + L": " + what;
}

// Moves the broken file out of the way under the first free .damaged name; empty when it could not.
std::wstring MoveAside(const std::wstring& path) {
    for (int n = 1; n <= kKeepAsideNames; ++n) {
        std::wstring keep = path + L".damaged" + (n > 1 ? std::to_wstring(n) : L"");
        // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken, so that error
        // moves on to the next name and any other error stops the search.
        if (MoveFileExW(path.c_str(), keep.c_str(), MOVEFILE_WRITE_THROUGH)) return keep;
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    WriteLog(L"Program links: the broken file could not be moved aside, err=%d", GetLastError());
    return {};
}

} // namespace

// The part after the last backslash or slash, e.g. "C:\Games\x.exe" gives "x.exe"; a text with
// neither comes back whole.
std::wstring ProgramFileName(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// Any backslash, slash or colon marks a path link compared to the whole path; anything else is a
// bare file name.
bool IsFullPathLink(const std::wstring& program) {
    return program.find_first_of(L"\\/:") != std::wstring::npos;
}

std::vector<std::wstring> CProgramLinks::ProgramsOf(uint32_t profileId) const {
    std::vector<std::wstring> programs;
    for (const ProgramLink& link : m_links)
        if (link.profileId == profileId) programs.push_back(link.program);
    return programs;
}

void CProgramLinks::SetProgramsOf(uint32_t profileId, const std::vector<std::wstring>& programs) {
    // The new list replaces the profile's old one, so its links are dropped first.
    DropProfile(profileId);
    std::vector<std::wstring> kept;
    for (const std::wstring& program : programs) {
        // Once the total reaches kMaxProgramLinks every later program is skipped; repeats are
        // checked only within this call, so a program may stay linked to another profile as well.
        if (!UsableProgram(program) || m_links.size() >= kMaxProgramLinks) continue;
        bool repeat = std::any_of(kept.begin(), kept.end(), [&](const std::wstring& other) {
            return SameNameIgnoringCase(other.c_str(), program.c_str());
        });
        if (repeat) continue;
        kept.push_back(program);
        m_links.push_back(ProgramLink{profileId, program});
    }
}

size_t CProgramLinks::DropProfile(uint32_t profileId) {
    return std::erase_if(m_links, [profileId](const ProgramLink& link) { return link.profileId == profileId; });
}

// Two passes: full-path links are matched against the whole path before bare names are matched
// against its file name, so with "x.exe" to A listed before "C:\g\x.exe" to B, the path
// "C:\g\x.exe" gives B; 0 means no link.
uint32_t CProgramLinks::ProfileForProgram(const std::wstring& fullPath) const {
    if (fullPath.empty()) return 0;
    for (const ProgramLink& link : m_links)
        if (IsFullPathLink(link.program) && SameNameIgnoringCase(link.program.c_str(), fullPath.c_str()))
            return link.profileId;
    const std::wstring name = ProgramFileName(fullPath);
    for (const ProgramLink& link : m_links)
        if (!IsFullPathLink(link.program) && SameNameIgnoringCase(link.program.c_str(), name.c_str()))
            return link.profileId;
    return 0;
}

std::string CProgramLinks::Format() const {
    std::string text(kHeader);
    text += "\r\n";
    // An Unset follow writes no line, and Parse reads a file without one back as Unset.
    if (m_follow != Follow::Unset) text += m_follow == Follow::On ? "follow on\r\n" : "follow off\r\n";
    for (const ProgramLink& link : m_links) {
        char id[16];
        // Eight uppercase hex digits, so "link " plus the id puts the separating space at index
        // 13, where Parse expects it.
        snprintf(id, sizeof(id), "%08X", link.profileId);
        text += "link ";
        text += id;
        text += ' ';
        text += ToUtf8(link.program);
        text += "\r\n";
    }
    return text;
}

bool CProgramLinks::Parse(std::string_view bytes, std::wstring* problem) {
    if (bytes.size() > kMaxProgramLinksFileBytes) {
        *problem = L"the file is too large";
        return false;
    }
    // Links and follow are built in locals and assigned only at the end, so a failing file leaves
    // the object unchanged.
    std::vector<ProgramLink> links;
    Follow follow = Follow::Unset;
    size_t lineNumber = 0;
    bool headerSeen = false;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        ++lineNumber;
        // Removing a trailing CR lets both CRLF and LF files be read.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headerSeen) {
            if (line != kHeader) {
                *problem = L"it does not start with the line " + std::wstring(kHeader.begin(), kHeader.end());
                return false;
            }
            headerSeen = true;
            continue;
        }
        if (line.empty()) continue;
        if (line == "follow on" || line == "follow off") {
            // A later follow line overrides an earlier one.
            follow = line == "follow on" ? Follow::On : Follow::Off;
            continue;
        }
        ProgramLink link;
        std::wstring program;
        // The length of at least 15 ensures index 13 exists and the program has at least one
        // character, e.g. "link 0000001A notepad.exe".
        if (line.substr(0, 5) != "link " || line.size() < 15 || line[13] != ' ' ||
            !ParseId(line.substr(5, 8), &link.profileId)) {
            *problem = LineProblem(lineNumber, L"not a link of a profile id to a program");
            return false;
        }
        if (!FromUtf8(line.substr(14), &link.program) || !UsableProgram(link.program)) {
            *problem = LineProblem(lineNumber, L"the program's name is not readable");
            return false;
        }
        // The check comes before the push, so exactly kMaxProgramLinks links are accepted and one
        // more fails.
        if (links.size() >= kMaxProgramLinks) {
            *problem = L"more than " + std::to_wstring(kMaxProgramLinks) + L" links";
            return false;
        }
        links.push_back(std::move(link));
    }
    // This is reached only with no bytes at all, since any first line either is the header or
    // fails above.
    if (!headerSeen) {
        *problem = L"the file is empty";
        return false;
    }
    m_links = std::move(links);
    m_follow = follow;
    return true;
}

LinksFileRead ReadProgramLinksFile(CProgramLinks* links) {
    // Clearing first means a missing or broken file leaves the links empty.
    links->Clear();
    LinksFileRead result;
    const std::wstring path = LinksFilePath();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return result;
    LARGE_INTEGER size{};
    std::string bytes;
    bool readable = GetFileSizeEx(file, &size) != 0;
    if (readable && size.QuadPart <= static_cast<LONGLONG>(kMaxProgramLinksFileBytes)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        readable = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size();
    } else if (readable) {
        // An oversize file is not read; a zero buffer one byte over the limit lets Parse report it
        // as too large.
        bytes.resize(kMaxProgramLinksFileBytes + 1); // too large: Parse names it
    }
    CloseHandle(file);
    if (readable && links->Parse(bytes, &result.problem)) {
        result.state = LinksFileState::Read;
        return result;
    }
    // A failed read skips Parse, so this sets the problem text.
    if (!readable) result.problem = L"it cannot be read";
    result.state = LinksFileState::Broken;
    // keptAs stays empty when no .damaged name could be used.
    result.keptAs = MoveAside(path);
    WriteLog(L"Program links: %s is broken (%s), kept as %s", path.c_str(), result.problem.c_str(),
             result.keptAs.c_str());
    return result;
}

bool SaveProgramLinksFile(const CProgramLinks& links) {
    const std::string bytes = links.Format();
    const std::wstring path = LinksFilePath();
    AtomicWriteResult written = WriteFileAtomically(path.c_str(), bytes.data(), bytes.size());
    if (!written.ok())
        WriteLog(L"Program links: saving %s failed at stage %d, err=%d", path.c_str(), static_cast<int>(written.stage),
                 static_cast<int>(written.error));
    // Failures are logged with the stage and the error.
    return written.ok();
}
