// Reading many library files at once: the cold scan of a large library spends nearly all its time opening
// files, and on Windows several opens in flight overlap (the file system, and a virus scanner hooked into
// every open, work on one file while another waits).
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "macro/MacroLibrary.h"

namespace {

// Fewer files than this are read on the calling thread: starting threads would cost more than it saves.
constexpr size_t kFilesPerThread = 64;
// At most this many opens in flight: one per processor, as on Windows an open mostly keeps a processor busy
// in the file system and its filters; beyond four the gain is small beside the threads' own cost.
constexpr int kMostReadThreads = 4;
int g_readThreads = 0; // 0: one per processor, at most kMostReadThreads

int ThreadsFor(size_t files) {
    int threads = g_readThreads;
    if (threads <= 0) {
        unsigned processors = std::thread::hardware_concurrency();
        threads = processors == 0 ? 1 : int(processors < unsigned(kMostReadThreads) ? processors : kMostReadThreads);
    }
    size_t useful = files / kFilesPerThread;
    if (useful < size_t(threads)) threads = int(useful);
    return threads < 1 ? 1 : threads;
}

} // namespace

void SetLibraryReadThreads(int threads) {
    g_readThreads = threads;
}

void ReadLibraryFiles(const std::vector<std::wstring>& paths, std::vector<LibraryFileRead>* out) {
    out->assign(paths.size(), LibraryFileRead{});
    auto readOne = [&](size_t i) { (*out)[i].contents = ReadLibraryFileContents(paths[i], &(*out)[i].macro); };
    const int threads = ThreadsFor(paths.size());
    if (threads == 1) {
        for (size_t i = 0; i < paths.size(); ++i)
            readOne(i);
        return;
    }
    // Each worker takes the next unread file; every result has its own slot, so nothing else is shared.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < paths.size(); i = next++)
            readOne(i);
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no more threads: the others and this one read the rest
        }
    }
    work();
    for (std::thread& worker : workers)
        worker.join();
}
