#include "platform/print/PdfCheck.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace print {

namespace {

// `size` bytes of the file at `offset`; fewer where the file ends.
std::string ReadAt(int fd, off_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) { return IsSpace(c) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads PDF tokens from bytes read at a known offset of the file.
class Scanner {
public:
    explicit Scanner(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Position() const { return m_at; }
    bool AtEnd() const { return m_at >= m_bytes.size(); }
    char Peek() const { return m_bytes[m_at]; }

    // Skips white space; returns whether there was any.
    bool SkipSpace() {
        const std::size_t from = m_at;
        while (!AtEnd() && IsSpace(Peek())) ++m_at;
        return m_at != from;
    }
    // Skips spaces within a line.
    void SkipBlanks() {
        while (!AtEnd() && Peek() == ' ') ++m_at;
    }
    // Takes `word` when it stands here, ended by a delimiter or the end of the bytes.
    bool Keyword(std::string_view word) {
        if (m_bytes.substr(m_at, word.size()) != word) return false;
        const std::size_t after = m_at + word.size();
        if (after < m_bytes.size() && !IsDelimiter(m_bytes[after])) return false;
        m_at = after;
        return true;
    }
    // Takes an unsigned integer.
    bool Number(long long& value) {
        const char* from = m_bytes.data() + m_at;
        const char* to = m_bytes.data() + m_bytes.size();
        if (from == to || !IsDigit(*from)) return false;
        const auto [end, ec] = std::from_chars(from, to, value);
        if (ec != std::errc()) return false;
        m_at += static_cast<std::size_t>(end - from);
        return true;
    }
    // Takes one line end: "\r\n", "\n" or "\r".
    bool LineEnd() {
        if (m_bytes.substr(m_at, 2) == "\r\n") {
            m_at += 2;
            return true;
        }
        if (!AtEnd() && (Peek() == '\n' || Peek() == '\r')) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Takes a name ("/Type"), giving it without its slash.
    bool Name(std::string_view& name) {
        if (AtEnd() || Peek() != '/') return false;
        const std::size_t from = ++m_at;
        while (!AtEnd() && !IsDelimiter(Peek())) ++m_at;
        name = m_bytes.substr(from, m_at - from);
        return true;
    }
    // Takes any one object or part of one; false where the bytes end inside it.
    bool Skip() {
        const char c = Peek();
        if (m_bytes.substr(m_at, 2) == "<<" || m_bytes.substr(m_at, 2) == ">>") {
            m_at += 2;
        } else if (c == '<') {
            const std::size_t end = m_bytes.find('>', m_at);
            if (end == std::string_view::npos) return false;
            m_at = end + 1;
        } else if (c == '(') {
            int depth = 0;
            for (; !AtEnd(); ++m_at) {
                if (Peek() == '\\') {
                    ++m_at;
                } else if (Peek() == '(') {
                    ++depth;
                } else if (Peek() == ')' && --depth == 0) {
                    ++m_at;
                    return true;
                }
            }
            return false;
        } else if (c == '[' || c == ']' || c == '{' || c == '}') {
            ++m_at;
        } else if (c == '%') {
            while (!AtEnd() && Peek() != '\n' && Peek() != '\r') ++m_at;
        } else if (c == '/') {
            std::string_view ignored;
            Name(ignored);
        } else {
            while (!AtEnd() && !IsDelimiter(Peek())) ++m_at;
        }
        return true;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

// The classic table at `at`: sections of 20-byte entries up to "trailer", before `end`.
bool TableWhole(int fd, off_t at, off_t end) {
    constexpr std::size_t kLine = 64;
    {
        const std::string head = ReadAt(fd, at, kLine);
        Scanner s(head);
        if (!s.Keyword("xref")) return false;
        at += static_cast<off_t>(s.Position());
    }
    // Each section moves on by its first line at least: the loop ends at `end`.
    while (at < end) {
        const std::string line = ReadAt(fd, at, kLine);
        Scanner s(line);
        s.SkipSpace();
        if (s.Keyword("trailer")) return true;
        long long first = 0, count = 0;
        if (!s.Number(first) || !s.SkipSpace() || !s.Number(count)) return false;
        s.SkipBlanks();
        if (!s.LineEnd()) return false;
        const off_t entries = at + static_cast<off_t>(s.Position());
        if (entries >= end || count > (end - entries) / 20) return false;
        at = entries + static_cast<off_t>(20 * count);
    }
    return false;
}

// The cross-reference stream at `at`, which must end before `end`.
bool StreamWhole(int fd, off_t at, off_t end) {
    constexpr off_t kDictionaryRoom = 16 * 1024;
    // The object begins a line: an offset that lands inside a longer object number is not its own.
    if (at > 0 && !IsSpace(ReadAt(fd, at - 1, 1).c_str()[0])) return false;
    const std::string head = ReadAt(fd, at, static_cast<std::size_t>(std::min(end - at, kDictionaryRoom)));
    Scanner s(head);
    long long number = 0, generation = 0;
    if (!s.Number(number) || !s.SkipSpace() || !s.Number(generation) || !s.SkipSpace() || !s.Keyword("obj"))
        return false;
    s.SkipSpace();
    if (head.compare(s.Position(), 2, "<<") != 0) return false;
    s.Skip();

    bool xref = false;
    long long length = -1;
    for (int depth = 1; depth > 0;) {
        s.SkipSpace();
        if (s.AtEnd()) return false;
        std::string_view name;
        if (depth == 1 && s.Peek() == '/' && s.Name(name)) {
            s.SkipSpace();
            if (s.AtEnd()) return false;
            if (name == "Type") {
                std::string_view type;
                if (s.Name(type)) xref = type == "XRef";
            } else if (name == "Length") {
                // An indirect length ("12 0 R") is not read: the file is not known to be whole.
                if (!s.Number(length)) return false;
                Scanner ahead = s;
                long long g = 0;
                if (ahead.SkipSpace() && ahead.Number(g) && ahead.SkipSpace() && ahead.Keyword("R")) return false;
            }
            continue;
        }
        const std::string_view two = std::string_view(head).substr(s.Position(), 2);
        if (two == "<<") ++depth;
        if (two == ">>") --depth;
        if (!s.Skip()) return false;
    }
    if (!xref || length < 0) return false;
    s.SkipSpace();
    // "stream" and its line end (CR LF or LF).
    if (head.compare(s.Position(), 6, "stream") != 0) return false;
    const std::size_t afterKeyword = s.Position() + 6;
    std::size_t data = afterKeyword;
    if (head.compare(afterKeyword, 2, "\r\n") == 0)
        data += 2;
    else if (afterKeyword < head.size() && head[afterKeyword] == '\n')
        data += 1;
    else
        return false;
    const off_t dataAt = at + static_cast<off_t>(data);
    if (dataAt > end || length > end - dataAt) return false;
    const off_t dataEnd = dataAt + static_cast<off_t>(length);
    const std::string tail = ReadAt(fd, dataEnd, static_cast<std::size_t>(std::min<off_t>(end - dataEnd, 64)));
    // The line end after the data, outside its length, then "endstream".
    Scanner t(tail);
    if (!t.LineEnd() || !t.Keyword("endstream")) return false;
    t.SkipSpace();
    return t.Keyword("endobj");
}

}  // namespace

bool PdfWhole(int fd, off_t size) {
    constexpr off_t kTail = 256;
    if (size <= 0) return false;
    const off_t tailAt = size > kTail ? size - kTail : 0;
    const std::string tail = ReadAt(fd, tailAt, static_cast<std::size_t>(size - tailAt));
    std::string_view t(tail);
    const auto trimSpace = [&t] {
        while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    };
    trimSpace();
    if (!t.ends_with("%%EOF")) return false;
    t.remove_suffix(5);
    trimSpace();
    std::size_t digits = t.size();
    while (digits > 0 && IsDigit(t[digits - 1])) --digits;
    if (digits == t.size()) return false;
    long long tableAt = -1;
    if (std::from_chars(t.data() + digits, t.data() + t.size(), tableAt).ec != std::errc()) return false;
    t.remove_suffix(t.size() - digits);
    if (t.empty() || !IsSpace(t.back())) return false;
    trimSpace();
    if (!t.ends_with("startxref")) return false;
    // Where "startxref" stands: the cross-reference lies before it.
    const off_t startAt = tailAt + static_cast<off_t>(t.size() - 9);
    if (tableAt < 0 || tableAt >= startAt) return false;

    const std::string head = ReadAt(fd, static_cast<off_t>(tableAt), 4);
    if (head == "xref") return TableWhole(fd, static_cast<off_t>(tableAt), startAt);
    return StreamWhole(fd, static_cast<off_t>(tableAt), startAt);
}

}  // namespace print
