/*
 * Walks each root canvas parent first, passing the clip down by value, so a mask narrows it for
 * its descendants while siblings keep the parent's.
 */
#include "engine/ui/UIWalk.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <vector>

namespace td {

namespace {
void Walk(GameObject* go, UIClip clip, const std::function<void(Graphic&, const UIClip&)>& fn) {
    if (!go->activeInHierarchy() || go->IsDestroyed()) return;
    std::vector<Graphic*> graphics;
    go->GetComponents(graphics);
    // A modal panel's veil lies under the panel's own pictures, whatever the component order.
    std::stable_partition(graphics.begin(), graphics.end(), [](Graphic* g) { return dynamic_cast<ModalPanel*>(g); });
    // Handled before the mask is read, so an object's own graphics are not cut by its own mask.
    for (Graphic* g : graphics)
        if (g->isActiveAndEnabled()) fn(*g, clip);
    if (RectMask2D* mask = go->GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
        if (RectTransform* rt = go->GetComponent<RectTransform>()) {
            Rect b = rt->ScreenBounds();
            if (clip.clipped) {
                // Nested masks intersect: bounds 0 to 100 inside a clip of 150 to 200 give lo 150
                // and hi 100, and the size of -50 becomes 0, an empty clip.
                Vec2 lo = glm::max(b.min, clip.rect.min), hi = glm::min(b.max(), clip.rect.max());
                b = {lo, glm::max(hi - lo, Vec2(0))};
            }
            clip = {true, b};
        }
    }
    // A copy: a handler may change the hierarchy.
    std::vector<Transform*> children = go->transform().children();
    for (Transform* c : children) Walk(c->gameObject(), clip, fn);
}
} // namespace

void ForEachGraphic(const std::function<void(Graphic&, const UIClip&)>& fn) {
    for (Canvas* c : Canvas::RootCanvases()) Walk(c->gameObject(), UIClip{}, fn);
}

} // namespace td
