#include "platform/files/profile_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/files/path_parts.h"
#include "platform/files/safe_file_writer.h"

namespace kowabi {
namespace {

// ---- Lines of INI text ----

struct Line {
    std::string_view body;  // without its line end
    std::string_view eol;   // "\r\n", "\n", "\r", or "" for a last line without one
};

// Lines as editors of every system end them: CR LF, LF, or a lone CR (old Mac), also mixed in
// one file; each keeps its own end, so a write gives back the ends the file had.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.push_back({text, {}});
            break;
        }
        const size_t eolLen = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({text.substr(0, end), text.substr(end, eolLen)});
        text.remove_prefix(end + eolLen);
    }
    return lines;
}

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kBlank = " \t";
    size_t first = s.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlank) + 1 - first);
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// The section name of a header line "[name]", or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view body) {
    std::string_view t = Trim(body);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    return Trim(t.substr(0, t.find(']')));
}

struct KeyLine {
    std::string_view key;
    size_t valueStart;  // offset in the line's body of the value's first character
};

// Key and value position of a "key=value" line; comments and lines without '=' are no keys.
std::optional<KeyLine> ParseKeyLine(std::string_view body) {
    std::string_view t = Trim(body);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return std::nullopt;
    size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    size_t valueStart = body.find_first_not_of(" \t", eq + 1);
    return KeyLine{Trim(body.substr(0, eq)),
                   valueStart == std::string_view::npos ? body.size() : valueStart};
}

// Where a key stands. Like the Windows profile, only the first section of a name counts, and
// within it the first line of the key.
struct Location {
    std::optional<size_t> header;  // line index of the section's header
    std::optional<size_t> keyLine;
    size_t lastInSection = 0;  // the section's last key line, or its header
};

Location Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location loc;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto name = SectionName(lines[i].body)) {
            if (loc.header) break;
            if (SameName(*name, section)) loc.header = loc.lastInSection = i;
            continue;
        }
        if (!loc.header) continue;
        if (auto kl = ParseKeyLine(lines[i].body)) {
            loc.lastInSection = i;
            if (!loc.keyLine && SameName(kl->key, key)) loc.keyLine = i;
        }
    }
    return loc;
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
    std::vector<Line> lines = SplitLines(text);
    Location loc = Locate(lines, Trim(section), Trim(key));
    if (!loc.keyLine) return std::nullopt;
    std::string_view body = lines[*loc.keyLine].body;
    return Trim(body.substr(ParseKeyLine(body)->valueStart));
}

// The line end for a line added after line `after`: that line's own, so a CR LF section stays
// CR LF; when it has none (the file's last line), the file's first line end, else LF.
std::string_view NewLineEnd(const std::vector<Line>& lines, size_t after) {
    if (after < lines.size() && !lines[after].eol.empty()) return lines[after].eol;
    for (const Line& l : lines) {
        if (!l.eol.empty()) return l.eol;
    }
    return "\n";
}

void AppendLine(std::string& out, const Line& l) {
    out.append(l.body);
    out.append(l.eol);
}

// The text with one key set. Every line but the key's own is copied as it is; the key's line
// keeps its spelling and spacing up to the value.
std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
    std::vector<Line> lines = SplitLines(text);
    Location loc = Locate(lines, section, key);
    std::string_view eol = NewLineEnd(lines, loc.header ? loc.lastInSection : lines.size() - 1);
    std::string newKeyLine = std::string(key) + "=" + std::string(value);
    std::string out;
    out.reserve(text.size() + newKeyLine.size() + section.size() + 8);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (loc.keyLine == i) {
            out.append(l.body.substr(0, ParseKeyLine(l.body)->valueStart));
            out.append(value);
            out.append(l.eol);
            continue;
        }
        AppendLine(out, l);
        if (loc.header && !loc.keyLine && loc.lastInSection == i) {
            if (l.eol.empty()) out.append(eol);
            out.append(newKeyLine).append(eol);
        }
    }
    if (!loc.header) {
        if (!lines.empty() && lines.back().eol.empty()) out.append(eol);
        if (!lines.empty() && !Trim(lines.back().body).empty()) out.append(eol);
        out.append("[").append(section).append("]").append(eol);
        out.append(newKeyLine).append(eol);
    }
    return out;
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Whether the names and the value fit one header and one key line that read back the same.
bool Representable(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) {
        return false;
    }
    if (section.find(']') != std::string_view::npos) return false;
    return !key.empty() && key.find('=') == std::string_view::npos && key.front() != ';' &&
           key.front() != '#' && key.front() != '[';
}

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

// Parses "[+-]digits" as Windows' GetPrivateProfileInt does: stops at the first non-digit,
// 0 when there is no digit, and wraps like a 32-bit unsigned sum.
int ParseLeadingInt(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    uint32_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        n = n * 10u + static_cast<uint32_t>(c - '0');
    }
    return static_cast<int>(negative ? 0u - n : n);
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
    std::optional<std::string_view> value = FindValue(WithoutByteOrderMark(text), section, key);
    if (!value || value->empty()) return def;
    return ParseLeadingInt(*value);
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view def) const {
    std::string text;
    if (ReadWholeFile(path_, text) != ReadResult::kOk) return std::string(def);
    return std::string(FindValue(WithoutByteOrderMark(text), section, key).value_or(def));
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (!Representable(section, key, value)) return false;
    const std::string& target = path_;
    std::string text;
    ReadResult read = ReadWholeFile(target, text);
    // A profile that exists but cannot be read must not be replaced by one holding one key.
    if (read == ReadResult::kFailed) return false;
    if (read == ReadResult::kAbsent && !EnsureFolder(FolderOf(target))) return false;
    const std::string_view body = WithoutByteOrderMark(text);
    // A value already there is not written again: the file, its links and its times stay.
    if (read == ReadResult::kOk && FindValue(body, section, key) == value) return true;
    std::string written(ByteOrderMarkOf(text));
    written += WithValue(body, section, key, value);
    return ReplaceFile(target, written);
}

std::string DefaultProfilePath(std::string_view appName) {
    const char* xdg = getenv("XDG_CONFIG_HOME");
    // XDG: a relative value is invalid and is ignored.
    std::string folder = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.config";
    return folder + "/" + std::string(appName) + ".ini";
}

}  // namespace kowabi
