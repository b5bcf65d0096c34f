#include "engine/tween/Sequence.h"

#include "engine/tween/Tweens.h"

#include <algorithm>

namespace td {

void Sequence::Add(float start, const TweenPtr& tween) {
    if (!tween) return;
    // The sequence drives it from now on.
    Tweens::Detach(tween);
    tween->inSequence_ = true;
    if (tween->loops_ < 0) tween->loops_ = 1;
    entries_.push_back({start, tween, {}});
    duration_ = std::max(duration_, start + tween->FullDuration());
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    lastAppendStart_ = duration_;
    Add(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Add(lastAppendStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenPtr& tween) {
    Add(std::max(0.0f, atTime), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    lastAppendStart_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(duration_, std::move(fn)); }

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    entries_.push_back({std::max(0.0f, atTime), nullptr, std::move(fn)});
    duration_ = std::max(duration_, atTime);
    return *this;
}

void Sequence::ApplyAt(float position, int loop) {
    float eased = duration_ > 0 ? EasedProgress(position) * duration_ : position;
    if (applied_ && loop != lastLoop_ && loopType() == LoopType::Restart) {
        // A new loop: finish the old one, then rewind everything to its start values.
        Move(duration_);
        Move(0);
        atStart_ = true;
    }
    lastLoop_ = loop;
    Move(eased);
}

void Sequence::Move(float position) {
    float from = applied_ ? lastPosition_ : 0;
    bool forward = position >= from;
    bool first = !applied_;
    bool fromStart = atStart_ || first;
    float lo = std::min(from, position), hi = std::max(from, position);
    auto step = [&](Entry& e) {
        if (!e.tween) {
            bool crossed = forward && ((e.start > from && e.start <= position) || (fromStart && e.start == 0));
            if (crossed && e.callback) e.callback();
            return;
        }
        float end = e.start + e.tween->FullDuration();
        // Only tweens whose span the move touches are stepped, so finished ones do not keep
        // rewriting values that later tweens own.
        if (!first && (e.start > hi || end < lo)) return;
        if (first && e.start > position) return;
        e.tween->GotoTime(position - e.start);
    };
    // Backwards, the earliest tween must write last so its start values win.
    if (forward)
        for (size_t i = 0; i < entries_.size(); ++i) step(entries_[i]);
    else
        for (size_t i = entries_.size(); i-- > 0;) step(entries_[i]);
    applied_ = true;
    atStart_ = false;
    lastPosition_ = position;
}

} // namespace td
