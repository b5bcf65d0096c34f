#pragma once
// RunSeams: the calls the run makes into subsystems that are not built yet (the tutorial, the
// services bridge). Whoever builds one fills its slot when it is created; an empty slot answers
// "nothing there".
#include "game/core/GameTypes.h"

#include <functional>

namespace td {

struct RunSeams {
    /// TutorialController.TutorialSelect: the tutorial's next hint.
    static inline std::function<void()> TutorialController_TutorialSelect;
    /// Hides the tutorial's pointing hand.
    static inline std::function<void()> TutorialController_HideHand;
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
        TutorialController_TutorialSelect = {};
        TutorialController_HideHand = {};
        Services_ShowInterstitial = {};
        Services_ShowRewarded = {};
    }
};

} // namespace td
