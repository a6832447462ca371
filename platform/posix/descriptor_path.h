#pragma once

#include <string>

namespace velatrix {

// The path of the file an open descriptor holds, links resolved; empty when unknown.
std::string DescriptorPath(int descriptor);

}  // namespace velatrix
