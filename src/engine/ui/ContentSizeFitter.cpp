/*
 * Resizes a RectTransform to the preferred size of the layout group or text beside it, one axis at
 * a time and only where the size differs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace td {

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 pref;
    // A layout group wins over a Text. When the width is fitted too, the text gets 0 instead of
    // the current width, so an earlier fit cannot influence the result.
    if (auto* g = GetComponent<LayoutGroup>()) pref = g->PreferredSize();
    else if (auto* t = GetComponent<Text>())
        pref = t->PreferredSize(horizontalFit == FitMode::PreferredSize ? 0 : rt->size().x);
    else return;
    if (horizontalFit == FitMode::PreferredSize && rt->size().x != pref.x)
        rt->SetSizeWithCurrentAnchors(Axis::Horizontal, pref.x);
    if (verticalFit == FitMode::PreferredSize && rt->size().y != pref.y)
        rt->SetSizeWithCurrentAnchors(Axis::Vertical, pref.y);
}

} // namespace td
