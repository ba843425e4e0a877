#pragma once
#include <string>

namespace engine {
class Node;
class GLProgram;
}

// Shared steps of the looks: a program from a shader pair given to a node,
// and the brightness uniform.
namespace shaderlook {
engine::GLProgram* applyPair(engine::Node* node, const std::string& vsh, const std::string& fsh, const char* caller);
void setBrightness(engine::GLProgram* program, float value, const char* caller);
void relinkWithBrightness(engine::Node* node, float value, const char* caller);
void useStock(engine::Node* node, const char* key);
}  // namespace shaderlook
