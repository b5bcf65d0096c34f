#pragma once
// UIController: makes the menu's panels build themselves at start (shown while the scene is
// created, hidden again when it first runs).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace td {

class GameObject;

class UIController : public Component {
public:
    Ref<GameObject> Popup, Map, DailyReward, Gift, Achievement, Mission, Shop, Setting;

    void Awake() override;
    void Start() override;

private:
    void ShowPanels(bool show);
};

} // namespace td
