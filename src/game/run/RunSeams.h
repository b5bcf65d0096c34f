#pragma once
// RunSeams: the calls the run makes into subsystems that are not built yet (the
// custom-map builder, the services bridge). Whoever builds
// one fills its slot when it is created; an empty slot answers "nothing there".
#include "game/core/GameTypes.h"

#include <functional>

namespace td {

struct RunSeams {
    /// BuildMap.sttMap: the serial number of the custom map being played.
    static inline std::function<int()> BuildMap_sttMap;
    /// BuildMap.LoadMap: builds the custom map being played in the course scene.
    static inline std::function<void()> BuildMap_LoadMap;
    /// BuildMap.EditorBtn(sttMap, mapName): back to the editor with the played custom map.
    static inline std::function<void()> BuildMap_EditorBtn;
    /// The services bridge: a paced interstitial.
    static inline std::function<void()> Services_ShowInterstitial;
    /// The services bridge: a rewarded video with its completion and failure actions.
    static inline std::function<void(std::function<void()> done, std::function<void()> failed)>
        Services_ShowRewarded;

    static int SttMap() { return BuildMap_sttMap ? BuildMap_sttMap() : 0; }
    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }

    /// Empties every slot (tests).
    static void Clear() {
        BuildMap_sttMap = {};
        BuildMap_LoadMap = {};
        BuildMap_EditorBtn = {};
        Services_ShowInterstitial = {};
        Services_ShowRewarded = {};
    }
};

} // namespace td
