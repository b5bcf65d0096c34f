#pragma once
// RunSeams: the calls the run makes into the services bridge, which is not built yet. It
// fills its slot when it is created; an empty slot answers "nothing there".
#include "game/core/GameTypes.h"

#include <functional>

namespace td {

struct RunSeams {
    /// The services bridge: a paced interstitial.
    static inline std::function<void()> Services_ShowInterstitial;
    /// The services bridge: a rewarded video with its completion and failure actions.
    static inline std::function<void(std::function<void()> done, std::function<void()> failed)>
        Services_ShowRewarded;

    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }

    /// Empties every slot (tests).
    static void Clear() {
        Services_ShowInterstitial = {};
        Services_ShowRewarded = {};
    }
};

} // namespace td
