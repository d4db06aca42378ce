// A byte string with the interface the application code expects. It holds bytes, not
// characters: the document is code page 932, everything else UTF-8.
#pragma once

#include <string>
#include <string_view>

class CString {
  public:
    CString() = default;
    CString(const char* s) : m_data(s ? s : "") {}    // NOLINT: implicit as in the original
    CString(std::string s) : m_data(std::move(s)) {}  // NOLINT
    CString(std::string_view s) : m_data(s) {}        // NOLINT
    CString(const char* s, int length) : m_data(s, static_cast<size_t>(length)) {}

    int GetLength() const { return static_cast<int>(m_data.size()); }
    bool IsEmpty() const { return m_data.empty(); }
    void Empty() { m_data.clear(); }
    char GetAt(int i) const { return m_data[static_cast<size_t>(i)]; }
    void SetAt(int i, char c) { m_data[static_cast<size_t>(i)] = c; }
    char operator[](int i) const { return GetAt(i); }

    // printf-style formatting; the result may be of any length.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    operator const char*() const { return m_data.c_str(); }  // NOLINT
    const std::string& str() const { return m_data; }
    std::string& str() { return m_data; }
    std::string_view view() const { return m_data; }

    CString& operator=(const char* s) {
        m_data = s ? s : "";
        return *this;
    }
    CString& operator+=(const CString& s) {
        m_data += s.m_data;
        return *this;
    }
    CString& operator+=(const char* s) {
        m_data += s;
        return *this;
    }
    CString& operator+=(char c) {
        m_data += c;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) { return a.m_data + b.m_data; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_data == b.m_data; }
    friend bool operator==(const CString& a, const char* b) { return a.m_data == b; }

  private:
    std::string m_data;
};
