/*
 * Keeps one process-wide store of decoded pictures keyed by lower-cased path, filled by a single
 * background thread. Start lists the folder's PNG files whose headers show both sides within the
 * limit and decodes them. Settle chains a new thread that first joins the running one and then
 * decodes extra paths, so decodes never overlap. CopyOf hands out clones under the lock, and
 * Finish stops and joins the thread and empties the store. Start always finishes an earlier run
 * first, and the active flag lets CopyOf return at once when nothing was started.
 */
#include "ui/controls/SkinPrefetch.h"

#include <windows.h>

#include <atomic>
#include <cwctype>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "ui/controls/ImageFileHeader.h"
#include "ui/controls/SkinPaths.h"

namespace skinprefetch {
namespace {

// The lock guards only the map; decoding itself runs outside it, so CopyOf is not held up by a
// slow file.
struct State {
    std::mutex lock;
    std::map<std::wstring, SkinImagePtr> pictures;  // by lower-case path
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> active{false};  // pictures may be there: spares CopyOf the lock otherwise

    // A program that ends without Finish still stops the thread before its pictures go.
    ~State() {
        stop = true;
        if (thread.joinable()) thread.join();
    }
};

State& Shared() {
    static State state;
    return state;
}

std::wstring Key(const std::wstring& path) {
    std::wstring key = path;
    for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
    return key;
}

std::vector<std::wstring> SmallPictures(const std::wstring& folder, int maxSide) {
    std::vector<std::wstring> paths;
    WIN32_FIND_DATAW found;
    // The folder must end in a backslash, since the pattern and each file name are appended to it
    // directly.
    HANDLE search = FindFirstFileW((folder + L"*.png").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return paths;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::wstring path = folder + found.cFileName;
        int64_t width = 0, height = 0;
        // Files longer than 259 characters, or whose header size is not Known, or with either side
        // above maxSide are left out of the list.
        if (path.size() <= 259 && ImageFileSize(path, &width, &height) == HeaderSize::Known && width <= maxSide &&
            height <= maxSide)
            paths.push_back(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return paths;
}

// Decodes `paths` in turn into the shared pictures until told to stop; those already there are skipped.
void Decode(State& state, const std::vector<std::wstring>& paths) {
    for (const std::wstring& path : paths) {
        // Stop is checked only between files, so Finish waits for the picture being decoded.
        if (state.stop) return;
        {
            std::lock_guard<std::mutex> guard(state.lock);
            // A path already stored, for instance listed by both Start and Settle, is skipped; the
            // lock is released before Load so CopyOf can run meanwhile.
            if (state.pictures.count(Key(path))) continue;
        }
        SkinImagePtr picture = SkinImage::Load(path);
        if (!picture) continue;
        std::lock_guard<std::mutex> guard(state.lock);
        // emplace keeps any entry already stored under this key rather than replacing it.
        state.pictures.emplace(Key(path), std::move(picture));
    }
}

}  // namespace

void Start(const std::wstring& folder, int maxSide) {
    Finish();
    if (folder.empty()) return;
    State& state = Shared();
    state.stop = false;
    state.active = true;
    // folder and maxSide are captured by value; state is the function-local static, which outlives
    // the thread.
    state.thread = std::thread([folder, maxSide, &state] { Decode(state, SmallPictures(folder, maxSide)); });
}

void Settle(const std::vector<std::wstring>& later) {
    State& state = Shared();
    if (!state.active) return;
    std::thread previous = std::move(state.thread);
    // The running thread is moved into the new one, which joins it first, so the later paths wait
    // behind the folder's files and only one decode runs at a time.
    state.thread = std::thread([later, &state, previous = std::move(previous)]() mutable {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
        if (previous.joinable()) previous.join();
        Decode(state, later);
    });
}

void Finish() {
    State& state = Shared();
    state.stop = true;
    if (state.thread.joinable()) state.thread.join();
    std::lock_guard<std::mutex> guard(state.lock);
    state.pictures.clear();
    state.active = false;
}

void Wait() {
    State& state = Shared();
    if (state.thread.joinable()) state.thread.join();
}

void StartSkin() {
    constexpr int kSmallPictureSide = 256;
    Start(GetSkinFolder(), kSmallPictureSide);
}

void SettleSkin() {
    const std::wstring current = GetSkinFolder(), fixed = FixedSkinFolder();
    std::vector<std::wstring> later;
    // macro_nr.png comes from the current skin, the rest from the fixed folder; a path
    // JoinSkinPath refuses is pushed as an empty string.
    for (const wchar_t* name : {L"macro_nr.png"}) later.push_back(JoinSkinPath(current, name));
    for (const wchar_t* name : {L"pickfundlg.png", L"msg_nr.png", L"msgico.png", L"open.png", L"close.png"})
        later.push_back(JoinSkinPath(fixed, name));
    Settle(later);
}

SkinImagePtr CopyOf(const std::wstring& path) {
    State& state = Shared();
    if (!state.active) return nullptr;
    std::lock_guard<std::mutex> guard(state.lock);
    auto found = state.pictures.find(Key(path));
    // A clone is returned so the stored picture stays for later callers.
    return found == state.pictures.end() ? nullptr : found->second->Clone();
}

}  // namespace skinprefetch
