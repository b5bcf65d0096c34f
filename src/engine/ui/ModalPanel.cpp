/*
 * Covers the screen with a tinted quad and accepts every raycast point, whatever its own
 * rectangle.
 */
#include "engine/ui/ModalPanel.h"

#include "engine/core/Screen.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWalk.h"

namespace td {

namespace {
// Dark and half see-through: what lies behind stays readable but plainly out of reach.
constexpr Vec4 kVeil{0.02f, 0.03f, 0.08f, 0.45f};
} // namespace

ModalPanel::ModalPanel() { color = kVeil; }

GameObject* ModalPanel::Top() {
    GameObject* top = nullptr;
    ForEachGraphic([&](Graphic& g, const UIClip&) {
        // Each match replaces the one before, so the last in the walk wins; panels with
        // raycastTarget off do not count.
        if (dynamic_cast<ModalPanel*>(&g) && g.raycastTarget) top = g.gameObject();
    });
    return top;
}

void ModalPanel::Populate(UIDrawList& list) const {
    Vec4 c = drawColor();
    // A transparent panel draws nothing, yet Raycast still accepts.
    if (c.a <= 0) return;
    Vec2 size(float(Screen::width()), float(Screen::height()));
    Vec2 p[4] = {{0, 0}, {0, size.y}, size, {size.x, 0}};
    Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    list.AddQuad(p, uv, c, UITexture::White().get());
}

bool ModalPanel::Raycast(Vec2) const { return true; }

} // namespace td
