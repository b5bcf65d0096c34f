/*
 * Builds a separate canvas, layered above the gameplay screen, with a tapping glove and a line of
 * text, and hands both to a TutorialController. It also wraps the click handlers of four selection
 * buttons, so a press does its usual work and then calls TutorialBtn. Those handlers must be set
 * beforehand, since a later assignment to onClick would drop the wrapper.
 */
#include "content/screens/TutorialHand.h"

#include "content/icons/RewardIcons.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/run/UIGamePlay.h"
#include "game/tutorial/TutorialController.h"

#include <utility>

namespace td {

namespace sk = screenkit;

namespace {

constexpr int kTutorialLayer = 25;       // over the gameplay screen and its choosers
constexpr Vec2 kHandSize{128, 128};
constexpr Vec2 kTap{-14, 14};            // the glove's nudge towards what it points at
constexpr float kTapSeconds = 0.45f;

// The four selection buttons also move their lesson on when pressed.
void BindLessonButtons(UIGamePlay& ui) {
    Ref<UIGamePlay> self(&ui);
    for (Ref<GameObject>* field : {&ui.characterBtn, &ui.propsBtn, &ui.kitBtn, &ui.vehicleBtn}) {
        Button* button = field->Get() ? (*field)->GetComponent<Button>() : nullptr;
        if (!button) continue;
        // The capture moves the old handler out before the new one is stored. The screen is looked
        // up only after that handler has run, as it may be gone by then.
        button->onClick = [own = std::move(button->onClick), self] {
            if (own) own();
            if (UIGamePlay* screen = self.Get()) screen->TutorialBtn();
        };
    }
}

} // namespace

void BuildTutorialHand(GameObject& gamePlayCanvas) {
    UIGamePlay* ui = gamePlayCanvas.GetComponent<UIGamePlay>();
    GameObject* canvas = DefaultControls::CreateCanvas("Tutorial", kTutorialLayer);
    auto* tutorial = canvas->AddComponent<TutorialController>();

    // The hand is a frame the tutorial places; the glove inside it taps without end.
    GameObject* hand = DefaultControls::CreateUIObject("hand", canvas, kHandSize);
    GameObject* glove = DefaultControls::CreateImage(hand, "Glove", kHandSize);
    auto* image = glove->GetComponent<Image>();
    image->SetSprite(PointingHandPicture());
    // Presses must reach the button under the picture.
    image->raycastTarget = false;
    // Only the glove moves, leaving the hand free to be placed; 0.45 s each way makes a 0.9 s
    // cycle.
    UITweens::AnchorPos(*glove->GetComponent<RectTransform>(), kTap, kTapSeconds)
        ->SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetUnscaled()
        .SetTarget(glove);
    hand->SetActive(false);
    tutorial->hand = hand;

    Text* line = sk::Label(canvas, "tutorialTxt", "", {1200, 90}, 60);
    line->color = UIStyle::kYellow;
    line->raycastTarget = false;
    sk::Place(line->gameObject(), {0.5f, 1}, {0, -250}, {1200, 90});
    line->gameObject()->SetActive(false);
    tutorial->tutorialTxt = line;

    if (ui) BindLessonButtons(*ui);
}

} // namespace td
