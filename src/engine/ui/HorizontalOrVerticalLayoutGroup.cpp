#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace td {

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const int along = axis_, across = 1 - axis_;
    Vec2 s(0);
    auto kids = Children();
    for (RectTransform* c : kids) {
        Vec2 cs = c->size();
        s[along] += cs[along];
        s[across] = std::max(s[across], cs[across]);
    }
    if (!kids.empty()) s[along] += spacing * float(kids.size() - 1);
    return s + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const int along = axis_, across = 1 - axis_;
    const Vec2 padStart(padding.left, padding.top), padEnd(padding.right, padding.bottom);
    const bool expand = ChildForceExpandAcross();
    float inner = rt->size()[across] - padStart[across] - padEnd[across];
    // The run of children starts by the alignment along the axis; across it, each child lines
    // up on its own by the alignment's column (in a vertical group) or row (in a horizontal one).
    float at = AlignedStart(PreferredSize() - (padStart + padEnd))[along];
    int a = int(childAlignment);
    int cell = across == 0 ? a % 3 : a / 3;
    for (RectTransform* c : Children()) {
        Vec2 size = c->size();
        if (expand) size[across] = inner;
        Vec2 topLeft;
        topLeft[along] = at;
        topLeft[across] = padStart[across] + (inner - size[across]) * float(cell) * 0.5f;
        Place(c, topLeft, size);
        at += size[along] + spacing;
    }
}

} // namespace td
