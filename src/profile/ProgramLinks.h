#pragma once
// Profiles linked to programs: when a linked program's window comes to the front, its profile becomes
// current. A program is named by its executable file name ("game.exe", matched in any letter case) or
// by its full path (then only that file matches, and before any match by name). The links live by
// profile id, so renaming a profile keeps them and deleting it drops them.
//
// They are kept in proglinks.txt in the user data folder, beside pro.dct (whose layout stays as it is):
// UTF-8 lines, written whole or not at all:
//   TesselProgramLinks 1
//   follow on|off                  (the setting; missing: on once any link exists)
//   link <profile id, 8 hex digits> <program>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr wchar_t kProgramLinksFile[] = L"proglinks.txt";
inline constexpr size_t kMaxProgramLinks = 1000;      // in all; more makes a file broken
inline constexpr size_t kMaxLinkedProgramChars = 259; // a full path fits
inline constexpr size_t kMaxProgramLinksFileBytes = 1 << 20;

struct ProgramLink {
    uint32_t profileId = 0;
    std::wstring program; // a file name, or a full path
};

class CProgramLinks {
public:
    enum class Follow { Unset, On, Off };

    // The programs linked to the profile, in the order they were added.
    std::vector<std::wstring> ProgramsOf(uint32_t profileId) const;
    // Replaces the profile's links (repeats in any letter case are left out).
    void SetProgramsOf(uint32_t profileId, const std::vector<std::wstring>& programs);
    // Drops the profile's links; returns how many there were.
    size_t DropProfile(uint32_t profileId);
    // Drops the links of every profile for which `exists` says false; returns how many links went.
    template <typename Exists> size_t DropMissingProfiles(Exists exists) {
        size_t before = m_links.size();
        std::erase_if(m_links, [&](const ProgramLink& link) { return !exists(link.profileId); });
        return before - m_links.size();
    }
    bool Empty() const { return m_links.empty(); }
    const std::vector<ProgramLink>& Links() const { return m_links; }

    // The profile linked to the program file `fullPath` (0 when none): a link by full path first, then one
    // by file name; among equals the first.
    uint32_t ProfileForProgram(const std::wstring& fullPath) const;

    // Whether programs are followed: the stored choice, else on as soon as a link exists.
    bool FollowOn() const { return m_follow == Follow::Unset ? !m_links.empty() : m_follow == Follow::On; }
    void SetFollow(bool on) { m_follow = on ? Follow::On : Follow::Off; }
    Follow FollowSetting() const { return m_follow; }

    void Clear() {
        m_links.clear();
        m_follow = Follow::Unset;
    }

    // The file's bytes, and reading them back. Parse refuses anything it does not know (and leaves `out`
    // as it was), naming the first fault in `problem`.
    std::string Format() const;
    bool Parse(std::string_view bytes, std::wstring* problem);

private:
    std::vector<ProgramLink> m_links;
    Follow m_follow = Follow::Unset;
};

// The program's links, owned by the window thread like the profile list.
extern CProgramLinks g_ProgramLinks;

// The last part of a path ("C:\Games\game.exe" -> "game.exe").
std::wstring ProgramFileName(const std::wstring& path);
// Whether a link names a full path rather than a file name.
bool IsFullPathLink(const std::wstring& program);

enum class LinksFileState {
    Missing, // no file: no links, the setting unset
    Read,
    Broken, // the file was moved aside (keptAs) and nothing was read from it
};
struct LinksFileRead {
    LinksFileState state = LinksFileState::Missing;
    std::wstring problem; // what was wrong with a broken file
    std::wstring keptAs;  // where a broken file now is (empty when it could not be moved)
};
// Reads the user's proglinks.txt into `links` (emptied first). A broken file is moved aside as
// proglinks.txt.damaged (or .damaged2 to .damaged9), so the next save cannot replace it.
LinksFileRead ReadProgramLinksFile(CProgramLinks* links);
// Writes `links` to the user's proglinks.txt; false (and logged) on failure.
bool SaveProgramLinksFile(const CProgramLinks& links);
