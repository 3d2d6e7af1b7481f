#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace quillmere {

// Names the instances of a parameterised test after the `name` field of their case, so that a
// failure reads "Table/LoneSurrogate" instead of "Table/4":
//     INSTANTIATE_TEST_SUITE_P(Table, Suite, testing::ValuesIn(kCases), CaseName());
struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& c) const
    {
        return std::string(c.param.name);
    }
};

// Prints a case of a table as its `name` field, so the test log reads "GetParam() = LoneSurrogate"
// rather than a dump of the case's bytes. GoogleTest finds printers by argument-dependent lookup,
// so a test file brings this one into the namespace of its cases:
//     using quillmere::PrintTo;
template <typename Case>
requires requires(const Case& c, std::ostream& out)
{
    out << c.name;
}
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace quillmere
