#pragma once
// MainThreadDispatcher: runs actions queued from any thread during the next frame update on
// the main thread.
// [X] Enqueue from any thread; the queue is guarded by a mutex held only to push or swap
// [X] actions run in the order they were queued, by the one live dispatcher's Update
// [X] an action queued while the queue runs waits for the next frame
// [ ] nothing runs while no dispatcher is in a scene: the actions wait for one
#include "engine/core/Component.h"

#include <functional>

namespace td {

class MainThreadDispatcher : public Component {
public:
    /// Queues `action` for the main thread (any thread).
    static void Enqueue(std::function<void()> action);
    /// Drops every queued action (tests, restarts).
    static void Clear();

    void Update() override;
};

} // namespace td
