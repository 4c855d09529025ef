#pragma once

#include <gtest/gtest.h>

#include <string>

namespace gametest {

// Names each case of a table after its row's `name`.
struct ByRowName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& row) const {
        return row.param.name;
    }
};

}  // namespace gametest
