/*
 * Thin helpers that create controls through DefaultControls and configure how panels and rows
 * move. The link between opening and closing is the UIAnimTween that ScaleIn or SlideIn adds to a
 * panel: Close looks for that component later and plays its ScaleOut. List rows carry the same
 * component, but their list starts it.
 */
#include "content/screens/ScreenKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAnimTween.h"

namespace td::screenkit {

namespace {
constexpr float kPanelScaleSeconds = 0.3f;  // a panel scaling in
constexpr float kPanelSlideSeconds = 0.45f;  // a panel sliding in
constexpr float kHoverSeconds = 0.5f;        // a row growing or shrinking back under the pointer
constexpr float kHoverGrowth = 0.15f;        // the row's extra scale under the pointer

// Writes all four flags, so exactly one is set whatever the motion held before.
void SetDirection(UIAnimTween& motion, SlideFrom from) {
    motion.isDown = from == SlideFrom::Above;
    motion.isUp = from == SlideFrom::Below;
    motion.isLeft = from == SlideFrom::Left;
    motion.isRight = from == SlideFrom::Right;
}
} // namespace

// Offsets run from the matching point of the parent: anchor {1, 1} with position {-30, -30} puts
// the top right corner 30 units inside the parent's. An object without a RectTransform is left as
// it is.
void Place(GameObject* ob, Vec2 anchor, Vec2 position, Vec2 size) {
    if (RectTransform* rt = ob->GetComponent<RectTransform>()) rt->SetBox(anchor, anchor, position, size);
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& label, Vec2 size, Vec4 color,
                   std::function<void()> onClick) {
    GameObject* ob = DefaultControls::CreateButton(parent, name, label, size, color);
    // The td:: is needed because inside this namespace plain Button names the function above.
    ob->GetComponent<td::Button>()->onClick = std::move(onClick);
    return ob;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, float fontSize) {
    return DefaultControls::CreateText(parent, name, text, size, fontSize)->GetComponent<Text>();
}

void Modal(GameObject* panel) { panel->AddComponent<ModalPanel>(); }

UIAnimTween* ScaleIn(GameObject* panel) {
    auto* motion = panel->AddComponent<UIAnimTween>();
    motion->isScale = true;
    motion->timeDelay = kPanelScaleSeconds;
    motion->ease = Ease::OutBack;
    motion->gameObjectToExit.Reset(panel);
    // Built hidden: start at nothing so the first showing scales in too.
    panel->transform().SetLocalScale(Vec3(0));
    return motion;
}

UIAnimTween* SlideIn(GameObject* panel, SlideFrom from, int distance) {
    auto* motion = panel->AddComponent<UIAnimTween>();
    SetDirection(*motion, from);
    motion->value = distance;
    motion->timeDelay = kPanelSlideSeconds;
    motion->ease = Ease::OutCubic;
    motion->gameObjectToExit.Reset(panel);
    return motion;
}

void Close(GameObject* panel) {
    if (!panel) return;
    // The shrink is played only on a panel that is really visible. One that is hidden, or sits
    // under a hidden parent, is switched off directly, so it does not reappear when its parent is
    // shown.
    if (UIAnimTween* motion = panel->GetComponent<UIAnimTween>(); motion && panel->activeInHierarchy()) motion->ScaleOut();
    else panel->SetActive(false);
}

UIAnimTween* ListRow(GameObject* row, SlideFrom from, int distance) {
    auto* motion = row->AddComponent<UIAnimTween>();
    SetDirection(*motion, from);
    motion->value = distance;
    motion->ease = Ease::OutCubic;
    motion->PlayOffAwake = true;  // its list starts the move when it lays the rows out
    // The hover is bound only if the row already has its button, so add the button before calling
    // this. Any enter and exit handlers set earlier are replaced.
    if (auto* button = row->GetComponent<td::Button>()) {
        Ref<UIAnimTween> m(motion);
        button->onPointerEnter = [m] {
            if (m) m->ScaleCustom(kHoverSeconds, kHoverGrowth);
        };
        // Zero extra scale takes the row back to its normal size.
        button->onPointerExit = [m] {
            if (m) m->ScaleCustom(kHoverSeconds, 0);
        };
    }
    return motion;
}

} // namespace td::screenkit
