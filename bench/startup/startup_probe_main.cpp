// kowabi-startup-probe: starts a program and measures how long it takes to show its window.
//
// usage: kowabi-startup-probe [--settle MS] [--timeout S] TITLE PROGRAM [ARG...]
//
// Listens on $DISPLAY, starts PROGRAM, and waits for a viewable top-level window of that
// process titled TITLE to be drawn into. Once that window has been up for MS milliseconds
// (default 300), reads the process's resident memory, ends the process and prints one line:
//   TITLED_MS PAINTED_MS FIRST_MS WIDTH HEIGHT VMRSS_KIB RSSANON_KIB RSSFILE_KIB RSSSHMEM_KIB
//   CPU_MS
// TITLED: the window is viewable with the title; PAINTED: the program's first drawing into it
// from then on; FIRST: its first viewable top-level window, whatever the title; all since just
// before the start. CPU: the time the process had run on a CPU when it had painted. Exits 1 when
// the window does not come in time (default 30 s) or the program ends first, 2 on a wrong command
// line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/startup/child_process.h"
#include "bench/startup/window_watch.h"

namespace {

using kowabi::bench::WindowWatch;

struct Options {
    int settleMs = 300;
    int timeoutS = 30;
    std::string title;
    std::vector<std::string> command;
};

bool Parse(int argc, char** argv, Options& o) {
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        char* end = nullptr;
        const long value = std::strtol(argv[i + 1], &end, 10);
        if (*end != '\0' || value < 0) return false;
        if (std::strcmp(argv[i], "--settle") == 0) {
            o.settleMs = static_cast<int>(value);
        } else if (std::strcmp(argv[i], "--timeout") == 0) {
            o.timeoutS = static_cast<int>(value);
        } else {
            return false;
        }
    }
    if (argc - i < 2) return false;
    o.title = argv[i];
    o.command.assign(argv + i + 1, argv + argc);
    return true;
}

double MsSince(WindowWatch::Clock::time_point start, WindowWatch::Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: kowabi-startup-probe [--settle MS] [--timeout S] TITLE PROGRAM "
                     "[ARG...]\n");
        return 2;
    }
    WindowWatch watch;
    if (!watch.ok()) {
        std::fprintf(stderr,
                     "kowabi-startup-probe: cannot listen on the display (or it lacks DAMAGE)\n");
        return 1;
    }
    const auto start = WindowWatch::Clock::now();
    kowabi::bench::ChildProcess child(o.command, watch.Fd());
    if (child.pid() < 0) {
        std::perror("kowabi-startup-probe: fork");
        return 1;
    }
    WindowWatch::Seen seen;
    const bool shown = watch.WaitFor(
        child.pid(), o.title, start + std::chrono::seconds(o.timeoutS),
        [&child] { return child.Running(); }, seen);
    if (!shown) {
        std::fprintf(stderr, "kowabi-startup-probe: %s showed no window titled \"%s\" and drawn\n",
                     o.command[0].c_str(), o.title.c_str());
        return 1;
    }
    const double cpuMs = kowabi::bench::CpuMsOf(child.pid());
    std::this_thread::sleep_for(std::chrono::milliseconds(o.settleMs));
    const kowabi::bench::Resident rss = kowabi::bench::ResidentOf(child.pid());
    if (!child.Running() || rss.total < 0) {
        std::fprintf(stderr, "kowabi-startup-probe: %s ended while its window was up\n",
                     o.command[0].c_str());
        return 1;
    }
    child.Stop();
    std::printf("%.2f %.2f %.2f %d %d %ld %ld %ld %ld %.2f\n", MsSince(start, seen.titled),
                MsSince(start, seen.painted), MsSince(start, seen.firstViewable), seen.width,
                seen.height, rss.total, rss.anon, rss.file, rss.shmem, cpuMs);
    return 0;
}
