// The pieces of the program that write files, one a command, for the fault table to run under
// real faults: a full disk, an injected error, another user.
//   fault_probe profile-write INI KEY VALUE   sets [Kowabi] KEY; exit 1 when it was not written
//   fault_probe profile-read INI KEY          prints the value, or "(default)"
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files/profile_file.h"

namespace {

constexpr char kSection[] = "Kowabi";

int Usage() {
    std::fputs("usage: fault_probe profile-write INI KEY VALUE | profile-read INI KEY\n", stderr);
    return 2;
}

int ProfileWrite(const char* ini, const char* key, const char* value) {
    if (kowabi::ProfileFile(ini).WriteString(kSection, key, value)) return 0;
    std::fprintf(stderr, "fault_probe: %s: not written\n", ini);
    return 1;
}

int ProfileRead(const char* ini, const char* key) {
    const std::string value = kowabi::ProfileFile(ini).GetString(kSection, key, "(default)");
    std::printf("%s\n", value.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "profile-write" && argc == 5) return ProfileWrite(argv[2], argv[3], argv[4]);
    if (command == "profile-read" && argc == 4) return ProfileRead(argv[2], argv[3]);
    return Usage();
}
