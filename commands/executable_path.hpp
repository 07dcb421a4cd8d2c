#pragma once
// Where the running program's executable file lies.

#include <filesystem>
#include <optional>

namespace mathpractice {

// The folder of the running executable, or nothing when the system does not say.
std::optional<std::filesystem::path> executable_directory();

}  // namespace mathpractice
