/*
 * Keeps track of enabled canvases and works out how many pixels one canvas unit covers. Awake
 * prepares what a canvas relies on: a RectTransform that points back at it, an event system and
 * the drawing pass. OnEnable and OnDisable maintain a shared list, which RootCanvases filters and
 * sorts, and UpdateAllLayouts runs the layout of each canvas it returns. The scale is computed
 * from the screen size on each call, so nothing has to be refreshed after a resize.
 */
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
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->ownCanvas_.Reset(this);
    if (!FindObjectOfType<EventSystem>(true)) {
        // Shared by every scene's canvases, so it outlives scene unloads.
        GameObject* es = GameObject::Create("EventSystem");
        es->DontDestroyOnLoad();
        es->AddComponent<EventSystem>();
    }
    UIRenderer::Install();
}

namespace {
// Enabled canvases in the order they were enabled (creation order for a scene built at once).
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
} // namespace

void Canvas::OnEnable() { Enabled().emplace_back(this); }

void Canvas::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; }), v.end());
}

float Canvas::scaleFactor() const {
    float w = float(Screen::width()), h = float(Screen::height());
    // A reference side of zero or less gives a ratio of 1 instead of a division by zero.
    float rw = referenceResolution.x > 0 ? w / referenceResolution.x : 1.0f;
    float rh = referenceResolution.y > 0 ? h / referenceResolution.y : 1.0f;
    switch (scaleMode) {
    case CanvasScaleMode::ConstantPixelSize: return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    // With the default reference, a 2400 x 1080 screen gives ratios 1.25 and 1, so the scale is 1
    // and the canvas is 2400 x 1080 units.
    case CanvasScaleMode::Expand: return std::min(rw, rh);
    case CanvasScaleMode::MatchWidthOrHeight: {
        float m = Clamp01(matchWidthOrHeight);
        // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at m = 0.5
        // give 1, where a plain average would give 1.25.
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
    auto& enabled = Enabled();
    // Canvases of a world that was reset are gone without a goodbye.
    enabled.erase(std::remove_if(enabled.begin(), enabled.end(), [](const Ref<Canvas>& r) { return !r; }),
                  enabled.end());
    for (const Ref<Canvas>& r : enabled) {
        Canvas* c = r.Get();
        if (c->isActiveAndEnabled() && c->isRootCanvas() && World::IsInLoadedScene(c->gameObject())) out.push_back(c);
    }
    // The sort must be stable: canvases of equal order keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* c : RootCanvases()) LayoutGroup::UpdateTree(c->transform());
}

} // namespace td
