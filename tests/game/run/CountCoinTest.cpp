/*
 * Checks the coin count-up, both as a label changing over frames and as the plain interpolation in
 * ValueAt. The timed tests start the menu first because that scene holds the CountCoin instance.
 */
#include "run/RunFixture.h"

#include <vector>

#include <climits>

namespace td::test {
namespace {

using CountCoinTest = RunTest;

TEST_F(CountCoinTest, CountsUpOverTheTimeAndEndsOnTheTarget) {
    StartMenu();
    Text* label = AddLabel("label", GameObject::Create("Holder"));
    label->SetText("old");
    CountCoin::Instance()->CountFxCoin(0, 1000, 2.0f, label);
    Frames(1);
    EXPECT_EQ(label->text(), "old") << "the label keeps its text until the first step";
    std::vector<int> seen;
    // 130 frames at 60 per second last about 2.17 s, enough for the 2 s count to finish.
    for (int i = 0; i < 130; ++i) {
        Frames(1);
        if (label->text() != "old") seen.push_back(std::stoi(label->text()));
    }
    ASSERT_GT(seen.size(), 100u);
    for (size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]);
    EXPECT_GT(seen[seen.size() / 2], 0);
    EXPECT_LT(seen[seen.size() / 4], 1000);
    EXPECT_EQ(seen.back(), 1000);
}

TEST_F(CountCoinTest, ASlowedClockEndsShort) {
    StartMenu();
    Text* label = AddLabel("label", GameObject::Create("Holder"));
    Time::SetTimeScale(0.3f);
    CountCoin::Instance()->CountFxCoin(0, 1000, 1.0f, label);
    // 300 frames are 5 s, or 1.5 s on the slowed clock, so the 1 s count has time to finish; it is
    // the limit on steps that leaves it short.
    Frames(300);
    int shown = std::stoi(label->text());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1000) << "100 real-time steps end before the slowed clock runs out";
}

TEST(CountCoinValueTest, TruncatesAndClamps) {
    EXPECT_EQ(CountCoin::ValueAt(0, 1000, 0.4567f), 456);
    // Counting down works too: halfway from 500 to 100 is 300.
    EXPECT_EQ(CountCoin::ValueAt(500, 100, 0.5f), 300);
    EXPECT_EQ(CountCoin::ValueAt(0, 1000, 1.7f), 1000);
    EXPECT_EQ(CountCoin::ValueAt(0, 1000, -1.0f), 0);
    // Counting across the whole 32-bit range neither wraps nor leaves the range.
    EXPECT_EQ(CountCoin::ValueAt(INT_MIN, INT_MAX, 1.0f), INT_MAX);
    EXPECT_EQ(CountCoin::ValueAt(INT_MAX, INT_MIN, 1.0f), INT_MIN);
    EXPECT_EQ(CountCoin::ValueAt(INT_MIN, INT_MAX, 0.0f), INT_MIN);
}

} // namespace
} // namespace td::test
