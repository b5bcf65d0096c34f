/*
 * Gives a graphic its rectangle, added on Awake when missing, and uses it as the default hit area.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace td {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    if (RectTransform* rt = rect_.Get()) return rt;
    // rect_ is mutable so that this const getter can refill it.
    rect_.Reset(GetComponent<RectTransform>());
    return rect_.Get();
}

bool Graphic::Raycast(Vec2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

} // namespace td
