/*
 * Checks the parser that turns statements with typed variables, such as :TSTNO<int>, into SQL with
 * numbered parameters and quoted reserved columns. The result also keeps the original text and a
 * list of its variables, from which error messages can name a variable.
 */
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct RewriteCase {
    const char* text;
    const char* sql;
};

// Variable names match regardless of case, so :N and :n share $1. Reserved columns are quoted in
// upper case however they were written, and as whole words: offset becomes "OFFSET" while OFFSETS
// stays.
TEST(Statement, RewritesVariablesAndReservedColumns) {
    const RewriteCase cases[] = {
        {"SELECT TSTNO, STATUS FROM vehdb.TRACK WHERE TSTNO=:TSTNO<int>",
         "SELECT TSTNO, STATUS FROM vehdb.TRACK WHERE TSTNO=$1"},
        {"SELECT A FROM T WHERE PHOTOTSTNO=:PHOTOTSTNO<int> AND PHOTONO=:PHOTONO<int> ORDER BY A",
         "SELECT A FROM T WHERE PHOTOTSTNO=$1 AND PHOTONO=$2 ORDER BY A"},
        // A variable used twice keeps its number.
        {"SELECT A FROM T WHERE X=:N<int> OR Y=:n<int>", "SELECT A FROM T WHERE X=$1 OR Y=$1"},
        {"SELECT IMPANG, OFFSET, IMPPNT FROM VEHDB.TEST", "SELECT IMPANG, \"OFFSET\", IMPPNT FROM VEHDB.TEST"},
        {"SELECT t.offset, d.cmax, CMAXIMUM, OFFSETS FROM x t", "SELECT t.\"OFFSET\", d.\"CMAX\", CMAXIMUM, OFFSETS FROM x t"},
        // Nothing inside quotes changes; casts stay casts.
        {"SELECT ':A<int>', \"Offset\", 'it''s :B<int>' WHERE x::text = :C<char[31]>",
         "SELECT ':A<int>', \"Offset\", 'it''s :B<int>' WHERE x::text = $1"},
        {"SELECT 1", "SELECT 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto st = db::ParseStatement(c.text);
        EXPECT_EQ(st.sql, c.sql);
        EXPECT_EQ(st.text, c.text);
    }
}

TEST(Statement, DescribesItsVariables) {
    const auto st = db::ParseStatement("SELECT A FROM T WHERE X=:TSTNO<int> AND Y=:NAME<char[31]> AND Z=:V<double>");
    // Has to be an ASSERT, since the lines below index the list.
    ASSERT_EQ(st.variables.size(), 3u);
    EXPECT_EQ(st.variables[0].kind, db::VarType::Int);
    EXPECT_EQ(st.variables[1].kind, db::VarType::Text);
    EXPECT_EQ(st.variables[2].kind, db::VarType::Double);
    EXPECT_EQ(st.Describe(0), "Variable: :TSTNO<int>");
    EXPECT_EQ(st.Describe(1), "Variable: :NAME<char[31]>");
    // An index one past the last variable gives an empty text and does not throw.
    EXPECT_EQ(st.Describe(3), "");
}

// The four texts lack a type, leave its bracket open, name an unknown type and give char no
// length.
TEST(Statement, RefusesVariablesWithoutAKnownType) {
    for (const char* text : {"SELECT A WHERE X=:TSTNO", "SELECT A WHERE X=:TSTNO<int", "SELECT A WHERE X=:T<blob>",
                             "SELECT A WHERE X=:T<char[]>"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(db::ParseStatement(text), std::invalid_argument);
    }
}

}  // namespace
