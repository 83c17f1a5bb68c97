/*
 * Rewrites a statement in one pass from left to right. At each position the parser picks a branch
 * by the character there, appends to the output and moves the index past what it consumed. Each
 * variable's type goes through KindOf, which throws on an unknown one, so a caller never receives
 * a partly rewritten statement. The variable list sets the parameter numbers: entry 0 is $1, entry
 * 1 is $2.
 */
#include "platform/db/Statement.h"

#include <cctype>
#include <stdexcept>

namespace db {

namespace {

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

VarType KindOf(const std::string& type, std::string_view text) {
    const std::string t = Upper(type);
    if (t == "INT" || t == "SHORT" || t == "LONG" || t == "UNSIGNED") return VarType::Int;
    if (t == "DOUBLE" || t == "FLOAT") return VarType::Double;
    if (t == "TIMESTAMP") return VarType::Timestamp;
    if (t == "VARCHAR_LONG") return VarType::Text;
    // For CHAR[31] the size is 8, so the two characters from position 5 are the digits; CHAR[] has
    // size 6 and is refused. The length has no effect on the kind.
    if (t.size() > 6 && t.compare(0, 5, "CHAR[") == 0 && t.back() == ']') {
        const std::string digits = t.substr(5, t.size() - 6);
        bool ok = !digits.empty();
        for (char c : digits) ok = ok && std::isdigit(static_cast<unsigned char>(c));
        if (ok) return VarType::Text;
    }
    throw std::invalid_argument("Unknown variable type <" + type + "> in: " + std::string(text));
}

}  // namespace

std::string CStatement::Describe(std::size_t index) const {
    if (index >= variables.size()) return {};
    return "Variable: :" + variables[index].name + "<" + variables[index].type + ">";
}

CStatement ParseStatement(std::string_view text) {
    CStatement st;
    st.text = std::string(text);
    std::string& sql = st.sql;
    sql.reserve(text.size() + 16);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            // A quoted literal or identifier, copied as it stands (a doubled quote stays inside).
            std::size_t j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A quote that is never closed runs to the end of the text.
            const std::size_t end = j < n ? j + 1 : n;
            sql.append(text.substr(i, end - i));
            i = end;
        } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            // Comment text is copied unread, so a :NAME in it binds nothing. The newline is left
            // for the next round, which copies it.
            const std::size_t j = text.find('\n', i);
            const std::size_t end = j == std::string_view::npos ? n : j;
            sql.append(text.substr(i, end - i));
            i = end;
        } else if (c == ':' && i + 1 < n && text[i + 1] == ':') {
            // Both colons are taken at once; otherwise the second one in x::date would start a
            // variable named date, which has no type and throws.
            sql.append("::");  // a cast
            i += 2;
        } else if (c == ':' && i + 1 < n && IsIdentStart(text[i + 1])) {
            std::size_t j = i + 1;
            while (j < n && IsIdentChar(text[j])) ++j;
            const std::string name(text.substr(i + 1, j - i - 1));
            if (j >= n || text[j] != '<')
                throw std::invalid_argument("Variable :" + name + " has no type in: " + std::string(text));
            const std::size_t close = text.find('>', j);
            if (close == std::string_view::npos)
                throw std::invalid_argument("Variable :" + name + " has no type in: " + std::string(text));
            const std::string type(text.substr(j + 1, close - j - 1));
            const VarType kind = KindOf(type, text);
            std::size_t number = 0;
            // Names match without regard to case, so :no<int> after :NO<int> reuses $1, and the
            // name and type of the first appearance stay. 0 means the name is new.
            for (std::size_t k = 0; k < st.variables.size(); ++k)
                if (Upper(st.variables[k].name) == Upper(name)) number = k + 1;
            if (number == 0) {
                st.variables.push_back({name, type, kind});
                number = st.variables.size();
            }
            sql += '$';
            sql += std::to_string(number);
            i = close + 1;
        } else if (IsIdentStart(c)) {
            // The whole word is taken before it is compared, so MYOFFSET stays as it is while
            // t.offset becomes t."OFFSET".
            std::size_t j = i;
            while (j < n && IsIdentChar(text[j])) ++j;
            const std::string_view word = text.substr(i, j - i);
            const std::string upper = Upper(word);
            if (upper == "OFFSET" || upper == "CMAX") {
                // A column (bare or after a table alias), never a clause of ours.
                sql += '"';
                sql += upper;
                sql += '"';
            } else {
                sql.append(word);
            }
            i = j;
        } else {
            sql += c;
            ++i;
        }
    }
    return st;
}

}  // namespace db
