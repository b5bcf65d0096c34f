#pragma once
// RunSeams: the calls the run makes into subsystems that are not built yet (the
// tutorial, the custom-map builder). Whoever builds
// one fills its slot when it is created; an empty slot answers "nothing there".
#include "game/core/GameTypes.h"

#include <functional>

namespace td {

struct RunSeams {
    /// TutorialController.TutorialSelect: the tutorial's next hint.
    static inline std::function<void()> TutorialController_TutorialSelect;
    /// Hides the tutorial's pointing hand.
    static inline std::function<void()> TutorialController_HideHand;
    /// BuildMap.sttMap: the serial number of the custom map being played.
    static inline std::function<int()> BuildMap_sttMap;
    /// BuildMap.LoadMap: builds the custom map being played in the course scene.
    static inline std::function<void()> BuildMap_LoadMap;
    /// BuildMap.EditorBtn(sttMap, mapName): back to the editor with the played custom map.
    static inline std::function<void()> BuildMap_EditorBtn;

    static int SttMap() { return BuildMap_sttMap ? BuildMap_sttMap() : 0; }
    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }

    /// Empties every slot (tests).
    static void Clear() {
        TutorialController_TutorialSelect = {};
        TutorialController_HideHand = {};
        BuildMap_sttMap = {};
        BuildMap_LoadMap = {};
        BuildMap_EditorBtn = {};
    }
};

} // namespace td
