// Writing the result file on Windows: the same contract as output.cpp (see output.hpp), with the
// Windows API. Paths are UTF-8 inside kelmo and UTF-16 towards the system, so folders with blanks and
// letters beyond ASCII work. The new file replaces the old one with ReplaceFileW, which keeps the old
// file's permissions (its ACL) as the umask-based mode does on POSIX; a file that did not exist gets
// the permissions its folder hands down.
#include <windows.h>

#include <atomic>
#include <random>

#include "kelmo/cli/output.hpp"
#include "windows/wide_text.hpp"

namespace kelmo::cli {

namespace {

using windows::system_message;
using windows::to_wide;

// The temporary file being written, for main's console handler, which runs on a thread of its own.
wchar_t g_pending[32768];
std::atomic<bool> g_has_pending{false};

void set_pending(const std::wstring& path) {
    g_has_pending = false;
    if (path.size() < sizeof g_pending / sizeof g_pending[0]) {
        path.copy(g_pending, path.size());
        g_pending[path.size()] = L'\0';
        g_has_pending = true;
    }
}

void clear_pending() {
    g_has_pending = false;
}

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

// The folder part of a path: "." for a bare name, "C:" for "C:name", the root for "\name" or "C:\name".
std::string folder_of(const std::string& path) {
    std::size_t slash = path.size();
    while (slash > 0 && !is_separator(path[slash - 1])) --slash;
    if (slash == 0) {
        if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
        return ".";
    }
    const std::size_t end = slash - 1;  // the separator
    if (end == 0) return path.substr(0, 1);
    if (end == 2 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, end);
}

std::string name_of(const std::string& path) {
    std::size_t slash = path.size();
    while (slash > 0 && !is_separator(path[slash - 1])) --slash;
    if (slash == 0 && path.size() >= 2 && path[1] == ':') return path.substr(2);
    return path.substr(slash);
}

Error output_error(const std::string& path, const std::string& why) {
    return Error{ExitStatus::kOutputError, "cannot write '" + path + "': " + why};
}

constexpr DWORD kNoFile = INVALID_FILE_ATTRIBUTES;

bool write_all(HANDLE file, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(file, p, chunk, &written, nullptr)) return false;
        p += written;
        left -= written;
    }
    return true;
}

// A device (NUL, CON, a named pipe) is written as it is: it cannot be replaced.
std::optional<std::optional<Error>> write_to_device(const std::string& path, const std::wstring& wide,
                                                    const std::string& text) {
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;  // not there, or not ours to open: the normal way
    if (::GetFileType(file) == FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return std::nullopt;
    }
    const bool ok = write_all(file, text);
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (!ok) return std::optional<Error>(output_error(path, system_message(error)));
    return std::optional<Error>();
}

// Creates "<folder>\.<name>.kelmo-XXXXXX" with a random suffix, as mkstemp does. Others may delete it
// (FILE_SHARE_DELETE), so that main's console handler can remove it while it is still open.
HANDLE create_temporary(const std::string& path, std::wstring& temp, DWORD& error) {
    const std::string name = name_of(path);
    const std::string prefix = path.substr(0, path.size() - name.size()) + "." + name + ".kelmo-";
    std::random_device entropy;
    std::mt19937 pick(entropy());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix;
        for (int i = 0; i < 6; ++i) candidate += kLetters[pick() % (sizeof kLetters - 1)];
        temp = to_wide(candidate);
        const HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

// Puts the finished temporary file in place of `target`. A reader that has the old file open (the front
// end, a virus scanner) can make the replacement fail for a moment; it is tried again for about a second.
bool replace(const std::wstring& temp, const std::wstring& target, DWORD& error) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const bool exists = ::GetFileAttributesW(target.c_str()) != kNoFile;
        const bool ok = exists ? ::ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                                nullptr, nullptr) != 0
                               : ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        if (ok) return true;
        error = ::GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION &&
            error != ERROR_UNABLE_TO_REMOVE_REPLACED && error != ERROR_FILE_NOT_FOUND)
            return false;
        ::Sleep(50);
    }
    return false;
}

}  // namespace

const wchar_t* pending_temporary_file() {
    return g_has_pending ? g_pending : nullptr;
}

std::optional<Error> check_output_path(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(to_wide(path).c_str());
    if (attributes != kNoFile && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return output_error(path, "it is a folder");
    const std::string folder = folder_of(path);
    const DWORD folder_attributes = ::GetFileAttributesW(to_wide(folder).c_str());
    if (folder_attributes == kNoFile) return output_error(path, "the folder '" + folder + "' does not exist");
    if (!(folder_attributes & FILE_ATTRIBUTE_DIRECTORY)) return output_error(path, "'" + folder + "' is not a folder");
    // Whether the folder may be written is known only by trying: the temporary file tells.
    return std::nullopt;
}

std::optional<Error> write_file_atomically(const std::string& path, const std::string& text) {
    const std::wstring wide = to_wide(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != kNoFile && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return output_error(path, "it is a folder");
    if (auto device = write_to_device(path, wide, text)) return *device;
    if (auto e = check_output_path(path)) return e;

    std::wstring temp;
    DWORD error = 0;
    const HANDLE file = create_temporary(path, temp, error);
    if (file == INVALID_HANDLE_VALUE)
        return output_error(path, "cannot create a temporary file: " + system_message(error));
    set_pending(temp);
    auto fail = [&](DWORD why) {
        ::DeleteFileW(temp.c_str());
        clear_pending();
        return output_error(path, system_message(why));
    };
    if (!write_all(file, text)) {
        error = ::GetLastError();
        ::CloseHandle(file);
        return fail(error);
    }
    if (!::CloseHandle(file)) return fail(::GetLastError());
    if (!replace(temp, wide, error)) return fail(error);
    clear_pending();
    return std::nullopt;
}

}  // namespace kelmo::cli
