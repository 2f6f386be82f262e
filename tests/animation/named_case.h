// Rows of the parameterised tests: each row carries a name, which becomes
// the test's name and is what gtest prints for the row.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct NamedCase {
    const char* name;
};

inline std::ostream& operator<<(std::ostream& os, const NamedCase& row)
{
    return os << row.name;
}

template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}
