#pragma once
// A clean engine per test, stepped in frames of a fixed length.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace td::test {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        Tweens::KillAll();
        Engine::Reset();
    }
    /// Runs frames of `dt` real seconds until `seconds` have passed.
    void Run(float seconds, float dt = 0.01f) {
        int n = int(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }
    /// A float tween on `value` from its current value to `end`.
    std::shared_ptr<ValueTween<float>> FloatTo(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration);
    }
};

} // namespace td::test
