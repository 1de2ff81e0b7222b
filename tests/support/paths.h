// Where tests find the checkout and what the build made.
#pragma once

#include <string>

namespace test {

std::string SourceFolder();

/// Holds the programs and "Data/".
std::string BuildFolder();

/// False in unoptimised and sanitised builds, where the game runs several times slower.
bool IsGameOptimised();

}  // namespace test
