#pragma once
#include <string>

#include "engine/Value.h"

// Static methods of the host activity. A method the host lacks is skipped
// without a message: a query then answers false or an empty text.
namespace hostcall {

void callVoid(const char* method, const char* signature, const engine::ValueVector& args = {});
bool callBool(const char* method, const char* signature);
std::string callString(const char* method, const char* signature);

}  // namespace hostcall
