#include "testsupport/FileText.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace testsupport {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens by the path's native form: UTF-16 on Windows, where a narrow name would lose letters beyond the
// code page.
std::FILE* Open(const std::filesystem::path& path, bool write) {
#ifdef _WIN32
    return ::_wfopen(path.c_str(), write ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

// The content of the file into text; the errno of what went wrong, 0 when it was read to its end.
int ReadWhole(const std::filesystem::path& path, std::string& text) {
    const File file(Open(path, false));
    if (!file) return errno;
    std::array<char, 1 << 16> block{};
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), file.get())) > 0) text.append(block.data(), got);
    if (std::ferror(file.get()) != 0) return errno != 0 ? errno : EIO;
    return 0;
}

std::runtime_error FileError(const char* what, const std::filesystem::path& path, int error) {
    return std::runtime_error(std::string(what) + " " + path.string() + ": " +
                              std::error_code(error, std::generic_category()).message());
}

}  // namespace

std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
    std::string text;
    if (ReadWhole(path, text) != 0) return std::nullopt;
    return text;
}

std::string FileText(const std::filesystem::path& path) {
    std::string text;
    if (const int error = ReadWhole(path, text); error != 0) throw FileError("cannot read", path, error);
    return text;
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
    File file(Open(path, true));
    if (!file) throw FileError("cannot write", path, errno);
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    const int error = errno;
    // Closing flushes the buffer, which is where a full disk shows.
    if (std::fclose(file.release()) != 0 || !written) throw FileError("cannot write", path, written ? errno : error);
}

}  // namespace testsupport
