#pragma once
// Sequence: tweens and callbacks placed on one timeline, itself a tween with its own delay,
// loops, time mode and completion callback.
// [X] Append (after what is there), Join (with the last appended), Insert (at a time),
//     intervals and callbacks
// [X] restart loops rewind every tween to its start values; yoyo loops play it backwards
// [ ] a tween inside a sequence loops its own count; endless tweens count one loop there
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace td {

class Sequence : public Tween {
public:
    Sequence() : Tween(0) { SetEase(Ease::Linear); }

    Sequence& Append(const TweenPtr& tween);
    /// Starts `tween` together with the last appended one.
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atTime, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

protected:
    void ApplyAt(float position, int loop) override;

private:
    struct Entry {
        float start = 0;
        TweenPtr tween;               // or, with no tween, a callback at `start`
        std::function<void()> callback;
    };
    void Add(float start, const TweenPtr& tween);
    /// Moves every entry from `lastPosition_` to `position` (seconds of one loop).
    void Move(float position);

    std::vector<Entry> entries_;
    float lastAppendStart_ = 0;
    float lastPosition_ = 0;
    int lastLoop_ = 0;
    bool applied_ = false;
    bool atStart_ = false;  // rewound by a restart loop: callbacks at 0 fire again
};

using SequencePtr = std::shared_ptr<Sequence>;

} // namespace td
