#pragma once

#include <gtest/gtest.h>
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

} // namespace quillmere
