#pragma once
#include <string>

#include <gtest/gtest.h>

namespace testenv {

// Fresh engine runtime per test: director, queue, pool, logs, clock, seed.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A private writable folder for the test.
    std::string writable() const { return _writable; }

private:
    std::string _writable;
};

std::string sampleResources();  // the built sample data
std::string makeTempDir(const std::string& tag);
void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);

}  // namespace testenv
