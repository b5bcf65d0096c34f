#include "game/ui/UIController.h"

#include "engine/core/GameObject.h"

namespace td {

void UIController::Awake() { ShowPanels(true); }

void UIController::Start() { ShowPanels(false); }

void UIController::ShowPanels(bool show) {
    // DailyReward is not one of them: the login calendar opens itself.
    for (const Ref<GameObject>* panel : {&Popup, &Map, &Gift, &Mission, &Shop, &Setting, &Achievement})
        if (GameObject* ob = panel->Get()) ob->SetActive(show);
}

} // namespace td
