/*
 * Fills in the parts of a list row, found by their path under it. Child does the lookup for the
 * functions that show, label, fill or wire a part, so a missing part or component leaves the row
 * as it is. The rest fetches menu pictures, fits sizes and lays rows out.
 */
#include "game/ui/RowParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/save/MainMenuAsset.h"
#include "game/ui/UIAnimTween.h"

#include <algorithm>

namespace td::row_parts {

GameObject* Child(GameObject* parent, const char* path) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

void Show(GameObject* parent, const char* path, bool show) {
    if (GameObject* ob = Child(parent, path)) ob->SetActive(show);
}

void SetLabel(GameObject* parent, const char* path, const std::string& text) {
    if (GameObject* ob = Child(parent, path))
        if (Text* t = ob->GetComponent<Text>()) t->SetText(text);
}

// Both counts turn into floats before the division, so 3 of 4 gives 0.75 instead of 0.
void SetFill(GameObject* parent, const char* path, int current, int target) {
    if (GameObject* ob = Child(parent, path))
        if (Image* image = ob->GetComponent<Image>()) image->SetFillAmount(target > 0 ? float(current) / float(target) : 1.0f);
}

void SetIcon(GameObject* parent, const Picture& icon) {
    if (!icon) return;
    if (GameObject* ob = Child(parent, "Icon"))
        if (Image* image = ob->GetComponent<Image>()) image->SetSprite(icon);
}

void OnClick(GameObject* parent, const char* path, std::function<void()> fn) {
    if (GameObject* ob = Child(parent, path))
        if (Button* button = ob->GetComponent<Button>()) button->onClick = std::move(fn);
}

Picture Icon(const char* slot) {
    MainMenuAsset* assets = MainMenuAsset::Instance();
    Picture* p = assets ? assets->Slot(slot) : nullptr;
    return p ? *p : Picture();
}

// The 1.0 in the minimum keeps small pictures from growing. A 400 x 200 size in a 180 x 180 box
// scales by min(1, 0.45, 0.9) and becomes 180 x 90.
Vec2 FitInside(Vec2 size, Vec2 box) {
    if (size.x <= 0 || size.y <= 0 || box.x <= 0 || box.y <= 0) return size;
    return size * std::min({1.0f, box.x / size.x, box.y / size.y});
}

void TakeTemplateBox(GameObject* row, GameObject* tmpl) {
    RectTransform* from = tmpl->GetComponent<RectTransform>();
    RectTransform* to = row->GetComponent<RectTransform>();
    if (!from || !to) return;
    to->SetAnchors(from->anchorMin(), from->anchorMax());
    to->SetPivot(from->pivot());
    to->SetSizeDelta(from->sizeDelta());
    to->SetAnchoredPosition(from->anchoredPosition());
}

void PlayRowEntrance(const std::vector<Ref<GameObject>>& rows, Vec2 first, float spacing, float delayStep) {
    for (size_t k = 0; k < rows.size(); ++k) {
        // An empty entry still uses up its index, so the rows after it keep their places.
        GameObject* row = rows[k].Get();
        if (!row) continue;
        Vec2 place = first + Vec2(0, spacing * float(k));
        if (RectTransform* rt = row->GetComponent<RectTransform>()) rt->SetAnchoredPosition(place);
        // ShowUI offsets the row from where it stands, so the place is set first. timeDelay is the
        // length of the move: with a step of 0.1 the rows start together and arrive after 0.1, 0.2
        // and 0.3 seconds.
        if (UIAnimTween* motion = row->GetComponent<UIAnimTween>()) {
            row->transform().SetLocalScale(Vec3(1));
            motion->timeDelay = delayStep * float(k + 1);
            motion->ShowUI(Vec3(place, 0));
        }
    }
}

} // namespace td::row_parts
