/*
 * Starts a program by fork and exec, ends it with signals, and reads its memory and CPU figures
 * from /proc. Running() also collects the exit status, and reaped_ records that, so that Stop()
 * does not signal a pid the system may have given to another process. The /proc readers keep no
 * state and need the process to be still there.
 */
#include "bench/startup/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace kowabi::bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, int closeFd) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        if (closeFd >= 0) close(closeFd);
        execvp(args[0], args.data());
        // _exit leaves out the exit handlers and buffered output copied from the parent, which
        // exit() would run and flush here too.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Running() {
    if (pid_ <= 0 || reaped_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    reaped_ = true;
    return false;
}

void ChildProcess::Stop() {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    // At most 300 waits of 10 ms, about 3 seconds, cut short once Running() has reaped the child.
    for (int i = 0; i < 300 && Running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (Running()) kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
}

Resident ResidentOf(pid_t pid) {
    Resident r;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kib = -1;
        fields >> key >> kib;
        if (key == "VmRSS:") r.total = kib;
        if (key == "RssAnon:") r.anon = kib;
        if (key == "RssFile:") r.file = kib;
        if (key == "RssShmem:") r.shmem = kib;
    }
    return r;
}

double CpuMsOf(pid_t pid) {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error) return -1;
    double ns = 0;
    for (const auto& task : tasks) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) ns += onCpu;
    }
    // The sum is in nanoseconds, over the threads that still exist: 2500000 becomes 2.5.
    return ns / 1e6;
}

}  // namespace kowabi::bench
