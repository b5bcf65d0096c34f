/*
 * Keeps one process-wide list of actions behind a mutex. Enqueue and Clear change the list under
 * the lock, while Update takes all of it and runs the actions on its own calling thread.
 */
#include "game/services/MainThreadDispatcher.h"

#include <mutex>
#include <vector>

namespace td {

namespace {
std::mutex& QueueLock() {
    static std::mutex lock;
    return lock;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}
} // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> hold(QueueLock());
    Queue().push_back(std::move(action));
}

void MainThreadDispatcher::Clear() {
    std::lock_guard<std::mutex> hold(QueueLock());
    Queue().clear();
}

void MainThreadDispatcher::Update() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> hold(QueueLock());
        // The swap leaves the shared list empty, so no action runs twice.
        due.swap(Queue());
    }
    // Outside the lock: an action may queue another.
    for (auto& action : due) action();
}

} // namespace td
