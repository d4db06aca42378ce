#include "platform/files/profile_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/files/path_parts.h"
#include "platform/files/profile_text.h"
#include "platform/files/safe_file_writer.h"

namespace kowabi {
namespace {

// ---- Files ----

enum class ReadResult { kOk, kAbsent, kFailed };

// A profile larger than this is no profile of ours: it is neither read nor replaced.
constexpr off_t kMaxProfileBytes = off_t{16} << 20;

// The whole profile, when it is a regular file of reasonable size: a pipe would block, a link to
// a device would never end, and either must leave the defaults in force.
ReadResult ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::kAbsent : ReadResult::kFailed;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxProfileBytes) {
        close(fd);
        return ReadResult::kFailed;
    }
    char buf[8192];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > static_cast<size_t>(kMaxProfileBytes)) break;  // it grew meanwhile
    }
    close(fd);
    return n == 0 ? ReadResult::kOk : ReadResult::kFailed;
}

// A UTF-8 byte order mark, which an editor may put before the first section: not part of its
// header, and kept when the file is written.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view ByteOrderMarkOf(std::string_view text) {
    return text.substr(0, text.rfind(kByteOrderMark, 0) == 0 ? kByteOrderMark.size() : 0);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(ByteOrderMarkOf(text).size());
}

// Creates the folder and its missing parents, private to the user as XDG asks for.
bool EnsureFolder(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (errno != ENOENT || !EnsureFolder(FolderOf(folder))) return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The one checked writer, replacing by rename only: a reader sees either the whole old profile or
// the whole new one, and a profile it cannot replace so (several hard links, an owner it cannot
// keep, a folder refusing new files) is left as it is.
bool ReplaceFile(const std::string& target, std::string_view data) {
    return WriteFileSafely(target, data).Ok();
}

std::string HomeFolder() {
    const char* home = getenv("HOME");
    if (home && *home) return home;
    const passwd* pw = getpwuid(getuid());
    return (pw && pw->pw_dir) ? pw->pw_dir : ".";
}

}  // namespace

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {}

int ProfileFile::GetInt(std::string_view section, std::string_view key, int def) const {
    std::string text;
    if (ReadWholeFile(path_, text) != ReadResult::kOk) return def;
    std::optional<std::string_view> value = ProfileValue(WithoutByteOrderMark(text), section, key);
    if (!value || value->empty()) return def;
    return ProfileInt(*value);
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view def) const {
    std::string text;
    if (ReadWholeFile(path_, text) != ReadResult::kOk) return std::string(def);
    return std::string(ProfileValue(WithoutByteOrderMark(text), section, key).value_or(def));
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    if (!ProfileLineHolds(section, key, value)) return false;
    const std::string& target = path_;
    std::string text;
    ReadResult read = ReadWholeFile(target, text);
    // A profile that exists but cannot be read must not be replaced by one holding one key.
    if (read == ReadResult::kFailed) return false;
    if (read == ReadResult::kAbsent && !EnsureFolder(FolderOf(target))) return false;
    const std::string_view body = WithoutByteOrderMark(text);
    // A value already there is not written again: the file, its links and its times stay.
    if (read == ReadResult::kOk && ProfileValue(body, section, key) == value) return true;
    std::string written(ByteOrderMarkOf(text));
    written += ProfileWithValue(body, section, key, value);
    return ReplaceFile(target, written);
}

std::string DefaultProfilePath(std::string_view appName) {
    const char* xdg = getenv("XDG_CONFIG_HOME");
    // XDG: a relative value is invalid and is ignored.
    std::string folder = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.config";
    return folder + "/" + std::string(appName) + ".ini";
}

}  // namespace kowabi
