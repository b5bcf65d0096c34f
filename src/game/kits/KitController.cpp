#include "game/kits/KitController.h"

#include "engine/core/GameObject.h"
#include "game/kits/Kit.h"

namespace td {

void KitController::Start() {
    Collect();
    GetKit(currentKit);
}

void KitController::Collect() {
    if (collected_) return;
    collected_ = true;
    // Every kit goes away, a second one of a type too: GetKit could never show it, and left
    // on it would fire with the chosen one.
    for (Kit* kit : GetComponentsInChildren<Kit>(true)) {
        if (!dictKit.contains(kit->kitType)) dictKit[kit->kitType] = kit->gameObject();
        kit->gameObject()->SetActive(false);
    }
}

void KitController::GetKit(KitType kitType) {
    // The chooser may ask before the mount's first frame.
    Collect();
    for (auto& [type, ob] : dictKit)
        if (GameObject* kit = ob.Get()) kit->SetActive(type == kitType);
}

} // namespace td
