// A folder of this test run's own files (scenes, sounds), made on first use
// and removed when the run ends.
#pragma once
#include <string>

// `name` inside that folder.
std::string TempPath(const std::string& name);
