/*
 * Checks how a sequence orders its parts, and how delay, looping and yoyo apply to it as a whole.
 * Tweens are handed over to the sequence, which then advances them itself, and Run steps the
 * engine so values can be read at chosen moments.
 */
#include "TweenFixture.h"

#include <string>

namespace td::test {

TEST_F(TweenTest, SequencePlaysItsTweensInOrder) {
    float a = 0, b = 0;
    std::string log;
    auto s = Tweens::NewSequence();
    s->Append(FloatTo(a, 1, 0.5f)->SetEase(Ease::Linear).shared_from_this());
    s->AppendCallback([&] { log += "mid "; });
    s->Append(FloatTo(b, 1, 0.5f)->SetEase(Ease::Linear).shared_from_this());
    s->Join(FloatTo(a, 0, 0.5f)->SetEase(Ease::Linear).shared_from_this());
    s->OnComplete([&] { log += "done"; });
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence drives its tweens
    // Two halves of 0.5 s; the joined tween starts together with the last appended one and adds no
    // length.
    EXPECT_FLOAT_EQ(s->duration(), 1.0f);

    Run(0.25f);
    EXPECT_NEAR(a, 0.5f, 0.03f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(log, "");
    // At 0.75 s the callback at 0.5 s has run, and both tweens of the second half are midway.
    Run(0.5f);
    EXPECT_NEAR(b, 0.5f, 0.03f);
    EXPECT_NEAR(a, 0.5f, 0.03f);  // the joined tween takes a back from 1
    EXPECT_EQ(log, "mid ");
    Run(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, "mid done");
}

TEST_F(TweenTest, SequenceLoopsWithItsOwnDelay) {
    float a = 0;
    int ticks = 0, done = 0;
    auto s = Tweens::NewSequence();
    s->Append(FloatTo(a, 10, 1.0f)->SetEase(Ease::Linear).shared_from_this());
    s->InsertCallback(0, [&] { ++ticks; });
    s->SetDelay(0.5f).SetLoops(2, LoopType::Restart);
    s->OnComplete([&] { ++done; });
    Run(0.4f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(ticks, 0);
    // 1.75 s in total less the 0.5 s delay is 1.25 s: a quarter into the second loop. The callback
    // at time 0 has run once per loop.
    Run(1.35f);  // 0.75 s into the first loop... then 0.25 s into the second
    EXPECT_NEAR(a, 2.5f, 0.1f);
    EXPECT_EQ(ticks, 2);
    Run(1.0f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, YoyoSequenceReturnsToTheStart) {
    GameObject* go = GameObject::Create("box");
    auto s = Tweens::NewSequence();
    s->Append(Tweens::LocalMove(go->transform(), Vec3(1, 0, 0), 0.5f));
    // Starts where the first move ends, so its start value must be taken when its turn comes, not
    // when it is created.
    s->Append(Tweens::LocalMove(go->transform(), Vec3(1, 1, 0), 0.5f));
    s->SetLoops(2, LoopType::Yoyo);
    Run(1.0f);
    EXPECT_NEAR(glm::distance(go->transform().localPosition(), Vec3(1, 1, 0)), 0.0f, 1e-3f);
    // One second plays both moves backwards, and the extra 0.1 s lets the sequence finish.
    Run(1.1f);
    EXPECT_NEAR(glm::distance(go->transform().localPosition(), Vec3(0, 0, 0)), 0.0f, 1e-3f);
    EXPECT_FALSE(s->IsActive());
}

} // namespace td::test
