#include "FileStamp.h"

#include <system_error>

namespace calc {

std::optional<FileStamp> StampOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    FileStamp stamp;
    stamp.modified = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    stamp.size_bytes = fs::file_size(path, error);
    if (error) return std::nullopt;
    return stamp;
}

}  // namespace calc
