#include "content/screens/RowFlyIn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimTween.h"

namespace td {

void RowFlyIn::Add(UIAnimTween& row) {
    RectTransform* rt = row.GetComponent<RectTransform>();
    rows_.push_back({Ref<UIAnimTween>(&row), rt ? rt->anchoredPosition() : Vec2(0)});
}

void RowFlyIn::OnEnable() {
    float delay = 0;
    for (const Row& r : rows_) {
        UIAnimTween* motion = r.motion.Get();
        if (!motion) continue;
        delay += stagger;
        // Back home first: a showing that cut the last fly-in short must not start from there.
        if (RectTransform* rt = motion->GetComponent<RectTransform>()) rt->SetAnchoredPosition(r.home);
        motion->transform().SetLocalScale(Vec3(1));
        motion->timeDelay = delay;
        motion->ShowUI(Vec3(r.home, 0));
    }
}

} // namespace td
