#include "game/editor/CheckColliderMask.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/editor/EditorLayers.h"
#include "game/editor/EditorManager.h"
#include "game/editor/ObjectInfo.h"

namespace td {

void CheckColliderMask::Start() {
    // The outermost ObjectInfo names the object, whatever its parts carry.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* info = t->gameObject()->GetComponent<ObjectInfo>()) TrapType = info->TrapType;
    if (auto* box = GetComponent<Collider>()) box->SetTrigger(true);
    Paint(Green, false);
}

void CheckColliderMask::OnTriggerStay(Collider& other) {
    if (TrapType == TrapType::BuffSpeed) return;
    // Already red: the shared flag may have been cleared by an exit from some other mask, and
    // must not stay down while this overlap lasts.
    if (isCollide_) {
        EditorManager::isCollideMask = true;
        return;
    }
    auto* mask = other.gameObject()->GetComponent<CheckColliderMask>();
    if (!mask || mask->TrapType == TrapType::BuffSpeed) return;
    int layer = other.gameObject()->layer();
    if (layer == editorlayers::kCharacterMask || (!canCollide && layer == editorlayers::kTrapMask)) {
        Paint(Red, true);
        isCollide_ = true;
        EditorManager::isCollideMask = true;
    }
}

void CheckColliderMask::OnTriggerExit(Collider&) {
    // The flag is shared: an overlap that lasts sets it again in its next step.
    isCollide_ = false;
    EditorManager::isCollideMask = false;
    Paint(Green, false);
}

void CheckColliderMask::Paint(const Color& color, bool shown) {
    auto* sprite = GetComponent<MeshRenderer>();
    if (!sprite) return;
    sprite->material()->color = color;
    sprite->SetEnabled(shown);
}

} // namespace td
