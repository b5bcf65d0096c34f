// ReplayRecording: states rebuilt from the changes, seeking by time, the score at a time, and
// the memory bound dropping the oldest frames.
#include "SyntheticReplay.h"

#include <gtest/gtest.h>

namespace td::test {
namespace {

TEST(ReplayPoseTest, QuantisedPosesAreWithinOneStep) {
    const struct {
        Vec3 position;
        Quat rotation;
    } cases[] = {
        {Vec3(0), Quat(1, 0, 0, 0)},
        {Vec3(123.4567f, -98.7654f, 0.0004f), AngleAxis(137, glm::normalize(Vec3(1, 2, 3)))},
        {Vec3(-0.0005f, 5000.1f, -321.9999f), AngleAxis(-179.9f, Vec3(0, 0, 1))},
        // q and -q are one turn: both read back as that turn.
        {Vec3(1, 2, 3), Quat(-0.5f, 0.5f, -0.5f, 0.5f)},
    };
    for (const auto& c : cases) {
        QuantPose q = QuantisePose(c.position, c.rotation, Vec3(2, 1, 0.5f));
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(PosePosition(q)[i] - c.position[i]), 0.5f * kReplayPositionStep);
        float dot = std::abs(glm::dot(PoseRotation(q), glm::normalize(c.rotation)));
        EXPECT_GT(dot, 1.0f - 1e-6f);
        EXPECT_EQ(PoseScale(q), Vec3(2, 1, 0.5f));
        // The same pose quantises the same: an object at rest writes no change.
        EXPECT_EQ(QuantisePose(PosePosition(q), PoseRotation(q), PoseScale(q)), q);
    }
}

TEST(ReplayPoseTest, NonFiniteInputStillGivesAUsablePose) {
    const float nan = std::nanf(""), inf = INFINITY;
    QuantPose q = QuantisePose(Vec3(nan, inf, 3.0e9f), Quat(nan, 0, 0, 0), Vec3(nan, 1, 1));
    EXPECT_EQ(PosePosition(q).x, 0.0f);
    EXPECT_EQ(PosePosition(q).y, 0.0f);
    EXPECT_EQ(PosePosition(q).z, kReplayMaxCoordinate);
    EXPECT_EQ(PoseRotation(q), Quat(1, 0, 0, 0));
    EXPECT_EQ(PoseScale(q), Vec3(1));
}

TEST(ReplayRecordingTest, StateAtAFrameIsTheLastChangeOfEachDrawable) {
    auto rec = MakeRecording(12, 240);
    std::vector<DrawState> state;
    for (int f : {0, 1, 59, 60, 239}) {
        rec->StateAt(f, state);
        ASSERT_EQ(int(state.size()), 12);
        for (int d = 0; d < 12; ++d) EXPECT_EQ(state[size_t(d)], MovingState(d, f)) << "frame " << f << " drawable " << d;
    }
}

TEST(ReplayRecordingTest, TimesFindTheirFramesAndTheScoreAsItStood) {
    auto rec = MakeRecording(3, 120);
    EXPECT_EQ(rec->FrameAtTime(-1.0f), 0);
    EXPECT_EQ(rec->FrameAtTime(0.5f), 30);
    EXPECT_EQ(rec->FrameAtTime(0.5f + 0.5f / 60.0f), 30);
    EXPECT_EQ(rec->FrameAtTime(100.0f), 119);
    // Events at frames 0, 30, 60 and 90 score 100, 130, 160 and 190.
    EXPECT_EQ(rec->ScoreAt(0.0f), 100);
    EXPECT_EQ(rec->ScoreAt(0.49f), 100);
    EXPECT_EQ(rec->ScoreAt(0.5f), 230);
    EXPECT_EQ(rec->ScoreAt(2.0f), 580);
}

TEST(ReplayRecordingTest, AMinuteOfEverythingMovingStaysWithinTheDefaultLimit) {
    // More moving objects than any course has: ragdoll, vehicle, traps and their shots.
    auto rec = MakeRecording(150, 60 * 60);
    EXPECT_EQ(rec->firstFrame(), 0);
    EXPECT_EQ(rec->frameCount(), 3600);
    EXPECT_LE(rec->bytes(), size_t(32) << 20);
}

TEST(ReplayRecordingTest, PastTheLimitTheOldestFramesGoAndTheRestReadTheSame) {
    auto whole = MakeRecording(40, 1800, SIZE_MAX);
    const size_t limit = whole->bytes() / 3;
    auto bounded = MakeRecording(40, 1800, limit);
    EXPECT_LE(bounded->bytes(), limit);
    ASSERT_GT(bounded->firstFrame(), 0);
    EXPECT_EQ(bounded->firstFrame() + bounded->frameCount(), 1800);
    // The newest frames are the ones kept.
    EXPECT_EQ(bounded->endTime(), whole->endTime());
    EXPECT_GT(bounded->startTime(), 0.0f);
    // Moments of dropped frames go with them; the score events stay for the report.
    for (const SoundMoment& s : bounded->sounds) EXPECT_GE(s.frame, bounded->firstFrame());
    for (const EffectMoment& e : bounded->effects) EXPECT_GE(e.frame, bounded->firstFrame());
    EXPECT_EQ(bounded->scores, whole->scores);
    std::vector<DrawState> a, b;
    for (int k : {0, 1, bounded->frameCount() / 2, bounded->frameCount() - 1}) {
        bounded->StateAt(k, a);
        whole->StateAt(bounded->firstFrame() + k, b);
        EXPECT_EQ(a, b) << "kept frame " << k;
    }
}

} // namespace
} // namespace td::test
