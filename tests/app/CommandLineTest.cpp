/*
 * Checks that ParseCommandLine puts good options into their fields and answers bad ones with an
 * error naming the option, and that CheckScreenshotPath judges a path without creating anything.
 * The bad cases are tables run through one loop each, so a new rule needs only a new row. Only the
 * path test touches the disk, in a temporary folder of its own that it removes at the end.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace td::test {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    // Mixes both spellings, a value as the next argument and a value after an equals sign as in
    // --seed=42, so the two are read side by side.
    ParseResult r = ParseCommandLine({"--headless", "--frames", "600", "--seed=42", "--data-dir", "/tmp/x",
                                      "--play", "0", "--character", "StickBoxer", "--power", "0.75",
                                      "--size", "800x600"});
    // An assertion rather than an expectation: the options mean nothing to the checks below if
    // parsing failed.
    ASSERT_EQ(r.outcome, ParseOutcome::Run) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.seed, 42u);
    // Checked apart from the number, since a value alone cannot tell a given seed from a default
    // one.
    EXPECT_TRUE(r.options.hasSeed);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.play, "0");
    EXPECT_EQ(r.options.character, "StickBoxer");
    EXPECT_FLOAT_EQ(r.options.power, 0.75f);
    EXPECT_EQ(r.options.width, 800);

    ParseResult window = ParseCommandLine({"--frames", "5", "--screenshot", "a.png"});
    ASSERT_EQ(window.outcome, ParseOutcome::Run) << window.error;
    EXPECT_EQ(window.options.screenshot, "a.png");

    // One frame of a replay is drawn in a hidden window, so it may be asked for headless.
    ParseResult replay = ParseCommandLine({"--headless", "--replay", "r.tdreplay", "--frames", "9", "--screenshot", "f.png"});
    ASSERT_EQ(replay.outcome, ParseOutcome::Run) << replay.error;
    EXPECT_EQ(replay.options.replay, "r.tdreplay");
    EXPECT_EQ(replay.options.screenshot, "f.png");
}

TEST(CommandLineTest, BadArgumentsNameWhatWasWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Options such as --power are refused without --play, so the rows on number format put --play
    // 0 first. That leaves the format, such as the space in " 0.5", as the only thing to refuse.
    const Case cases[] = {
        {{"--frames", "banana"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--seed", "1x"}, "--seed"},
        {{"--power", "1.5"}, "--power"},
        {{"--size", "big"}, "--size"},
        {{"--fly"}, "--fly"},
        {{"--data-dir="}, "--data-dir"},
        // One rule for every number: plain decimal, nothing around it.
        {{"--headless=1"}, "--headless"},
        {{"--play", "0", "--power", " 0.5"}, "--power"},
        {{"--play", "0", "--power", "0x1p-1"}, "--power"},
        {{"--play", "0", "--power", "nan"}, "--power"},
        {{"--play", "0", "--power", "+0.5"}, "--power"},
        {{"--frames", " 5"}, "--frames"},
        {{"--frames", "0x10"}, "--frames"},
        // Options that do nothing alone.
        {{"--character", "Stickman"}, "--character"},
        {{"--power", "0.5"}, "--power"},
        {{"--kit", "C4"}, "--kit"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot"},
        {{"--screenshot", "a.png", "--play", "0"}, "--screenshot"},
        {{"--replay"}, "--replay"},
        {{"--replay="}, "--replay"},
        {{"--replay", "r.tdreplay", "--play", "0"}, "--replay"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        EXPECT_EQ(r.outcome, ParseOutcome::Error) << c.mentions;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        // The message has to stay on a single line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, AScreenshotPathIsCheckedBeforeTheGameStarts) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap from sharing a folder; the removal below clears
    // anything left under the same id.
    fs::path dir = fs::temp_directory_path() / ("td-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    // An empty file is enough, because only its existence and kind matter to the check.
    std::FILE* f = std::fopen((dir / "old.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    struct Case {
        std::string path;
        const char* mentions;  // nullptr: accepted
    };
    // A new name in an existing folder and an existing file to overwrite both pass. The refusals
    // cover a missing parent, a folder with and without a trailing slash, a parent that is a file,
    // and a device that exists but is no regular file.
    const Case cases[] = {
        {(dir / "new.png").string(), nullptr},
        {(dir / "old.png").string(), nullptr},
        {(dir / "missing" / "x.png").string(), "no folder"},
        {(dir / "folder").string(), "is a folder"},
        {(dir / "folder").string() + "/", "is a folder"},
        {(dir / "old.png" / "x.png").string(), "not a folder"},
        {"/dev/null", "not a regular file"},
    };
    for (const Case& c : cases) {
        std::string error;
        bool ok = CheckScreenshotPath(c.path, error);
        EXPECT_EQ(ok, c.mentions == nullptr) << c.path << ": " << error;
        if (c.mentions) {
            EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        }
    }
    // Guards the "missing/x.png" row: refusing the path must not have created its parent on the
    // way.
    EXPECT_FALSE(fs::exists(dir / "missing")) << "no folder is made for a picture";
    fs::remove_all(dir);
}

} // namespace
} // namespace td::test
