/*
 * Reads the macro libraries on a worker thread and hands what it finds to the thread that started
 * the load. Start resets the shared state and launches Read, which waits until released, reads
 * OrgMac and then the Mac and BMac libraries, and appends each batch to m_found under m_lock,
 * posting at most one notice at a time. Take runs on the owning thread: it swaps m_found out, adds
 * the entries to the lists, and joins the worker once it sees m_done. Finish releases the worker,
 * joins it and takes the rest, while Cancel joins it and drops what was not taken. The free
 * functions at the end all act on the single instance g_load.
 */
#include "macro/MacroLibraryLoad.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "config/GlobalVars.h"
#include "macro/MacroCodec.h"
#include "macro/MacroLibrary.h"

namespace {

// A macro found by the load, for the list of its library.
struct FoundMacro {
    const MacroLibraryKind* kind;
    bool checkButtons; // the library's macros, unlike OrgMac's, are taken only with allowed mouse buttons
    LibraryMacro macro;
};

class CLibraryLoad {
public:
    // A held load is released first; otherwise the worker would wait on m_go forever and the join
    // would never return.
    ~CLibraryLoad() {
        Release();
        if (m_thread.joinable()) m_thread.join();
    }

    bool Start(HWND window, UINT message, bool held) {
        // A running load is joined and taken before its state is reset. Assigning to a
        // still-joinable m_thread below would call std::terminate.
        Finish();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // With held, m_released stays false, so Read blocks on m_go until Release or Finish.
            m_released = !held;
        }
        m_cancelled = false;
        m_window = window;
        m_message = message;
        m_owner = GetCurrentThreadId();
        m_done = false;
        m_running = true;
        // The setting is read once here, so the worker never reads gVar itself.
        const bool descend = gVar.MacroDir != 0;
        try {
            m_thread = std::thread([this, descend] { Read(descend); });
        } catch (const std::system_error&) {
            // Without a thread, the load is released so Read's wait passes at once. It then reads
            // on this thread, and Finish adds every batch, because m_running is still true.
            Release();
            Read(descend);
            Finish();
            return false;
        }
        return true;
    }

    bool Take() {
        if (!m_running) return false;
        std::vector<FoundMacro> found;
        bool done = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // The swap happens under the lock, so the lists are filled outside it while the worker
            // keeps appending. Clearing m_noticePending lets the next Hand post a new notice.
            found.swap(m_found);
            m_noticePending = false;
            done = m_done;
        }
        const uint32_t allowed = static_cast<uint32_t>(g_nAllowedMouseButtons);
        for (const FoundMacro& each : found) {
            // Only Mac entries are filtered: an entry is skipped when it uses a button outside
            // g_nAllowedMouseButtons. For example, with allowed 0b011 and buttonsUsed 0b100 the
            // entry is skipped. OrgMac and BMac entries are always added.
            if (each.checkButtons && !each.kind->bullets && (each.macro.summary.buttonsUsed & ~allowed)) continue;
            AddLibraryEntry(*each.kind, each.macro.summary, each.macro.path);
        }
        // done is read in the same locked step as the swap. Read sets m_done only after its last
        // Hand, so when done is true every batch has just been taken.
        if (!done) return true;
        if (m_thread.joinable()) m_thread.join();
        m_running = false;
        return false;
    }

    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_released = true;
        }
        m_go.notify_all();
    }

    // Release comes first so that a held load reads and ends, which lets the join return. The Take
    // after the join finds m_done set and adds everything left.
    void Finish() {
        if (!m_running) return;
        Release();
        if (m_thread.joinable()) m_thread.join();
        Take();
    }

    // Ends the load without taking what it has not handed over (the program ends): the walk stops before
    // its next batch, and a held load never starts reading.
    void Cancel() {
        if (!m_running) return;
        m_cancelled = true;
        Release();
        if (m_thread.joinable()) m_thread.join();
        // The worker is joined; what it handed over but was never taken is discarded here.
        std::lock_guard<std::mutex> lock(m_lock);
        m_found.clear();
        m_running = false;
    }

    // Only the thread that called Start counts, so SettleMacroLibraryLoad on another thread does
    // nothing.
    bool RunningOn(DWORD thread) const { return m_running && m_owner == thread; }

private:
    void Read(bool descend) {
        {
            std::unique_lock<std::mutex> lock(m_lock);
            // The predicate also covers a Release made before the wait began, and spurious
            // wakeups.
            m_go.wait(lock, [this] { return m_released; });
        }
        // Cancellation is checked before OrgMac, before each library and, inside ReadWholeLibrary,
        // between batches. A batch already being read finishes first.
        const auto stopped = [this] { return m_cancelled.load(); };
        if (!stopped())
            ReadOrgMacros([this](const MacroLibraryKind& kind, const LibraryMacro& macro) {
            // OrgMac macros are handed one at a time, with checkButtons false.
            std::vector<FoundMacro> one{{&kind, false, macro}};
            Hand(one);
        });
        for (const MacroLibraryKind* kind : {&kMacroLibrary, &kBulletLibrary}) {
            if (stopped()) break;
            ReadWholeLibrary(*kind, descend, [&](std::vector<LibraryMacro>& batch) {
                std::vector<FoundMacro> found;
                found.reserve(batch.size());
                for (LibraryMacro& macro : batch)
                    found.push_back({kind, true, std::move(macro)});
                Hand(found);
            }, stopped);
        }
        std::lock_guard<std::mutex> lock(m_lock);
        // m_done is set under the lock after the last Hand, so Take sees it together with the
        // final batch.
        m_done = true;
        Notify();
    }

    void Hand(std::vector<FoundMacro>& found) {
        std::lock_guard<std::mutex> lock(m_lock);
        for (FoundMacro& each : found)
            m_found.push_back(std::move(each));
        Notify();
    }

    // With m_lock held: one notice waits at a time.
    void Notify() {
        // The flag stays set until Take clears it, so at most one notice is queued. A failed post
        // leaves it false, and the next Hand tries again.
        if (!m_window || m_noticePending) return;
        m_noticePending = PostMessageW(m_window, m_message, 0, 0) != FALSE;
    }

    HWND m_window = nullptr;
    UINT m_message = 0;
    DWORD m_owner = 0;
    bool m_running = false; // started and not yet all taken
    std::thread m_thread;
    std::mutex m_lock; // guards what follows
    std::condition_variable m_go;
    bool m_released = true; // a held load reads nothing before it is released
    std::atomic<bool> m_cancelled{false};
    std::vector<FoundMacro> m_found;
    bool m_done = false;
    bool m_noticePending = false;
};

// At program exit, the destructor releases and joins a worker that is still running.
CLibraryLoad g_load;

} // namespace

bool StartLoadingMacroLibraries(HWND window, UINT message, bool held) {
    return g_load.Start(window, message, held);
}

void ReleaseMacroLibraryLoad() {
    g_load.Release();
}

void SettleMacroLibraryLoad() {
    if (g_load.RunningOn(GetCurrentThreadId())) g_load.Finish();
}

void CancelLoadingMacroLibraries() {
    g_load.Cancel();
}

bool TakeLoadedMacros() {
    return g_load.Take();
}

void FinishLoadingMacroLibraries() {
    g_load.Finish();
}

bool MacroLibrariesLoadingHere() {
    return g_load.RunningOn(GetCurrentThreadId());
}
