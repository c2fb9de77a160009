#pragma once
// Whole files for tests: reading what a run or a save left on disk, writing what a test sets up.
// Standard C++ only, so that the calculator's tests can use it as well.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// The content of the file, byte for byte; nothing when it cannot be opened or read to its end (a
// missing file, a folder, a read error half way).
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

// The content of the file, byte for byte. Throws std::runtime_error naming the file and the reason when
// it cannot be read, so that a check on a missing file fails instead of comparing an empty text.
std::string FileText(const std::filesystem::path& path);

// Makes the file hold exactly text, replacing what was there. Throws std::runtime_error naming the file
// and the reason when it cannot be written.
void WriteText(const std::filesystem::path& path, std::string_view text);

}  // namespace testsupport
