/*
 * Builds the canvas shown during a run, with its result panel, and ties the buttons to the run.
 * The scores, timer and run buttons sit on one overlay that can be shown or hidden as a whole,
 * while MENU, the item screens and the summary hang from the canvas itself. BuildGamePlayScreen
 * adds UIGamePlay, fills its fields as the widgets are made, then hands it to BuildItemScreens and
 * BuildSummary for their panels. Clicks reach their targets through Refs, or through lookups made
 * at the time of the click.
 */
#include "content/screens/GamePlayScreen.h"

#include "content/screens/ItemScreens.h"
#include "content/screens/PressRelay.h"
#include "content/screens/ReplayScreen.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/Resources.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraManager.h"
#include "game/character/CharacterController.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayRecording.h"
#include "game/run/GamePlayController.h"
#include "game/run/UIGamePlay.h"
#include "game/run/UISumary.h"
#include "game/traps/SetTrapCamera.h"

namespace td {

namespace sk = screenkit;

namespace {

// Anchors of the reference 1920 x 1080 layout.
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kBottomRight{1, 0}, kBottom{0.5f, 0};
// The pre-launch column, from the left middle: its top button clear of MENU above it.
constexpr float kFirstPreLaunch = 240, kPreLaunchPitch = 150;
// Enough to take the whole panel off the canvas: its bottom edge rests 540 - 65 - 430 = 45 units
// above the canvas foot, and 1100 higher is 1145, past the top at 1080.
constexpr int kSummaryDrop = 1100;   // canvas units the summary falls in from
constexpr float kSummaryWidth = 1640;
constexpr Vec2 kEndButton{380, 120};  // x2 COINS, AGAIN and MENU
constexpr float kEndButtonGap = 60;

} // namespace

GameObject* BuildSummaryRow() {
    GameObject* row = DefaultControls::CreateImage(nullptr, "Row", {760, 110}, UIStyle::kRow);
    GameObject* icon = DefaultControls::CreateImage(row, "icon", {80, 80});
    sk::Place(icon, {0, 0.5f}, {15, 0}, {80, 80});
    Text* name = sk::Label(row, "nameScoreTxt", "", {470, 80}, 32);
    name->alignment = TextAnchor::MiddleLeft;
    name->wrap = false;
    sk::Place(name->gameObject(), {0, 0.5f}, {110, 0}, {470, 80});
    // Right-aligned at the row's end; the summary moves it 150 units left on the rows of the
    // left column, whose names are the short ones.
    Text* score = sk::Label(row, "ScoreTxt", "0", {300, 80}, 40);
    score->alignment = TextAnchor::MiddleRight;
    score->wrap = false;
    score->color = UIStyle::kYellow;
    sk::Place(score->gameObject(), {1, 0.5f}, {-20, 0}, {300, 80});
    return row;
}

namespace {

// Needs kSummaryRowPrefab registered beforehand, since it instantiates the row template. Measured
// from the panel's top, the grid takes 170 to 540, the coin row 560 to 680 and the end buttons 700
// to 820 of 860. With 20 units between the blocks, a taller one means moving those below.
void BuildSummary(GameObject* canvas, UIGamePlay* ui) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, "UISummary", {kSummaryWidth, 860});
    // A little below the centre, so the coin counter at the top stays clear of the panel.
    sk::Place(panel, {0.5f, 0.5f}, {0, -65}, {kSummaryWidth, 860});
    sk::Modal(panel);
    sk::SlideIn(panel, sk::SlideFrom::Above, kSummaryDrop);
    auto* summary = panel->AddComponent<UISumary>();
    Text* title = sk::Label(panel, "Title", "RESULT", {800, 110}, 80);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -40}, {800, 110});

    // Boxes are placed by their edge on the anchor's side (top edges here).
    GameObject* content = DefaultControls::CreateUIObject("Content", panel, {1550, 370});
    sk::Place(content, kTop, {0, -170}, {1550, 370});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // Two cells and their gap make 760 + 30 + 760 = 1550, the content's width. Its height of 370
    // holds three lines, 3 * 110 + 2 * 20, so six rows fit.
    grid->cellSize = {760, 110};
    grid->spacing = {30, 20};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    summary->Content = content;
    summary->ItemTemplate = Instantiate(kSummaryRowPrefab, &content->transform());

    GameObject* coinRow = DefaultControls::CreateImage(panel, "CoinRow", {700, 120}, UIStyle::kRow);
    sk::Place(coinRow, kTop, {0, -560}, {700, 120});
    Text* coinName = sk::Label(coinRow, "CoinName", "COINS", {300, 90}, 44);
    sk::Place(coinName->gameObject(), {0, 0.5f}, {30, 0}, {300, 90});
    Text* coins = sk::Label(coinRow, "coinEarnTxt", "0", {300, 90}, 56);
    coins->color = UIStyle::kYellow;
    coins->alignment = TextAnchor::MiddleRight;
    sk::Place(coins->gameObject(), {1, 0.5f}, {-30, 0}, {300, 90});
    summary->coinEarnTxt = coins;

    GameObject* fx = DefaultControls::CreateImage(panel, "fxGameOver", {kSummaryWidth, 16}, UIStyle::kYellow);
    sk::Place(fx, kTop, {0, -8}, {kSummaryWidth, 16});
    summary->fxGameOver = fx;

    Ref<UISumary> self(summary);
    Ref<UIGamePlay> screen(ui);
    // The end buttons share a strip along the bottom, centred: where x2 COINS is hidden (a
    // custom map, or coins already doubled) the other two close up in the middle.
    GameObject* strip = DefaultControls::CreateUIObject("EndButtons", panel, {kSummaryWidth, kEndButton.y});
    sk::Place(strip, kBottom, {0, 40}, {kSummaryWidth, kEndButton.y});
    // Three buttons span 3 * 380 + 2 * 60 = 1260 of the strip's 1640 units; with x2 COINS hidden
    // the other two span 820.
    auto* row = strip->AddComponent<HorizontalLayoutGroup>();
    row->spacing = kEndButtonGap;
    row->childAlignment = TextAnchor::MiddleCenter;
    summary->WatchAdsBtn = sk::Button(strip, "WatchAdsBtn", "x2 COINS", kEndButton, UIStyle::kOrange, [self] {
        if (self) self->GetDoubleCoin();
    });
    sk::Button(strip, "ResetBtn", "AGAIN", kEndButton, UIStyle::kGreen, [screen] {
        if (screen) screen->ResetBtn();
    });
    sk::Button(strip, "MenuBtn", "MENU", kEndButton, UIStyle::kBlue, [screen] {
        if (screen) screen->MenuBtn();
    });
    // The run just ended, once more, in the replay.
    GameObject* replay = sk::Button(panel, "ReplayBtn", "REPLAY", {300, 100}, UIStyle::kBlue, [] {
        // Fetched at the click, so it is the latest recording by then. With none, or one of zero
        // frames, the button does nothing. `last` shares ownership of the recording while the
        // replay screen is opened.
        if (std::shared_ptr<ReplayRecording> last = ReplayRecorder::LastRecording(); last && last->frameCount() > 0)
            OpenReplayScreen(last);
    });
    sk::Place(replay, kTopRight, {-40, -40}, {300, 100});

    panel->SetActive(false);
    ui->UISummary = panel;
}

} // namespace

GameObject* BuildGamePlayScreen() {
    if (!Resources::HasPrefab(kSummaryRowPrefab)) Resources::RegisterPrefab(kSummaryRowPrefab, BuildSummaryRow);
    GameObject* canvas = DefaultControls::CreateCanvas("UIGamePlay", 10);
    canvas->AddComponent<GamePlayController>();
    canvas->AddComponent<ReplayRecorder>();
    // Fields are set before the screen wakes: the scene build holds creation until it is done.
    auto* ui = canvas->AddComponent<UIGamePlay>();
    Ref<UIGamePlay> self(ui);
    // Turns a UIGamePlay method into a click handler. It captures the Ref rather than `ui`, so a
    // click after the screen is gone does nothing.
    auto call = [self](void (UIGamePlay::*fn)()) {
        return [self, fn] {
            if (UIGamePlay* s = self.Get()) (s->*fn)();
        };
    };

    GameObject* overlay = DefaultControls::CreateUIObject("UIGamePlayOb", canvas);
    overlay->GetComponent<RectTransform>()->SetStretch();
    ui->uiGamePlayOb = overlay;

    // Scores
    Text* score = sk::Label(overlay, "ScoreTxt", "0", {700, 120}, 96);
    sk::Place(score->gameObject(), kTop, {0, -40}, {700, 120});
    ui->ScoreTxt = score;
    Text* bestName = sk::Label(overlay, "BestName", "BEST", {160, 60}, 36);
    bestName->alignment = TextAnchor::MiddleRight;
    // The caption ends 10 units left of the middle and the number starts 10 right of it. Each is
    // aligned towards the other, so the gap stays the same when the number grows.
    sk::Place(bestName->gameObject(), kTop, {-90, -170}, {160, 60});
    Text* best = sk::Label(overlay, "BestScoreTxt", "0", {300, 60}, 40);
    best->alignment = TextAnchor::MiddleLeft;
    best->color = UIStyle::kYellow;
    sk::Place(best->gameObject(), kTop, {160, -170}, {300, 60});
    ui->BestScoreTxt = best;
    Text* timer = sk::Label(overlay, "TimerTxt", "", {300, 300}, 220);
    timer->color = UIStyle::kYellow;
    sk::Place(timer->gameObject(), kCenter, {0, 120}, {300, 300});
    timer->gameObject()->SetActive(false);
    ui->TimerTxt = timer;

    // The pre-launch buttons
    GameObject* buttons = DefaultControls::CreateUIObject("Buttons", overlay);
    buttons->GetComponent<RectTransform>()->SetStretch();
    // One pre-launch button: `field` is the UIGamePlay member that receives the object, `handler`
    // the method a click calls. A null handler means the loop below supplies a lambda instead.
    struct Pre {
        const char* name;
        const char* label;
        Vec4 color;
        Ref<GameObject> UIGamePlay::*field;
        void (UIGamePlay::*handler)();
    };
    // PROPS has to stay at index 0: among entries without a handler, the loop gives index 0 the
    // props lambda and the others the pose one. The loop's count of 5 must also follow the length
    // of this table.
    const Pre pre[] = {
        {"propsBtn", "PROPS", UIStyle::kOrange, &UIGamePlay::propsBtn, nullptr},
        {"changePoseBtn", "POSE", UIStyle::kBlue, &UIGamePlay::changePoseBtn, nullptr},
        {"characterBtn", "CHARACTER", UIStyle::kBlue, &UIGamePlay::characterBtn, &UIGamePlay::SelectCharacterBtn},
        {"vehicleBtn", "VEHICLE", UIStyle::kBlue, &UIGamePlay::vehicleBtn, &UIGamePlay::SelectVehicleBtn},
        {"kitBtn", "KIT", UIStyle::kBlue, &UIGamePlay::kitBtn, &UIGamePlay::SelectKitBtn},
    };
    auto changePose = [] {
        if (CharacterController* cc = CharacterController::Instance()) cc->ChangePose();
    };
    // PROPS opens the set-trap view through its camera, which also brings up the trap panel.
    auto props = [self] {
        // With no current trap camera, the screen's own PropBtn is the fallback.
        if (SetTrapCamera* camera = SetTrapCamera::Current()) camera->ObstacleBtn();
        else if (UIGamePlay* s = self.Get()) s->PropBtn();
    };
    for (int i = 0; i < 5; ++i) {
        std::function<void()> onClick = pre[i].handler ? std::function<void()>(call(pre[i].handler))
                                        : i == 0 ? std::function<void()>(props)
                                                 : std::function<void()>(changePose);
        GameObject* b = sk::Button(buttons, pre[i].name, pre[i].label, {300, 110}, pre[i].color, onClick);
        // Centres lie at 240, 90, -60, -210 and -360, leaving 40 units between buttons 110 tall.
        // The last one ends at -415, inside the canvas half height of 540.
        sk::Place(b, kLeft, {190, kFirstPreLaunch - kPreLaunchPitch * float(i)}, {300, 110});
        ui->*pre[i].field = b;
    }

    // Launch, reset and the in-flight buttons
    GameObject* launch = DefaultControls::CreateImage(overlay, "dismoutBtn", {300, 300}, UIStyle::kRed);
    sk::Place(launch, kBottomRight, {-220, 220}, {300, 300});
    GameObject* meter = DefaultControls::CreateImage(launch, "Image", {270, 270}, UIStyle::kYellow);
    auto* fill = meter->GetComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->SetFillAmount(0);
    // Lets the pointer pass through the meter to the launch image, which carries the relay.
    meter->GetComponent<Image>()->raycastTarget = false;
    sk::Label(launch, "Text", "HOLD", {260, 100}, 64);
    auto* relay = launch->AddComponent<PressRelay>();
    relay->onDown = call(&UIGamePlay::DismoutingBtnDown);
    relay->onUp = call(&UIGamePlay::DismoutingBtnUp);
    ui->dismoutBtn = launch;

    // Shares the launch button's corner and overlaps it from 220 to 290 units up, so it starts
    // hidden while the launch button shows.
    GameObject* reset = sk::Button(overlay, "resetBtn", "RESET", {300, 130}, UIStyle::kGreen, call(&UIGamePlay::ResetBtn));
    sk::Place(reset, kBottomRight, {-220, 160}, {300, 130});
    reset->SetActive(false);
    ui->resetBtn = reset;
    GameObject* eject = sk::Button(overlay, "ejectBtn", "EJECT", {260, 120}, UIStyle::kOrange, call(&UIGamePlay::EjectBtn));
    // EJECT and FIRE KIT stack in a column 40 units left of the launch button, whose left edge is
    // 520 in from the right.
    sk::Place(eject, kBottomRight, {-560, 140}, {260, 120});
    ui->ejectBtn = eject;
    GameObject* useKit = sk::Button(overlay, "useKitBtn", "FIRE KIT", {260, 120}, UIStyle::kRed, call(&UIGamePlay::UseKitBtn));
    sk::Place(useKit, kBottomRight, {-560, 300}, {260, 120});
    ui->useKitBtn = useKit;

    // Parented to the canvas, not the overlay, so hiding the overlay does not take it away.
    GameObject* menu = sk::Button(canvas, "MenuObBtn", "MENU", {220, 100}, UIStyle::kBlue, call(&UIGamePlay::MenuBtn));
    sk::Place(menu, kTopLeft, {150, -80}, {220, 100});
    menu->SetActive(false);
    ui->MenuObBtn = menu;

    // Both calls store their panels in `ui`: the item panels in its uiSelect fields, the result
    // panel in UISummary. The panels start hidden and, as children of the canvas, can show while
    // the overlay is off.
    BuildItemScreens(canvas, *ui);
    BuildSummary(canvas, ui);
    return canvas;
}

} // namespace td
