/*
 * Runs each count-up as a routine of 100 steps that writes an interpolated value into the label;
 * CountFxCoin and CountFxScore differ only in the text form.
 */
#include "game/run/CountCoin.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/Saturating.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace td {

namespace {
constexpr int kSteps = 100;
}

// Fractions are cut toward zero: from 100 to 201 at t 0.5 gives 150.5, shown as 150.
int CountCoin::ValueAt(int from, int to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return SaturatingInt(std::trunc(float(from) + (float(to) - float(from)) * t));
}

void CountCoin::CountFxCoin(int from, int to, float time, Text* text) {
    StartRoutine(CountRoutine(from, to, time, text, false));
}

void CountCoin::CountFxScore(int from, int to, float time, Text* text) {
    StartRoutine(CountRoutine(from, to, time, text, true));
}

Routine CountCoin::CountRoutine(int from, int to, float time, Ref<Text> text, bool scoreForm) {
    const float start = Time::time();
    int shown = 0;
    auto write = [&](int value) {
        if (Text* label = text.Get())
            label->SetText(scoreForm ? "Score: " + std::to_string(value) : std::to_string(value));
    };
    for (int step = 0; step < kSteps; ++step) {
        // Checked before the wait while progress is read after it, so the last reading can pass
        // `time`; ValueAt clamps it to the end value. Later steps rewrite the same value without
        // waiting.
        if (Time::time() - start < time) {
            // Steps wait real time, progress follows game time: slowed, the count ends short.
            co_await WaitRealtime(time / float(kSteps));
            float t = time > 0 ? (Time::time() - start) / time : 1.0f;
            shown = ValueAt(from, to, t);
        }
        write(shown);
    }
}

} // namespace td
