// Where tests find the checkout and what the build made.
#pragma once

#include <string>

namespace test {

std::string SourceFolder();

/// Holds the programs and "Data/".
std::string BuildFolder();

}  // namespace test
