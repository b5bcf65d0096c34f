/*
 * Reads and swaps the material on an object's mesh renderer, treating a null object like one
 * without a renderer.
 */
#include "game/character/PartVisual.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace td::PartVisual {

std::shared_ptr<Material> OwnMaterial(GameObject* visual) {
    MeshRenderer* mr = visual ? visual->GetComponent<MeshRenderer>() : nullptr;
    // Without a shared material there is nothing to copy, so the caller gets null.
    if (!mr || !mr->sharedMaterial()) return nullptr;
    return mr->material();
}

void Show(GameObject* visual, const std::shared_ptr<Material>& material) {
    if (MeshRenderer* mr = visual ? visual->GetComponent<MeshRenderer>() : nullptr) mr->SetSharedMaterial(material);
}

bool HasRenderer(GameObject* visual) { return visual && visual->GetComponent<MeshRenderer>(); }

} // namespace td::PartVisual
