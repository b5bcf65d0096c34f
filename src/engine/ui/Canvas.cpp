#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

namespace td {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!FindObjectOfType<EventSystem>(true)) {
        GameObject* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
    }
    UIRenderer::Install();
}

float Canvas::scaleFactor() const {
    float w = float(Screen::width()), h = float(Screen::height());
    float rw = referenceResolution.x > 0 ? w / referenceResolution.x : 1.0f;
    float rh = referenceResolution.y > 0 ? h / referenceResolution.y : 1.0f;
    switch (scaleMode) {
    case CanvasScaleMode::ConstantPixelSize: return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    case CanvasScaleMode::Expand: return std::min(rw, rh);
    case CanvasScaleMode::MatchWidthOrHeight: {
        float m = Clamp01(matchWidthOrHeight);
        return std::pow(2.0f, Lerp(std::log2(rw), std::log2(rh), m));
    }
    }
    return 1.0f;
}

Vec2 Canvas::canvasSize() const { return Vec2(float(Screen::width()), float(Screen::height())) / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* c : RootCanvases()) LayoutGroup::UpdateTree(c->transform());
}

} // namespace td
