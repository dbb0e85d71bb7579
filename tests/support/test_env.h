#pragma once
// Helpers shared by the test programs.
#include <filesystem>
#include <string>

namespace test_env {
// The test program's own temporary folder; KOLVANE_REGISTRY and KOLVANE_DATA
// point into it.
const std::filesystem::path& scratch_folder();
// An empty folder of that name inside the scratch folder.
std::filesystem::path fresh_folder(const std::string& name);
}  // namespace test_env
