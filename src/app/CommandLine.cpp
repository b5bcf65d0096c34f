/*
 * Turns the argument list into a ParseResult and, as a separate step, tests whether a screenshot
 * path can be written. The parse runs left to right and stops at the first bad argument, or at a
 * request for help or the version; rules that join several options wait until the whole list is
 * read. Numbers are checked here against fixed ranges, while map, character, vehicle, kit and trap
 * names pass through as text for CheckRunOptions to judge. The parser itself never touches the
 * file system; only CheckScreenshotPath does.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace td {

namespace {

// One rule for every number: plain decimal text and nothing else (no spaces, no '+', no hex,
// no inf or nan), within the option's range.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it can't use, so success alone is not enough: "12ab"
    // parses as 12 and is refused because p is not at the end. Empty text and numbers too big for
    // long long come back as an error in ec. `out` may already be written when the range test
    // fails, so callers use it only on true.
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

bool ParseFloat(const std::string& text, float min, float max, float& out) {
    const char* end = text.data() + text.size();
    float v = 0;
    // The fixed format leaves an exponent unread, so "1e-1" stops at the 'e' and fails the end
    // test. from_chars does accept "inf" and "nan", which is why isfinite is needed: a nan would
    // pass both range comparisons.
    auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
    if (ec != std::errc() || p != end || !std::isfinite(v) || v < min || v > max) return false;
    out = v;
    return true;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a plain number. Both sides must lie in 64 to 16384, and w and h are set together or not
// at all.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long a, b;
    if (!ParseInt(text.substr(0, x), 64, 16384, a) || !ParseInt(text.substr(x + 1), 64, 16384, b)) return false;
    w = int(a);
    h = int(b);
    return true;
}

} // namespace

const char* UsageText() {
    // The default size, the map numbers and the kit names are repeated here by hand, so a change
    // to them elsewhere needs the same change in this text.
    return "usage: tumbledown [options]\n"
           "  --headless          run without a window or audio device\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random stream (a run repeats with the same seed)\n"
           "  --data-dir DIR      keep the save and preferences in DIR (also TUMBLEDOWN_DATA_DIR);\n"
           "                      without it, --play and the demo run use a fresh temporary\n"
           "                      folder and never change the player's own save\n"
           "  --screenshot FILE   write the last frame as PNG\n"
           "  --size WxH          window size (default 1280x720)\n"
           "  --play MAP          play one run without input and print its report as JSON;\n"
           "                      MAP 0 to 19 is a built-in course, 20 a custom map\n"
           "  --custom N          with --play 20: the custom map with serial number N from the\n"
           "                      save (a new save holds the built-in custom maps 0 to 3)\n"
           "  --character TYPE    character for --play (e.g. Stickman)\n"
           "  --vehicle TYPE      vehicle for --play (e.g. Motorbike)\n"
           "  --kit TYPE          kit for --play (C4, Missile, PinWheel)\n"
           "  --traps LIST        traps for --play, comma separated\n"
           "  --power P           launch power for --play, 0 to 1\n"
           "  --replay FILE       play a saved replay (the last run's is replay/last.tdreplay\n"
           "                      in the data folder); with --headless --frames N --screenshot\n"
           "                      OUT, write its frame N as PNG instead\n"
           "  --version           print the version\n"
           "  --help              print this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    // Returns a copy of the result, so a branch can write `return fail(...)`. Options read before
    // the bad argument stay set in it; callers should look at the outcome first.
    auto fail = [&](std::string msg) {
        r.outcome = ParseOutcome::Error;
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options that take a value accept "--opt value" and "--opt=value".
        std::string name = a, value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b". The "--" test
        // keeps short forms whole: "-h=1" ends up as an unknown argument.
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // Moves the loop index past the value it takes, so call it once per option. The next
        // argument is taken as it stands, even with a leading dash: "--frames -5" reaches ParseInt
        // and is refused by range, not as a missing value.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        auto needsValue = [&] { return fail(name + " needs a value"); };

        if (name == "--help" || name == "-h") {
            if (inlineValue) return fail(name + " takes no value: '" + a + "'");
            // Returns at once, so arguments after this one are not checked, but a bad one before
            // it has already ended the parse.
            r.outcome = ParseOutcome::Help;
            return r;
        } else if (name == "--version") {
            if (inlineValue) return fail("--version takes no value: '" + a + "'");
            r.outcome = ParseOutcome::Version;
            return r;
        } else if (name == "--headless") {
            if (inlineValue) return fail("--headless takes no value: '" + a + "'");
            o.headless = true;
        } else if (name == "--frames") {
            long long n;
            if (!takeValue()) return needsValue();
            if (!ParseInt(value, 0, 100000000, n)) return fail("--frames: not a frame count: '" + value + "'");
            o.frames = int(n);
        } else if (name == "--seed") {
            long long n;
            if (!takeValue()) return needsValue();
            if (!ParseInt(value, 0, 4294967295ll, n)) return fail("--seed: not a seed (0 to 4294967295): '" + value + "'");
            o.seed = uint32_t(n);
            // Zero is a valid seed, so a separate flag records that one was given.
            o.hasSeed = true;
        } else if (name == "--data-dir") {
            // takeValue must run first, since it fills `value`; the empty test then catches
            // "--data-dir=".
            if (!takeValue() || value.empty()) return needsValue();
            o.dataDir = value;
        } else if (name == "--screenshot") {
            if (!takeValue() || value.empty()) return needsValue();
            o.screenshot = value;
        } else if (name == "--size") {
            if (!takeValue()) return needsValue();
            if (!ParseSize(value, o.width, o.height)) return fail("--size: expected WxH such as 1280x720: '" + value + "'");
        } else if (name == "--play") {
            if (!takeValue() || value.empty()) return needsValue();
            o.play = value;
        } else if (name == "--character") {
            if (!takeValue() || value.empty()) return needsValue();
            o.character = value;
        } else if (name == "--vehicle") {
            if (!takeValue() || value.empty()) return needsValue();
            o.vehicle = value;
        } else if (name == "--kit") {
            if (!takeValue() || value.empty()) return needsValue();
            o.kit = value;
        } else if (name == "--traps") {
            // An empty list is accepted and counts as no traps, the same as leaving the option
            // out.
            if (!takeValue()) return needsValue();
            o.traps = value;
        } else if (name == "--custom") {
            long long n;
            if (!takeValue()) return needsValue();
            if (!ParseInt(value, 0, 2147483647ll, n)) return fail("--custom: not a custom map number: '" + value + "'");
            o.custom = int(n);
        } else if (name == "--replay") {
            if (!takeValue() || value.empty()) return needsValue();
            o.replay = value;
        } else if (name == "--power") {
            if (!takeValue()) return needsValue();
            if (!ParseFloat(value, 0, 1, o.power)) return fail("--power: expected a number from 0 to 1: '" + value + "'");
        } else {
            return fail("unknown argument '" + a + "' (see --help)");
        }
    }
    // Options that do nothing without another are refused rather than ignored.
    if (o.play.empty()) {
        // Runs after the loop so that order doesn't matter: "--kit C4 --play 3" is fine. Power and
        // custom count as given from 0 up, so their unset values must stay negative. With several
        // misplaced options, the first in this table is named.
        const std::pair<const char*, bool> runOnly[] = {
            {"--character", !o.character.empty()}, {"--vehicle", !o.vehicle.empty()}, {"--kit", !o.kit.empty()},
            {"--traps", !o.traps.empty()},         {"--power", o.power >= 0},
            {"--custom", o.custom >= 0},
        };
        for (auto [option, given] : runOnly)
            if (given) return fail(std::string(option) + " only works with --play MAP");
    }
    if (!o.replay.empty() && !o.play.empty()) return fail("--replay and --play cannot be used together");
    // A picture needs a window: a headless or scripted run draws nothing to take it from (a
    // replay's frame is drawn in a hidden one).
    if (!o.screenshot.empty() && o.replay.empty() && (o.headless || !o.play.empty()))
        return fail(std::string("--screenshot needs a window; it cannot be used with ") +
                    (o.headless ? "--headless" : "--play"));
    return r;
}

bool CheckScreenshotPath(const std::string& path, std::string& error) {
    // The folder must already be there (a typo must not make folders), and what is at the path,
    // if anything, must be a plain file that the picture may replace.
    std::filesystem::path file(path);
    // A path ending in a slash, such as "shots/", has an empty filename.
    if (file.filename().empty()) {
        error = "--screenshot: '" + path + "' is a folder, not a file";
        return false;
    }
    // A bare "out.png" has no parent path, and stat needs a real name, so the current folder
    // stands in.
    std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    struct stat st{};
    // stat follows symbolic links, so a link to a folder is accepted as the folder.
    if (::stat(folder.c_str(), &st) != 0) {
        error = "--screenshot: no folder " + folder + " for '" + path + "' (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = "--screenshot: " + folder + " is not a folder, for '" + path + "'";
        return false;
    }
    // lstat looks at the link itself, so a symbolic link at the path is refused as not a regular
    // file, even if it points to one or to nothing.
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = "--screenshot: '" + path + "' is a folder, not a file";
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            error = "--screenshot: '" + path + "' exists and is not a regular file";
            return false;
        }
    } else if (errno != ENOENT) {
        // ENOENT just means the name is free; another error, such as a name that is too long,
        // means the path can't be used.
        error = "--screenshot: cannot use '" + path + "': " + std::strerror(errno);
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        error = "--screenshot: cannot write into " + folder + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

} // namespace td
