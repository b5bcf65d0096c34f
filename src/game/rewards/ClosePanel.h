#pragma once
// ClosePanel: a reward panel closes itself after a claim, through its motion when it has one.
#include "engine/core/GameObject.h"
#include "game/ui/UIAnimTween.h"

namespace td {

inline void ClosePanel(GameObject* panel) {
    if (!panel || !panel->activeInHierarchy()) return;
    if (UIAnimTween* motion = panel->GetComponent<UIAnimTween>()) motion->ScaleOut();
    else panel->SetActive(false);
}

} // namespace td
