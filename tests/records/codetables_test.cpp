// The value set an agent loads: MHD parameter and filter-class lists.
#include <gtest/gtest.h>

#include "records/quarvdb/CodeTables.h"
#include "records/quarvdb/MHD.h"

namespace {

using tq::quarvdb::CFilterClass;
using tq::quarvdb::CMHD;
using tq::quarvdb::CValues;

TEST(ValueSet, ListsAreReplacedWholeAndShareTheirRecords) {
    CValues values;
    EXPECT_TRUE(values.GetMhdParameters().empty());
    EXPECT_TRUE(values.GetFilterClasses().empty());

    auto fc = std::make_shared<CFilterClass>();
    values.SetFilterClasses({fc});

    auto first = std::make_shared<CMHD>();
    auto second = std::make_shared<CMHD>();
    auto third = std::make_shared<CMHD>();
    values.SetMhdParameters({first, second});
    values.SetMhdParameters({third});
    ASSERT_EQ(values.GetMhdParameters().size(), 1u);
    EXPECT_EQ(values.GetMhdParameters()[0], third);  // the same record, not a copy

    // Setting one list leaves the other untouched.
    ASSERT_EQ(values.GetFilterClasses().size(), 1u);
    EXPECT_EQ(values.GetFilterClasses()[0], fc);

    // The set holds a copy of the given vector.
    CValues::FilterClassList list{fc};
    values.SetFilterClasses(list);
    list.push_back(std::make_shared<CFilterClass>());
    EXPECT_EQ(values.GetFilterClasses().size(), 1u);
}

}  // namespace
