/*
 * Advances the frame clocks in BeginFrame and the physics clock in BeginFixedStep, whose flag
 * makes deltaTime() return the step length until EndFixedStep.
 */
#include "engine/core/Time.h"

namespace td {

void Time::BeginFrame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++frameCount_;
    realtime_ += realDelta;
    // At scale 0.5, a 1 s frame adds 1 s of real, 1/3 s of unscaled and 1/6 s of game time.
    float clamped = realDelta > maximumDeltaTime_ ? maximumDeltaTime_ : realDelta;
    unscaledDeltaTime_ = clamped;
    unscaledTime_ += clamped;
    deltaTime_ = clamped * timeScale_;
    time_ += deltaTime_;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

void Time::Reset() {
    time_ = unscaledTime_ = realtime_ = fixedTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

} // namespace td
