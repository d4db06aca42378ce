#pragma once

// Realistic form-mail data for benchmarks, made deterministically: contact-form submissions, one
// a line, with Shift-JIS text percent-encoded the way a browser sends it (upper-case %XX, '+' for
// a space, ASCII letters, digits and * - . _ left as they are), long messages whose line breaks
// arrive as %0D%0A, and now and then a sender whose hex is lower-case.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kowabi::bench {

struct FormDataOptions {
    size_t bytes = size_t{64} << 20;  // at least this much, in whole submissions
    uint64_t seed = 20240601;
    bool crlf = false;  // CR LF after each submission, as a file from Windows has it
};

class FormDataGenerator {
  public:
    explicit FormDataGenerator(uint64_t seed) : state_(seed) {}

    // One submission without its line end.
    std::string Submission() {
        lowerHex_ = Below(100) < 3;
        std::string s;
        Field(s, "name", [&](std::string& t) {
            Japanese(t, 2 + Below(2), kKanjiHeavy);
            t += "\x81\x40";  // ideographic space between family and given name
            Japanese(t, 1 + Below(3), kKanjiHeavy);
        });
        Field(s, "kana", [&](std::string& t) { Japanese(t, 4 + Below(6), kKatakana); });
        Field(s, "email", [&](std::string& t) {
            Ascii(t, 4 + Below(8));
            t += Below(2) ? "." : "_";
            Ascii(t, 3 + Below(6));
            t += Below(2) ? "@example.jp" : "@mail.example.com";
        });
        Field(s, "tel", [&](std::string& t) {
            t += '0';
            Digits(t, 2);
            t += '-';
            Digits(t, 4);
            t += '-';
            Digits(t, 4);
        });
        Field(s, "subject", [&](std::string& t) { Japanese(t, 4 + Below(12), kProse); });
        Field(s, "message", [&](std::string& t) {
            uint32_t lines = 1 + Below(12);
            for (uint32_t i = 0; i < lines; ++i) {
                if (i != 0) t += "\r\n";
                Japanese(t, 10 + Below(110), kProse);
            }
        });
        s.pop_back();  // the last '&'
        return s;
    }

  private:
    enum Mix { kProse, kKanjiHeavy, kKatakana };

    uint64_t Next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }

    template <class Value>
    void Field(std::string& s, const char* name, Value value) {
        std::string raw;
        value(raw);
        s += name;
        s += '=';
        Encode(s, raw);
        s += '&';
    }

    void Encode(std::string& s, const std::string& raw) const {
        const char* hex = lowerHex_ ? "0123456789abcdef" : "0123456789ABCDEF";
        for (unsigned char c : raw) {
            if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                c == '*' || c == '-' || c == '.' || c == '_') {
                s += static_cast<char>(c);
            } else if (c == ' ') {
                s += '+';
            } else {
                s += '%';
                s += hex[c >> 4];
                s += hex[c & 15];
            }
        }
    }

    void Digits(std::string& t, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) t += static_cast<char>('0' + Below(10));
    }

    void Ascii(std::string& t, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) t += static_cast<char>('a' + Below(26));
    }

    // n characters of Shift-JIS text in the given mix.
    void Japanese(std::string& t, uint32_t n, Mix mix) {
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t r = Below(100);
            if (mix == kKatakana || (mix == kProse && r >= 55 && r < 65)) {
                Katakana(t);
            } else if (mix == kKanjiHeavy || (mix == kProse && r >= 65 && r < 90)) {
                Kanji(t);
            } else if (r < 55) {
                t += '\x82';  // hiragana
                t += static_cast<char>(0x9F + Below(0xF1 - 0x9F + 1));
            } else if (r < 95) {
                const char* marks[] = {"\x81\x41", "\x81\x42", "\x81\x45", "\x81\x75", "\x81\x76"};
                t += marks[Below(5)];  // 、 。 ・ 「 」
            } else {
                Digits(t, Below(4));
                t += ' ';
            }
        }
    }

    void Katakana(std::string& t) {
        uint32_t trail = 0x40 + Below(0x96 - 0x40);
        if (trail >= 0x7F) ++trail;
        t += '\x83';
        t += static_cast<char>(trail);
    }

    void Kanji(std::string& t) {
        // Leads 0x89-0x97 and 0x99-0x9F, 0xE0-0xE9: rows where every trail byte is a kanji.
        uint32_t lead = Below(3) ? 0x89 + Below(0x9F - 0x89) : 0xE0 + Below(0xE9 - 0xE0 + 1);
        if (lead >= 0x98 && lead < 0xE0) ++lead;
        uint32_t trail = 0x40 + Below(0xFC - 0x40);
        if (trail >= 0x7F) ++trail;
        t += static_cast<char>(lead);
        t += static_cast<char>(trail);
    }

    uint64_t state_;
    bool lowerHex_ = false;
};

inline std::string GenerateFormData(const FormDataOptions& options = {}) {
    FormDataGenerator gen(options.seed);
    std::string data;
    data.reserve(options.bytes + 8192);
    while (data.size() < options.bytes) {
        data += gen.Submission();
        data += options.crlf ? "\r\n" : "\n";
    }
    return data;
}

// 64 MiB made once per program and shared by its benchmarks: LF line ends, or CR LF.
inline const std::string& SharedFormData(bool crlf) {
    if (crlf) {
        static const std::string data = GenerateFormData({.crlf = true});
        return data;
    }
    static const std::string data = GenerateFormData({});
    return data;
}

}  // namespace kowabi::bench
