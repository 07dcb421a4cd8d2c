#include "commands/signal_cleanup.hpp"

#ifndef _WIN32
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

#include <signal.h>
#include <unistd.h>
#endif

namespace mathpractice {

#ifndef _WIN32
namespace {

// A class set in flight holds up to nine: the combined pair's temporary files and names, and
// a pupil's two temporary files, two claimed names and the finished worksheet.
constexpr int slot_count = 16;
constexpr std::size_t max_path_bytes = 4096;
// The signals that end a process by default and that a user or a closed pipe may send.
constexpr int cleaned_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ};

// A signal handler may touch only what is ready at any moment, so the paths live in fixed
// slots, each published by its flag once its text is complete. This table is the process's
// one shared record of the temporary files in flight.
struct Slot {
    std::atomic<bool> in_use{false};
    std::atomic<bool> ready{false};
    char path[max_path_bytes];
};
Slot slots[slot_count];

extern "C" void remove_temporaries_and_end(int signal_number) {
    for (Slot& slot : slots) {
        if (slot.ready.load()) ::unlink(slot.path);
    }
    // End the process as the signal would have, so the parent sees the real cause.
    std::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

void install_handlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int signal_number : cleaned_signals) {
            struct sigaction previous {};
            if (::sigaction(signal_number, nullptr, &previous) != 0) continue;
            // A program that handles or ignores the signal itself keeps its choice.
            if (previous.sa_handler != SIG_DFL || (previous.sa_flags & SA_SIGINFO) != 0) continue;
            struct sigaction action {};
            action.sa_handler = remove_temporaries_and_end;
            sigemptyset(&action.sa_mask);
            for (int other : cleaned_signals) sigaddset(&action.sa_mask, other);
            ::sigaction(signal_number, &action, nullptr);
        }
    });
}

}  // namespace

RemoveOnSignal::RemoveOnSignal(const std::filesystem::path& path) {
    const std::string& text = path.native();
    if (text.size() >= max_path_bytes) return;
    install_handlers();
    for (int index = 0; index < slot_count; ++index) {
        bool expected = false;
        if (slots[index].in_use.compare_exchange_strong(expected, true)) {
            std::memcpy(slots[index].path, text.c_str(), text.size() + 1);
            slots[index].ready.store(true);
            slot_ = index;
            return;
        }
    }
}

RemoveOnSignal::~RemoveOnSignal() {
    if (slot_ < 0) return;
    slots[slot_].ready.store(false);
    slots[slot_].in_use.store(false);
}

#else

RemoveOnSignal::RemoveOnSignal(const std::filesystem::path&) {}
RemoveOnSignal::~RemoveOnSignal() = default;

#endif

}  // namespace mathpractice
