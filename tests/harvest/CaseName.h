#pragma once

#include <gtest/gtest.h>
#include <string>

namespace quillmere {

// Names each case of a table after its `name` field, so a failure says which case broke.
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& param) const
    {
        return param.param.name;
    }
};

} // namespace quillmere
