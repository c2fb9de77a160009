// The real kelmo binary, started as the front end starts it: exit statuses, standard output and error,
// the output file, and SIGTERM / SIGINT during a long run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace {

struct Process {
    int status = -1;  // exit status, or -1
    int signal = 0;   // terminating signal, or 0
    std::string out, err;
};

std::string drain(int fd) {
    std::string s;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
    return s;
}

// Starts kelmo with these arguments (and extra environment); optionally sends it a signal once
// wait_before_signal(pid) has returned.
Process start(const std::vector<std::string>& args, const std::vector<std::string>& env_extra = {}, int send_signal = 0,
              const std::function<void(pid_t)>& wait_before_signal = {}) {
    std::vector<std::string> argv_s = {KELMO_BINARY};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The extra variables replace inherited ones of the same name (the first of two would win).
    std::vector<std::string> env_s = env_extra;
    for (char** e = environ; *e; ++e) {
        const std::string_view inherited(*e);
        const auto overridden = [&](const std::string& extra) {
            return inherited.substr(0, inherited.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
        };
        if (std::none_of(env_extra.begin(), env_extra.end(), overridden)) env_s.emplace_back(inherited);
    }
    std::vector<char*> envp;
    for (auto& e : env_s) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    EXPECT_EQ(::pipe(out_pipe), 0);
    EXPECT_EQ(::pipe(err_pipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    Process p;
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return p;
    }
    if (send_signal) {
        if (wait_before_signal) wait_before_signal(pid);
        ::kill(pid, send_signal);
    }
    std::string err;
    std::thread reader([&] { err = drain(err_pipe[0]); });
    p.out = drain(out_pipe[0]);
    reader.join();
    p.err = err;
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) p.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) p.signal = WTERMSIG(status);
    return p;
}

// True once the child process pid has ended (it is left for waitpid to collect).
bool has_ended(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// What the folder holds, for a failure message: each entry with its size, or "nothing".
std::string describe_folder(const fs::path& dir) {
    std::ostringstream text;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (text.tellp() > 0) text << ", ";
        text << "'" << entry.path().filename().string() << "'";
        if (entry.is_regular_file()) text << " (" << entry.file_size() << " bytes)";
    }
    return text.tellp() > 0 ? text.str() : "nothing";
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path fresh_dir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("kelmo-bin-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(Binary, TheFrontEndsExampleRequestWritesTheFile) {
    const auto dir = fresh_dir("example");
    const std::string file = (dir / "kelmo.out").string();
    const auto p = start({"-a", "4", "-e", "10", "-z", "2", "-c", "12,6,1.000000", "-d", "2.26", "-o", file});
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(fs::file_size(file), 200u * 39u);  // 200 lines of "x.xxxxxxe-xx x.xxxxxxe-xx x.xxxxxxe+xx\n"
    fs::remove_all(dir);
}

TEST(Binary, ErrorsAndStatuses) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"-a", "4", "-e", "10", "-z", "2", "-", "c", "1,1,1.000", "-d", "2.26"},
         2,
         "kelmo: error: stray '-' followed by 'c': write the option without a blank, as '-c'\n"},
        {{"-a", "4", "-e", "10", "-z", "-d", "2.26"},
         2,
         "kelmo: error: option -z needs a value (the particle's charge (atomic number) Z) but is followed by '-d' "
         "(is the field empty?)\n"},
        {{"-a", "4", "-e", "10", "-z", "0", "-c", "12,6,1", "-d", "2"},
         4,
         "kelmo: error: -z: Z = 0 is a neutral particle, which has no electronic stopping; give a charge of at least "
         "1\n"},
        {{"-a", "4", "-e", "10", "-z", "2", "-c", "12,6,1", "-d", "2", "-o", "/nonexistent-kelmo-dir/x.out"},
         9,
         "kelmo: error: cannot write '/nonexistent-kelmo-dir/x.out': the folder '/nonexistent-kelmo-dir' does not "
         "exist\n"},
        {{"-a", "4", "-e", "10", "-z", "2", "-c", "12,6,1", "-d", "2", "-o", "/dev/full"},
         9,
         "kelmo: error: cannot write '/dev/full': No space left on device\n"},
    };
    for (const auto& c : cases) {
        const auto p = start(c.args);
        EXPECT_EQ(p.status, c.status) << c.err;
        EXPECT_EQ(p.err, c.err);
        EXPECT_EQ(p.out, "");
    }
    const auto help = start({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: kelmo", 0), 0u);
}

// kelmo started in a German environment, whose decimal mark is the comma, writes what it writes in the C
// locale. The locale must exist, or the environment would silently fall back to C and prove nothing.
TEST(Binary, LocaleOfTheEnvironmentDoesNotMatter) {
    const locale_t german = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    ASSERT_NE(german, static_cast<locale_t>(nullptr))
        << "the de_DE.UTF-8 locale is missing; scripts/setup-debian.sh generates it";
    EXPECT_STREQ(::nl_langinfo_l(RADIXCHAR, german), ",");
    ::freelocale(german);

    const std::vector<std::string> request = {"-a", "1",       "-e", "2.5",   "-z", "1",
                                              "-c", "27,13,1", "-d", "2.699", "-n", "2"};
    const auto p = start(request, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.out.substr(0, 13), "1.000000e-03 ");
    EXPECT_NE(p.out.find("\n2.500000e+00 "), std::string::npos) << p.out;
    const auto in_c = start(request, {"LC_ALL=C", "LANG=C"});
    EXPECT_EQ(p.out, in_c.out);
}

// SIGTERM, SIGINT or SIGHUP during a long run: kelmo ends by the signal and leaves the folder as it was
// (empty), or, when the signal came after the whole table had been renamed into place, that whole table; never
// its temporary file or a part of the table. The signal is sent after fixed delays and once as soon as the
// temporary file appears, so that it lands while the table is being written.
TEST(Binary, SignalDuringTheRunLeavesNoFile) {
    const std::vector<std::string> request = {"-a", "238",      "-e", "119000", "-z", "92",
                                              "-c", "197,79,1", "-d", "19.32",  "-n", "1000000"};
    auto with_output = [&](const std::string& file) {
        auto args = request;
        args.insert(args.end(), {"-o", file});
        return args;
    };
    const auto reference_dir = fresh_dir("signal-reference");
    const auto reference_run = start(with_output((reference_dir / "kelmo.out").string()));
    ASSERT_EQ(reference_run.status, 0) << reference_run.err;
    const std::string whole_table = read_file(reference_dir / "kelmo.out");
    ASSERT_EQ(whole_table.size(), 1000000u * 39u);
    fs::remove_all(reference_dir);
    const std::string only_the_whole_table = "'kelmo.out' (39000000 bytes)";

    const auto after_ms = [](int delay_ms) {
        return [delay_ms](pid_t) { std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms)); };
    };
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        const auto dir = fresh_dir("signal");
        // Polls the folder until kelmo's temporary file is there (or kelmo has ended), for up to 60 s.
        const auto once_the_temporary_file_exists = [&dir](pid_t pid) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (std::chrono::steady_clock::now() < deadline && !has_ended(pid)) {
                for (const auto& entry : fs::directory_iterator(dir)) {
                    if (entry.path().filename().string().rfind(".kelmo.out.kelmo-", 0) == 0) return;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        };
        const std::vector<std::pair<std::string, std::function<void(pid_t)>>> moments = {
            {"after 5 ms", after_ms(5)},
            {"after 60 ms", after_ms(60)},
            {"after 150 ms", after_ms(150)},
            {"after 300 ms", after_ms(300)},
            {"once the temporary file exists", once_the_temporary_file_exists}};
        for (const auto& [moment, wait] : moments) {
            const fs::path file = dir / "kelmo.out";
            const auto p = start(with_output(file.string()), {}, sig, wait);
            const std::string when = "signal " + std::to_string(sig) + " " + moment;
            const std::string found = describe_folder(dir);
            if (p.signal == 0) {
                // Finished before the signal: then the file must be complete.
                EXPECT_EQ(p.status, 0) << when << ": " << p.err;
                EXPECT_EQ(found, only_the_whole_table) << when;
            } else {
                EXPECT_EQ(p.signal, sig) << when;
                // Nothing, or the whole table alone.
                if (found != "nothing") {
                    EXPECT_EQ(found, only_the_whole_table) << when << ": the folder holds " << found;
                    if (found == only_the_whole_table) {
                        EXPECT_TRUE(read_file(file) == whole_table) << when << ": kelmo.out is not the whole table";
                    }
                }
            }
            fs::remove_all(dir);
            fs::create_directories(dir);
        }
        fs::remove_all(dir);
    }
}
