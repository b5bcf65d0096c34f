/*
 * Keeps the timeline of one tween and maps elapsed time to a loop and a position in it. Advance
 * adds time and calls GotoTime, which waits out the delay, takes the start values once, then hands
 * the place to ApplyAt or, at the end, to ApplyFinal and Finish. A sequence calls GotoTime
 * directly, so time may also run backwards there.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace td {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    hasTarget_ = target != nullptr;
    target_.Reset(const_cast<Object*>(target));
    return *this;
}

Tween& Tween::SetAliveCheck(std::function<bool()> alive) {
    alive_ = std::move(alive);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

// With delay 0.5, loops of 2 s and a count of 3, time 5 gives floor(4.5 / 2) = 2.
int Tween::completedLoops() const {
    float local = time_ - delay_;
    if (local <= 0) return 0;
    if (duration_ <= 0) return loops_ < 0 ? 0 : loops_;
    int n = int(std::floor(local / duration_));
    return loops_ < 0 ? n : (n < loops_ ? n : loops_);
}

float Tween::FullDuration() const { return delay_ + duration_ * float(loops_ < 0 ? 1 : loops_); }

float Tween::EasedProgress(float position) const {
    return duration_ > 0 ? EaseValue(ease_, position / duration_) : 1.0f;
}

bool Tween::TargetGone() const { return (hasTarget_ && !target_) || (alive_ && !alive_()); }

void Tween::Complete() {
    if (state_ != State::Running) return;
    if (TargetGone()) {
        state_ = State::Killed;
        return;
    }
    // Completing during the delay still needs start values, since a yoyo tween may end on them.
    if (!started_) {
        started_ = true;
        Startup();
    }
    ApplyFinal();
    Finish();
}

void Tween::Kill() {
    if (state_ == State::Running) state_ = State::Killed;
}

bool Tween::Advance(float dt) {
    if (state_ != State::Running) return false;
    time_ += dt;
    GotoTime(time_);
    return state_ == State::Running;
}

void Tween::ApplyFinal() {
    // An even yoyo count ends where it began: 2 loops finish at position 0, 3 at the full
    // duration.
    bool backAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    int last = loops_ > 0 ? loops_ - 1 : 0;
    ApplyAt(backAtStart ? 0 : duration_, last);
}

void Tween::Finish() {
    // Set before the callback, so a sequence stepping past the end again does not fire it twice.
    completeFired_ = true;
    // A sequence rewinds its tweens on restart loops, so only free tweens end for good.
    if (!inSequence_) state_ = State::Completed;
    if (onComplete_) {
        auto keepAlive = shared_from_this();  // the callback may drop the last owner
        // The copy lets the callback replace itself while it runs.
        auto fn = onComplete_;
        fn();
    }
}

void Tween::GotoTime(float time) {
    if (state_ == State::Killed) return;
    if (TargetGone()) {
        state_ = State::Killed;
        return;
    }
    // A started tween gets here when a sequence rewinds it: start values go back and the callback
    // is re-armed.
    if (time < delay_) {
        if (started_) ApplyAt(0, 0);
        completeFired_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
    }
    float local = time - delay_;
    bool finite = loops_ > 0;
    if (duration_ <= 0 || (finite && local >= duration_ * float(loops_))) {
        ApplyFinal();
        if (!completeFired_) Finish();
        return;
    }
    completeFired_ = false;
    int loop = int(std::floor(local / duration_));
    float position = local - float(loop) * duration_;
    // With 2 s loops, local 2.5 is loop 1 at 0.5, mirrored to 1.5.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) position = duration_ - position;
    ApplyAt(position, loop);
}

} // namespace td
