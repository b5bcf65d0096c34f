// bench_startup: how soon the player can act and what the game holds while the menu is up.
//   startup:     time from exec to the first presented interactive menu frame, the game against
//                a bare SDL2 + GL window of the same size presenting one cleared frame
//   startup-rss: peak resident memory of each after 120 frames
// Both programs run as child processes, interleaved, several times; the figures are medians.
// The game starts on a data folder that a first, unmeasured start has filled (save, clip
// cache), as every start but the very first does. Without a display the bench starts its own
// Xvfb (software GL), or says it skipped. TD_STARTUP_GAME_EXE names another build to measure.
// [X] Linux (fork, exec, wait4's peak RSS)
// [ ] other systems: not supported
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <poll.h>
#include <vector>

namespace {

constexpr int kRepetitions = 5;
constexpr int kFrames = 120;           // frames each child presents before it quits
constexpr int kWidth = 1280;           // px: the game's default window
constexpr int kHeight = 720;           // px
constexpr int kChildTimeoutMs = 60000;  // a child that never shows its first frame is killed
constexpr int kXvfbWaitMs = 5000;
constexpr const char* kMarker = "first-interactive-frame";

using Clock = std::chrono::steady_clock;

struct ChildRun {
    double firstFrameMs = 0;  // exec to the marker line
    double peakMiB = 0;       // peak resident set size
};

// Runs `argv` with stdout on a pipe; times the marker line and collects the peak RSS.
std::optional<ChildRun> RunChild(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    ChildRun run;
    bool marked = false;
    std::string seen;
    char buf[4096];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int left = kChildTimeoutMs - int(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (left <= 0 || poll(&p, 1, left) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        if (marked) continue;
        seen.append(buf, size_t(n));
        if (seen.find(kMarker) != std::string::npos) {
            marked = true;
            run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0 || !marked) return std::nullopt;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// An Xvfb of our own on the first free display number; its pid, or -1.
pid_t StartXvfb() {
    for (int display = 90; display < 110; ++display) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
        struct stat st{};
        if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
        const std::string name = ":" + std::to_string(display);
        const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight + 80) + "x24";
        const pid_t pid = fork();
        if (pid < 0) return -1;
        if (pid == 0) {
            if (FILE* null = std::fopen("/dev/null", "w")) {
                dup2(fileno(null), STDOUT_FILENO);
                dup2(fileno(null), STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        for (int waited = 0; waited < kXvfbWaitMs; waited += 20) {
            if (stat(socket.c_str(), &st) == 0) {
                setenv("DISPLAY", name.c_str(), 1);
                // No GPU behind Xvfb: both programs draw on the same software rasteriser.
                setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
                return pid;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return -1;  // Xvfb could not start
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return -1;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

} // namespace

int main() {
    pid_t xvfb = -1;
    if (!HasDisplay()) {
        xvfb = StartXvfb();
        if (xvfb < 0) {
            std::printf("startup: skipped: no display, and no Xvfb could be started\n");
            return 0;
        }
    }
    // A player hears the game: give OpenAL its silent output when the machine has no sound
    // card, so the game starts the way it does with one (clips made in the background).
    setenv("ALSOFT_DRIVERS", std::getenv("ALSOFT_DRIVERS") ? std::getenv("ALSOFT_DRIVERS") : "null", 1);
    setenv("TUMBLEDOWN_MARK_FIRST_FRAME", "1", 1);

    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("td-bench-startup-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dataDir);
    // TD_STARTUP_GAME_EXE measures another build of the game against the same baseline.
    const char* otherGame = std::getenv("TD_STARTUP_GAME_EXE");
    const std::vector<std::string> game = {otherGame ? otherGame : TD_GAME_EXE, "--data-dir", dataDir, "--frames", std::to_string(kFrames)};
    const std::vector<std::string> bare = {TD_BARE_EXE, std::to_string(kWidth), std::to_string(kHeight),
                                           std::to_string(kFrames)};

    std::vector<double> gameMs, bareMs, gameMiB, bareMiB;
    bool ok = RunChild(game).has_value();  // the first start fills the data folder
    for (int rep = 0; ok && rep < kRepetitions; ++rep) {
        std::optional<ChildRun> g = RunChild(game);
        std::optional<ChildRun> b = RunChild(bare);
        if (!g || !b) {
            ok = false;
            break;
        }
        std::printf("  run %d: game %.1f ms %.1f MiB, bare %.1f ms %.1f MiB\n", rep + 1, g->firstFrameMs, g->peakMiB,
                    b->firstFrameMs, b->peakMiB);
        gameMs.push_back(g->firstFrameMs);
        bareMs.push_back(b->firstFrameMs);
        gameMiB.push_back(g->peakMiB);
        bareMiB.push_back(b->peakMiB);
    }
    std::filesystem::remove_all(dataDir);
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    if (!ok) {
        std::printf("startup: failed: a child did not present its first frame\n");
        return 1;
    }
    const double gm = Median(gameMs), bm = Median(bareMs), gr = Median(gameMiB), br = Median(bareMiB);
    std::printf("startup: %.1f ms vs %.1f ms = ratio %.2f\n", gm, bm, gm / bm);
    std::printf("startup-rss: %.1f MiB vs %.1f MiB = ratio %.2f\n", gr, br, gr / br);
    return 0;
}
