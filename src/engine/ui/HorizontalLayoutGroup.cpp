#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace td {

Vec2 HorizontalLayoutGroup::PreferredSize() const {
    Vec2 s(0);
    auto kids = Children();
    for (RectTransform* c : kids) {
        Vec2 cs = c->size();
        s.x += cs.x;
        s.y = std::max(s.y, cs.y);
    }
    if (!kids.empty()) s.x += spacing * float(kids.size() - 1);
    return s + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void HorizontalLayoutGroup::Arrange() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 pref = PreferredSize() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    float innerHeight = rt->size().y - padding.top - padding.bottom;
    Vec2 start = AlignedStart(Vec2(pref.x, childForceExpandHeight ? innerHeight : pref.y));
    float x = start.x;
    int row = int(childAlignment) / 3;
    for (RectTransform* c : Children()) {
        Vec2 size = c->size();
        if (childForceExpandHeight) size.y = innerHeight;
        float y = padding.top + (innerHeight - size.y) * float(row) * 0.5f;
        Place(c, Vec2(x, y), size);
        x += size.x + spacing;
    }
}

} // namespace td
