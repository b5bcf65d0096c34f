#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace td {

namespace {

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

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
    return "usage: tumbledown [options]\n"
           "  --headless          run without a window or audio device\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random stream (a run repeats with the same seed)\n"
           "  --data-dir DIR      keep the save and preferences in DIR (also TUMBLEDOWN_DATA_DIR);\n"
           "                      without it, --play and the demo run use a fresh temporary\n"
           "                      folder and never change the player's own save\n"
           "  --screenshot FILE   write the last frame as PNG\n"
           "  --size WxH          window size (default 1280x720)\n"
           "  --play MAP          play one run without input and print its report as JSON\n"
           "  --character TYPE    character for --play (e.g. Stickman)\n"
           "  --vehicle TYPE      vehicle for --play (e.g. Motorbike)\n"
           "  --kit TYPE          kit for --play (C4, Missile, PinWheel)\n"
           "  --traps LIST        traps for --play, comma separated\n"
           "  --power P           launch power for --play, 0 to 1\n"
           "  --version           print the version\n"
           "  --help              print this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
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
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        auto needsValue = [&] { return fail(name + " needs a value"); };

        if (name == "--help" || name == "-h") {
            r.outcome = ParseOutcome::Help;
            return r;
        } else if (name == "--version") {
            r.outcome = ParseOutcome::Version;
            return r;
        } else if (name == "--headless") {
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
            o.hasSeed = true;
        } else if (name == "--data-dir") {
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
            if (!takeValue()) return needsValue();
            o.traps = value;
        } else if (name == "--power") {
            if (!takeValue()) return needsValue();
            if (!ParseFloat(value, o.power) || !(o.power >= 0 && o.power <= 1))
                return fail("--power: expected a number from 0 to 1: '" + value + "'");
        } else {
            return fail("unknown argument '" + a + "' (see --help)");
        }
    }
    return r;
}

} // namespace td
