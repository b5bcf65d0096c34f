#pragma once
// PartVisual: the few renderer calls a body part makes on its visual object, kept apart so
// that the ragdoll's physics code needs no renderer headers.
#include <memory>

namespace td {

class GameObject;
class Material;

namespace PartVisual {
/// The renderer's own material on `visual` (copied from its shared one once); null without one.
std::shared_ptr<Material> OwnMaterial(GameObject* visual);
/// Shows `material` on `visual` (a pointer swap; swap back to undo).
void Show(GameObject* visual, const std::shared_ptr<Material>& material);
/// True when `visual` has a renderer.
bool HasRenderer(GameObject* visual);
} // namespace PartVisual

} // namespace td
