#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A fuzz target is one reader of outside bytes fed through the entry point the game uses. The same
// source builds a libFuzzer program (fuzz preset) and a case of the test suite's replay of the
// regression inputs.
namespace fuzz {

using Run = int (*)(const uint8_t* data, size_t size);
struct Target {
    std::string name;
    Run run;
};
std::vector<Target>& targets();
bool add(const char* name, Run run);

// Once per process: a headless runtime on the built sample data and a private scratch folder.
void setUp();
// Per input: a fresh engine runtime on the sample data, with the scratch folder searched first.
void freshRuntime();
// The scratch folder (ends with "/"), emptied by freshRuntime.
const std::string& scratch();
// Writes the input into the scratch folder under name; the full path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);
// A new game of the sample tables at a fixed day, the "ui" and "village"
// folders on the search path; endGame is the log-out's teardown.
void startNewGame();
void endGame();
inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz

#ifdef SM_FUZZ_LIBFUZZER
#define SM_FUZZ_TARGET(name)                                                          \
    static int smFuzz_##name(const uint8_t*, size_t);                                 \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {         \
        fuzz::setUp();                                                                \
        return smFuzz_##name(data, size);                                             \
    }                                                                                 \
    static int smFuzz_##name(const uint8_t* data, size_t size)
#else
#define SM_FUZZ_TARGET(name)                                                          \
    static int smFuzz_##name(const uint8_t*, size_t);                                 \
    static const bool smFuzzAdded_##name = fuzz::add(#name, smFuzz_##name);           \
    static int smFuzz_##name(const uint8_t* data, size_t size)
#endif
