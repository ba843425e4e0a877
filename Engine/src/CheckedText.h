#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A needed text file the engine only checks (a skeleton's atlas, a bitmap font): read whole and
// checked once per found path while the files stay as they are, its faults told on every load as
// the file's word. check adds a line for each fault it finds. False when the file cannot be read
// (told); a file with faults still gives true.
bool readCheckedText(const std::string& file, const char* reader,
                     const std::function<void(const std::string& text, std::vector<std::string>& faults)>& check);

}  // namespace engine
