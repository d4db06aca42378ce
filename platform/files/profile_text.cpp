#include "platform/files/profile_text.h"

#include <cstdint>
#include <vector>

namespace kowabi {
namespace {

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

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

std::optional<std::string_view> ProfileValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    std::vector<Line> lines = SplitLines(text);
    Location loc = Locate(lines, Trim(section), Trim(key));
    if (!loc.keyLine) return std::nullopt;
    std::string_view body = lines[*loc.keyLine].body;
    return Trim(body.substr(ParseKeyLine(body)->valueStart));
}

std::string ProfileWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    std::vector<Line> lines = SplitLines(text);
    Location loc = Locate(lines, section, key);
    std::string_view eol = NewLineEnd(lines, loc.header ? loc.lastInSection : lines.size() - 1);
    std::string newKeyLine = std::string(key) + "=" + std::string(value);
    std::string out;
    out.reserve(text.size() + newKeyLine.size() + section.size() + 8);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (loc.keyLine == i) {
            // A value that brings blanks of its own takes the place of the line's: kept too, they
            // would add up, write after write.
            const size_t kept = value.empty() || (value[0] != ' ' && value[0] != '\t')
                                    ? ParseKeyLine(l.body)->valueStart
                                    : l.body.find('=') + 1;
            out.append(l.body.substr(0, kept));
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

bool ProfileLineHolds(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) {
        return false;
    }
    if (section.find(']') != std::string_view::npos) return false;
    return !key.empty() && key.find('=') == std::string_view::npos && key.front() != ';' &&
           key.front() != '#' && key.front() != '[';
}

int ProfileInt(std::string_view s) {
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

}  // namespace kowabi
