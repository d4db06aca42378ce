// Two machines sharing one network clipboard file, simulated by two processes of the program
// on one: one sends texts of many lengths with Net Set as fast as it can, the other reads them
// with Net Get as fast as it can. Every Get must see one whole text that was sent (or the
// file's first text): never a mixture of two, a cut one or an empty file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/converter_app.h"
#include "app/main_dlg.h"
#include "platform/backend.h"
#include "tests/stage/headless_stage.h"
#include "tests/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The sender stops after kSets texts or kTimeLimit, whichever comes first: in memory 5000 take
// about two seconds, on a disk that syncs every replace far longer.
constexpr int kSets = 5000;
constexpr int kAtLeast = 1000;
constexpr auto kTimeLimit = std::chrono::seconds(20);

// Text n: a head that names n and the body's length, a body of lines, a tail that names n
// again. Lengths run from a few bytes to about 20000 (under the load's limit), lines under
// the read piece. As the Get shows it: CR LF line ends, one more after the tail.
std::string TextNumber(int n) {
    const int lines = (n * 37) % 200;
    std::string body;
    for (int i = 0; i < lines; ++i) {
        body += std::string(static_cast<size_t>((n + i) % 97), static_cast<char>('a' + i % 26));
        body += "\r\n";
    }
    return "BEGIN " + std::to_string(n) + " " + std::to_string(body.size()) + "\r\n" + body +
           "END " + std::to_string(n);
}

// -1: not a text that was sent; else its number.
int WhichText(const std::string& shown) {
    int n = -1;
    if (std::sscanf(shown.c_str(), "BEGIN %d", &n) != 1 || n < 0 || n > kSets) return -1;
    return shown == TextNumber(n) + "\r\n" ? n : -1;
}

CMainDlg& Main() {
    return *static_cast<CMainDlg*>(AfxGetMainWnd());
}

// One machine: the program on the headless backend with its own profile, the network file set.
struct Machine {
    explicit Machine(const std::filesystem::path& home, const std::filesystem::path& net) {
        std::filesystem::create_directories(home / "config");
        std::ofstream(home / "config" / "kowabi.ini")
            << "[Kowabi]\nNetworkFile=" << net.string() << "\n";
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    }
    // Runs the program until the script ends it; true when nothing went wrong.
    bool Run() {
        std::string arg0 = "/usr/bin/kowabi";
        char* argv[] = {arg0.data(), nullptr};
        theApp.SetUp(1, argv);
        theApp.InitInstance();
        for (const std::string& f : stage.script.Failures())
            std::fprintf(stderr, "%s\n", f.c_str());
        return stage.script.Failures().empty() && stage.seen.Boxes().empty();
    }
    kowabi::testing::HeadlessStageParts stage;
    kowabi::Scenario& script = stage.script;
};

// The sender: every text in turn, each answered OK at the overwrite question.
int Sender(const std::filesystem::path& home, const std::filesystem::path& net,
           const std::filesystem::path& done) {
    Machine m(home, net);
    const Clock::time_point end = Clock::now() + kTimeLimit;
    int sent = 0;
    std::function<void()> next = [&] {
        if (sent == kSets || Clock::now() > end) {
            std::ofstream(done) << sent;
            m.script.Command(IDOK);
            return;
        }
        ++sent;
        Main().GetDlgItem(IDC_TEXT)->SetWindowText(TextNumber(sent).c_str());
        m.script.Command(ID_NET_SET).Command(IDC_NET_OK).Then(next);
    };
    m.script.Then(next);
    return m.Run() ? 0 : 1;
}

// The receiver: Get after Get until the sender is done; reports what it saw on stdout.
int Receiver(const std::filesystem::path& home, const std::filesystem::path& net,
             const std::filesystem::path& done, const std::filesystem::path& report) {
    Machine m(home, net);
    int gets = 0;
    int bad = 0;
    int changes = 0;
    int last = -1;
    std::string firstBad;
    std::function<void()> check = [&] {
        ++gets;
        CString shown;
        Main().GetDlgItem(IDC_TEXT)->GetWindowText(shown);
        const int n = WhichText(shown.str());
        if (n < 0) {
            if (bad++ == 0) firstBad = shown.str().substr(0, 200);
        } else if (n != last) {
            ++changes;
            last = n;
        }
        if (std::filesystem::exists(done)) {
            m.script.Command(IDOK);
            return;
        }
        m.script.Command(ID_NET_GET).Then(check);
    };
    m.script.Command(ID_NET_GET).Then(check);
    const bool ran = m.Run();
    std::ofstream(report) << gets << " " << bad << " " << changes << "\n" << firstBad;
    return ran ? 0 : 1;
}

class TwoMachinesTest : public ::testing::Test {
  protected:
    // In memory where the machine has it: a sync there costs nothing, so thousands of Sets
    // take seconds, and the file is replaced as on any other disk.
    void SetUp() override {
        const char* shm = "/dev/shm/";
        if (::access(shm, W_OK) == 0) {
            std::string tmpl = std::string(shm) + "kowabi_two_machines_XXXXXX";
            if (::mkdtemp(tmpl.data()) != nullptr) {
                dir = tmpl;
                return;
            }
        }
        dir = kowabi::testing::MakeTempFolder("kowabi_two_machines");
    }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir); }
    std::filesystem::path dir;
};

pid_t Spawn(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

int ExitCode(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(TwoMachinesTest, EveryGetSeesOneWholeTextThatWasSet) {
    const auto net = dir / "share" / "clip.txt";
    const auto done = dir / "sender.done";
    const auto report = dir / "receiver.report";
    std::filesystem::create_directories(net.parent_path());
    std::ofstream(net, std::ios::binary) << TextNumber(0);  // the file's text before any Set

    const auto started = Clock::now();
    const pid_t receiver = Spawn([&] { return Receiver(dir / "b", net, done, report); });
    const pid_t sender = Spawn([&] { return Sender(dir / "a", net, done); });
    EXPECT_EQ(ExitCode(sender), 0);
    EXPECT_EQ(ExitCode(receiver), 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

    int sets = 0, gets = 0, bad = 0, changes = 0;
    std::ifstream(done) >> sets;
    std::ifstream in(report);
    in >> gets >> bad >> changes;
    std::string firstBad((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("%d Sets, %d Gets (%d saw a new text), %d wrong, in %.1f s\n", sets, gets, changes,
                bad, seconds);
    EXPECT_EQ(bad, 0) << "first wrong text seen:" << firstBad;
    EXPECT_GE(sets, kAtLeast);
    // The two ran side by side: the receiver saw the file change many times.
    EXPECT_GT(gets, 1000);
    EXPECT_GT(changes, 100);
}

}  // namespace
