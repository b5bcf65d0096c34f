#pragma once
// Tween: a value driven from where it is to an end value over time.
// [X] easing (out-quad unless told otherwise), a start delay, loops (a count or endless, each
//     loop restarting or going back and forth), game time or unscaled real time
// [X] a completion callback; Complete() jumps to the end values, Kill() stops where it is
// [X] a target held as a weak handle: once it is destroyed the tween stops silently
// [X] start values are taken when the tween first runs after its delay
// [ ] no speed-based durations and no "from" tweens
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace td {

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    /// `duration` is the length of one loop in seconds.
    explicit Tween(float duration) : duration_(duration > 0 ? duration : 0) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    /// Seconds before the tween starts (and takes its start values).
    Tween& SetDelay(float seconds);
    /// `loops` runs in all; -1 loops without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on real time, untouched by the time scale (menus in slow motion or paused).
    Tween& SetUnscaled(bool unscaled = true);
    /// Ties the tween to an object: it stops silently once the object is destroyed.
    Tween& SetTarget(const Object* target);
    /// Ties the tween to something that is not an Object (a shared material): it stops silently
    /// once `alive` returns false.
    Tween& SetAliveCheck(std::function<bool()> alive);
    /// Called once when the last loop ends or on Complete(); a new callback replaces the old.
    Tween& OnComplete(std::function<void()> fn);

    /// Jumps to the end values (the final loop's end; endless loops: the end value), calls the
    /// completion callback and stops.
    void Complete();
    /// Stops where it is, without the callback.
    void Kill();

    bool IsActive() const { return state_ == State::Running; }
    bool IsComplete() const { return state_ == State::Completed; }
    bool IsKilled() const { return state_ == State::Killed; }
    /// Driven by a sequence rather than by itself.
    bool inSequence() const { return inSequence_; }

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    bool unscaled() const { return unscaled_; }
    bool hasTarget() const { return hasTarget_; }
    Object* target() const { return target_.Get(); }
    /// Loops finished so far.
    int completedLoops() const;
    /// Delay plus all loops, in seconds (endless loops count once).
    float FullDuration() const;

    /// Moves the tween `dt` seconds on; false once it has finished or was killed.
    bool Advance(float dt);

protected:
    /// Takes the start values; called once, when the tween first runs after its delay.
    virtual void Startup() {}
    /// Puts the value where it is `position` seconds into a loop (0 to duration) of loop index
    /// `loop`; `EasedProgress` turns the position into the eased 0..1 progress.
    virtual void ApplyAt(float position, int loop) = 0;
    float EasedProgress(float position) const;

private:
    friend class Sequence;
    enum class State {
        Running,    // waiting for its delay or moving
        Completed,  // reached its end (or Complete() was called)
        Killed,     // stopped by Kill() or by the loss of its target
    };

    /// Places the tween at `time` seconds of its own timeline, delay included.
    void GotoTime(float time);
    void ApplyFinal();
    bool TargetGone() const;
    void Finish();

    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    bool unscaled_ = false;
    bool hasTarget_ = false;
    Ref<Object> target_;
    std::function<bool()> alive_;
    std::function<void()> onComplete_;

    State state_ = State::Running;
    float time_ = 0;
    bool started_ = false;
    bool completeFired_ = false;
    bool inSequence_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

} // namespace td
