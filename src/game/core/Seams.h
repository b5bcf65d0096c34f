#pragma once
// Seams: the calls the game core makes into managers of other subsystems that are not built
// yet (the custom-map builder). Each slot is named after the
// call it stands for; the manager that answers it fills the slot when it is created. When that
// manager lands, its slot goes and the call becomes a direct one. An empty slot does nothing.
#include <functional>
#include <utility>

namespace td {

struct Seams {
    // BuildMap
    static inline std::function<void(int bestScore)> BuildMap_SetBestScore;

    /// Empties every slot (tests).
    static void Clear() {
        BuildMap_SetBestScore = {};
    }
};

/// Calls a seam if it is filled.
template <class Fn, class... Args>
void CallSeam(const Fn& fn, Args&&... args) {
    if (fn) fn(std::forward<Args>(args)...);
}

} // namespace td
