#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace td::test {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    ParseResult r = ParseCommandLine({"--headless", "--frames", "600", "--seed=42", "--data-dir", "/tmp/x",
                                      "--play", "0", "--character", "StickBoxer", "--power", "0.75",
                                      "--size", "800x600", "--screenshot", "a.png"});
    ASSERT_EQ(r.outcome, ParseOutcome::Run) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_TRUE(r.options.hasSeed);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.play, "0");
    EXPECT_EQ(r.options.character, "StickBoxer");
    EXPECT_FLOAT_EQ(r.options.power, 0.75f);
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.screenshot, "a.png");
}

TEST(CommandLineTest, BadArgumentsNameWhatWasWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--frames", "banana"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--seed", "1x"}, "--seed"},
        {{"--power", "1.5"}, "--power"},
        {{"--size", "big"}, "--size"},
        {{"--fly"}, "--fly"},
        {{"--data-dir="}, "--data-dir"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        EXPECT_EQ(r.outcome, ParseOutcome::Error) << c.mentions;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

} // namespace
} // namespace td::test
