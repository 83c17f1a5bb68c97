// SQL statements in the program's form: input variables written as :NAME<type> ("WHERE
// TSTNO=:TSTNO<int>") and column codes as the test tables name them. PostgreSQL wants numbered
// parameters ($1, $2, ...) and reserves two of the column codes (OFFSET, CMAX), which the test
// database creates quoted in upper case. A CStatement is the rewritten text with the description of
// its variables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {

// The type of an input variable.
enum class VarType { Int, Double, Text, Timestamp };

struct Variable {
    std::string name;  // without the colon: "TSTNO"
    std::string type;  // as written between < and >: "int", "char[31]"
    VarType kind = VarType::Text;
};

struct CStatement {
    std::string text;   // as written by the program
    std::string sql;    // the text sent to the server
    std::vector<Variable> variables;  // in the order of their first appearance

    // "Variable: :TSTNO<int>" for the variable at `index`; empty for an index out of range.
    std::string Describe(std::size_t index) const;
};

// Rewrites a statement: every :NAME<type> outside quotes becomes $n (a name used twice gets the same
// number), and the bare identifiers OFFSET and CMAX (in any case, outside quotes) become "OFFSET" and
// "CMAX". Throws std::invalid_argument for a variable whose type is missing or unknown (known: int,
// short, long, unsigned, double, float, char[N], varchar_long, timestamp).
CStatement ParseStatement(std::string_view text);

}  // namespace db
