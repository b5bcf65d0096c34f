#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace td {

Vec2 VerticalLayoutGroup::PreferredSize() const {
    Vec2 s(0);
    auto kids = Children();
    for (RectTransform* c : kids) {
        Vec2 cs = c->size();
        s.x = std::max(s.x, cs.x);
        s.y += cs.y;
    }
    if (!kids.empty()) s.y += spacing * float(kids.size() - 1);
    return s + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void VerticalLayoutGroup::Arrange() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 pref = PreferredSize() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    float innerWidth = rt->size().x - padding.left - padding.right;
    Vec2 start = AlignedStart(Vec2(childForceExpandWidth ? innerWidth : pref.x, pref.y));
    float y = start.y;
    int col = int(childAlignment) % 3;
    for (RectTransform* c : Children()) {
        Vec2 size = c->size();
        if (childForceExpandWidth) size.x = innerWidth;
        // Narrow children line up by the alignment's column inside the padded width.
        float x = padding.left + (innerWidth - size.x) * float(col) * 0.5f;
        Place(c, Vec2(x, y), size);
        y += size.y + spacing;
    }
}

} // namespace td
