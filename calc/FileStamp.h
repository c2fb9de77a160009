#pragma once
// What tells one file from another that later took its path: the time of its last change and its size.
// The result file of a run is remembered by its stamp, so that a kelmo.out written by someone else (left
// over in TEMP, or from a second gui-kelmo) is never taken for this program's own result.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace calc {

struct FileStamp {
    std::filesystem::file_time_type modified;
    std::uintmax_t size_bytes = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at path; nothing when there is no regular file there.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace calc
