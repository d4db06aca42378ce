#include "platform/files/stray_file_guard.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace kowabi {
namespace {

constexpr int kSlots = 8;  // writers at once
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A slot is written while `used` is false and read by the handler only once `used` is true, so
// the handler never sees half a name.
struct Slot {
    std::atomic<bool> used{false};
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};

Slot g_slots[kSlots];
std::mutex g_claim;  // between threads registering; the handler takes no lock
bool g_installed = false;

// Only async-signal-safe calls: unlinkat, sigaction, raise.
void RemoveStrays(int signal) {
    for (Slot& slot : g_slots) {
        if (slot.used.load()) unlinkat(slot.folder, slot.name, 0);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);  // delivered once this handler returns: the program ends as it would have
}

bool InstallHandlers() {
    if (g_installed) return true;
    for (int signal : kSignals) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) != 0) return false;
        if (now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO)) continue;  // not ours
        struct sigaction ours {};
        ours.sa_handler = RemoveStrays;
        sigfillset(&ours.sa_mask);  // no second signal while the files are being removed
        if (sigaction(signal, &ours, nullptr) != 0) return false;
    }
    g_installed = true;
    return true;
}

}  // namespace

bool GuardStrayFile(int folderFd, const std::string& name) {
    if (name.size() > NAME_MAX) return false;
    std::lock_guard<std::mutex> hold(g_claim);
    if (!InstallHandlers()) return false;
    for (Slot& slot : g_slots) {
        if (slot.used.load()) continue;
        slot.folder = folderFd;
        std::memcpy(slot.name, name.c_str(), name.size() + 1);
        slot.used.store(true);
        return true;
    }
    return false;
}

void ForgetStrayFile(int folderFd, const std::string& name) {
    std::lock_guard<std::mutex> hold(g_claim);
    for (Slot& slot : g_slots) {
        if (slot.used.load() && slot.folder == folderFd && name == slot.name) {
            slot.used.store(false);
            return;
        }
    }
}

}  // namespace kowabi
