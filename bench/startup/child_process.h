#pragma once

// A program started for one measurement: started, asked how much memory it holds, ended.

#include <sys/types.h>

#include <string>
#include <vector>

namespace kowabi::bench {

class ChildProcess {
  public:
    // Starts argv[0] (searched in PATH) with the others as arguments, closing closeFd in it.
    // pid() is -1 when fork fails; a program that cannot be run exits with status 127.
    ChildProcess(const std::vector<std::string>& argv, int closeFd);
    // Ends the program if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool Running();
    // SIGTERM, then SIGKILL if it is still there after a while; reaps it.
    void Stop();

  private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

// Resident memory of a process in KiB, from /proc/PID/status; -1 for a field it lacks.
struct Resident {
    long total = -1;  // VmRSS
    long anon = -1;   // RssAnon: heap, stacks, private data
    long file = -1;   // RssFile: mapped libraries, fonts and other files
    long shmem = -1;  // RssShmem: shared memory, such as an X image shared with the server
};
Resident ResidentOf(pid_t pid);

// Time all threads of a process have run on a CPU so far, in milliseconds (-1 when unknown),
// from /proc/PID/task/*/schedstat: what its start cost apart from waiting.
double CpuMsOf(pid_t pid);

}  // namespace kowabi::bench
