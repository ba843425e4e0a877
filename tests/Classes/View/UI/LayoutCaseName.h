#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A test name for a row of a {layout, name} table (a null name: the sound layout).
template <class Case>
std::string layoutCaseName(const testing::TestParamInfo<Case>& info) {
    std::string layout = info.param.layout;
    std::string out = layout.substr(0, layout.find('.')) + "_" + (info.param.name ? info.param.name : "sound");
    for (char& c : out)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return out;
}
