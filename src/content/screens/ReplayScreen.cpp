/*
 * Shows a recorded run on its own canvas, with controls over it, and gives the previous picture
 * back when left. Opening disables the canvases found at that moment and remembers them, then
 * builds the bars and the report from the recording before handing it to the player. The playback
 * controls, scrub bar and report rows change only the player; Refresh reads the player's state
 * back into the widgets on each update, so the widgets hold no state of their own. Leaving closes
 * the player, restores the canvases and then runs the callback, while OnDestroy covers a teardown
 * without Leave.
 */
#include "content/screens/ReplayScreen.h"

#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecording.h"

#include <cstdio>

namespace td {

namespace sk = screenkit;

namespace {

constexpr int kSortingOrder = 60;  // above the run's screens and popups
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottom{0.5f, 0},
    kBottomRight{1, 0}, kRight{1, 0.5f};
constexpr Vec4 kBarColor{0.04f, 0.06f, 0.13f, 0.72f};
constexpr Vec4 kSpeedIdle{0.20f, 0.26f, 0.43f, 1.0f};
constexpr Vec4 kBoneMark{1.0f, 0.60f, 0.12f, 1.0f};
constexpr Vec4 kTornMark{0.91f, 0.27f, 0.27f, 1.0f};
constexpr Vec4 kVehicleMark{0.30f, 0.78f, 1.0f, 1.0f};
// On the 1920-wide bars this leaves 80 units on either side, the same margin the play and camera
// buttons use.
constexpr float kScrubWidth = 1760;
constexpr Vec2 kRowSize{600, 62};
// Must hold a label for each entry of ReplayPlayer::kSpeeds, in the same order: the loop that
// builds the buttons runs to the length of that list and indexes this one.
const char* const kSpeedLabels[] = {"0.25\u00d7", "0.5\u00d7", "1\u00d7", "2\u00d7"};

// Kinds other than the two tested fall through to the bone colour, so a new marked kind needs its
// own case to look different.
Vec4 MarkColor(ScoreKind kind) {
    if (kind == ScoreKind::Dismember) return kTornMark;
    if (kind == ScoreKind::VehiclePart) return kVehicleMark;
    return kBoneMark;
}

Vec4 RowTint(ScoreKind kind) {
    // Marked kinds get their mark's colour at 45% so the text stays readable on it: the bone
    // colour (1.0, 0.60, 0.12) becomes (0.45, 0.27, 0.054). The rest use the plain row colour.
    return ScoreKindMarked(kind) ? Vec4(MarkColor(kind).x * 0.45f, MarkColor(kind).y * 0.45f, MarkColor(kind).z * 0.45f, 1)
                                 : Vec4(UIStyle::kRow);
}

const char* PartText(const ScoreMoment& s) {
    // A negative index means the moment has no body part; only then does the kind decide the
    // wording.
    if (s.bodyPart >= 0) return BodyPartText(s.bodyPart);
    return s.kind == ScoreKind::VehiclePart ? "Vehicle" : "Whole body";
}

// One column of a report line, with x counted from the line's left edge. Long text shrinks to its
// width instead of wrapping, and the text ignores the pointer so that a click reaches the row's
// button beneath it.
Text* Cell(GameObject* row, const char* name, const std::string& text, float x, float width, TextAnchor align,
           Vec4 color = UIStyle::kWhite) {
    Text* t = sk::Label(row, name, text, {width, 50}, 28);
    t->alignment = align;
    t->wrap = false;
    t->resizeTextForBestFit = true;
    t->color = color;
    t->raycastTarget = false;
    sk::Place(t->gameObject(), {0, 0.5f}, {x, 0}, {width, 50});
    return t;
}

// A button's face and its darker lip in a new colour (the chosen speed stands out).
void Tint(GameObject& button, Vec4 color) {
    // The lip is the button's own image and the face is a child. The lip takes 62% of the colour
    // with the alpha unchanged, so the idle colour's red of 0.20 becomes 0.124. Either half is
    // skipped if its image is not there.
    if (Image* lip = button.GetComponent<Image>()) lip->color = Vec4(Vec3(color) * 0.62f, color.w);
    if (Transform* face = button.transform().Find("Face"))
        if (Image* img = face->gameObject()->GetComponent<Image>()) img->color = color;
}

std::string PointsText(int points) {
    char buf[24];
    // The plus sign is a literal, so 0 reads "+0".
    std::snprintf(buf, sizeof buf, "+%d", points);
    return buf;
}

} // namespace

std::string ReplayTimeText(float seconds) {
    char buf[32];
    // Rounds to hundredths, so 3.256 reads "3.26 s"; text too long for the buffer is cut, not
    // overrun.
    std::snprintf(buf, sizeof buf, "%.2f s", double(seconds));
    return buf;
}

// The recording must not be null, because Build dereferences it straight away.
GameObject* OpenReplayScreen(std::shared_ptr<ReplayRecording> recording, std::function<void()> onLeave, bool play) {
    // Whatever shows now goes quiet under the replay and comes back as it was.
    std::vector<Canvas*> shown = Canvas::RootCanvases();
    // Has to come after the list of canvases is taken, or the replay's own canvas would be in that
    // list and be disabled with the rest.
    GameObject* canvas = DefaultControls::CreateCanvas("UIReplay", kSortingOrder);
    auto* screen = canvas->AddComponent<ReplayScreen>();
    for (Canvas* c : shown) {
        // Kept as Refs, so that a canvas destroyed during the replay is passed over when the
        // others come back.
        screen->hidden_.emplace_back(c);
        c->SetEnabled(false);
    }
    screen->onLeave = std::move(onLeave);
    screen->Build(canvas, std::move(recording), play);
    return canvas;
}

// The order matters: the times, bars and report are taken from the recording first, because moving
// it into the player leaves this pointer empty. The final Refresh fills the labels at once instead
// of waiting for the first update.
void ReplayScreen::Build(GameObject* canvas, std::shared_ptr<ReplayRecording> recording, bool play) {
    auto* player = canvas->AddComponent<ReplayPlayer>();
    player_.Reset(player);
    start_ = recording->startTime();
    course_ = recording->content.course;
    end_ = recording->endTime();
    BuildTopBar(canvas);
    BuildBottomBar(canvas, *recording);
    BuildReport(canvas, *recording);
    player->Open(std::move(recording), play);
    Refresh();
}

void ReplayScreen::BuildTopBar(GameObject* canvas) {
    GameObject* bar = DefaultControls::CreateImage(canvas, "TopBar", {1920, 140}, kBarColor);
    bar->GetComponent<RectTransform>()->SetBox(kTop, kTop, {0, 0}, {1920, 140});
    // The strip is only a backdrop. Without this it would catch pointer input meant for the
    // picture behind it, such as a camera drag.
    bar->GetComponent<Image>()->raycastTarget = false;
    Ref<ReplayScreen> self(this);

    // The handlers capture a Ref instead of `this` and test it, so a late click on a destroyed
    // screen does nothing.
    GameObject* back = sk::Button(canvas, "BackBtn", "BACK", {230, 100}, UIStyle::kRed, [self] {
        if (self) self->Leave();
    });
    sk::Place(back, kTopLeft, {30, -20}, {230, 100});
    GameObject* report = sk::Button(canvas, "InjuryBtn", "INJURY REPORT", {360, 100}, UIStyle::kBlue, [self] {
        if (self) self->ToggleReport();
    });
    sk::Place(report, kTopLeft, {290, -20}, {360, 100});

    Text* title = sk::Label(canvas, "Title", "REPLAY", {520, 80}, 68);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -8}, {520, 80});
    Text* time = sk::Label(canvas, "TimeTxt", "", {640, 44}, 32);
    time->wrap = false;
    time->resizeTextForBestFit = true;
    sk::Place(time->gameObject(), kTop, {0, -88}, {640, 44});
    timeTxt_.Reset(time);

    Text* scoreName = sk::Label(canvas, "ScoreName", "SCORE", {200, 50}, 34);
    scoreName->alignment = TextAnchor::MiddleRight;
    sk::Place(scoreName->gameObject(), kTopRight, {-330, -45}, {200, 50});
    Text* score = sk::Label(canvas, "ScoreTxt", "0", {300, 90}, 72);
    score->color = UIStyle::kYellow;
    score->alignment = TextAnchor::MiddleRight;
    score->wrap = false;
    score->resizeTextForBestFit = true;
    sk::Place(score->gameObject(), kTopRight, {-30, -25}, {300, 90});
    scoreTxt_.Reset(score);
}

void ReplayScreen::BuildBottomBar(GameObject* canvas, const ReplayRecording& recording) {
    GameObject* bar = DefaultControls::CreateImage(canvas, "BottomBar", {1920, 230}, kBarColor);
    bar->GetComponent<RectTransform>()->SetBox(kBottom, kBottom, {0, 0}, {1920, 230});
    bar->GetComponent<Image>()->raycastTarget = false;
    Ref<ReplayScreen> self(this);
    // Turns an action on the player into a click handler. Screen and player are looked up at the
    // click, not when the button is built, and nothing happens if either is gone.
    auto withPlayer = [self](std::function<void(ReplayPlayer&)> fn) {
        return [self, fn] {
            if (ReplayScreen* s = self.Get())
                if (ReplayPlayer* p = s->player()) fn(*p);
        };
    };

    GameObject* scrubOb = DefaultControls::CreateSlider(canvas, "ScrubBar", {kScrubWidth, 46});
    sk::Place(scrubOb, kBottom, {0, 150}, {kScrubWidth, 46});
    Slider* scrub = scrubOb->GetComponent<Slider>();
    scrub->minValue = start_;
    // A recording of no length still gets a range of one second, so the maximum stays above the
    // minimum: start 2 and end 2 give 2 to 3. The span for the marks uses the same fallback and so
    // never divides by zero.
    scrub->maxValue = end_ > start_ ? end_ : start_ + 1;
    // Pauses before seeking, so that playback does not carry the handle away from where the user
    // put it.
    scrub->onValueChanged = [self](float t) {
        if (ReplayScreen* s = self.Get())
            if (ReplayPlayer* p = s->player()) {
                p->SetPlaying(false);
                p->SeekTime(t);
            }
    };
    scrub_.Reset(scrub);
    // A mark over the track at every moment worth finding again.
    const float span = end_ > start_ ? end_ - start_ : 1;
    // Torn limbs stand tall over the track, bone breaks shorter in front of them, vehicle pieces
    // hang below it: moments that come together stay told apart.
    for (ScoreKind kind : {ScoreKind::Dismember, ScoreKind::BoneBreak, ScoreKind::VehiclePart})
        for (const ScoreMoment& m : recording.scores) {
            // Going through the kinds one at a time fixes the drawing order, however the moments
            // are ordered in the recording. A moment before the start would get a negative
            // position, left of the track, and is left out.
            if (m.kind != kind || m.time < start_) continue;
            GameObject* mark = DefaultControls::CreateImage(scrubOb, "Marker", {8, 40}, MarkColor(m.kind));
            mark->GetComponent<Image>()->raycastTarget = false;
            // The position as a fraction of the track: with start 2 and end 12, a moment at 4.5
            // lands at 0.25.
            const float x = (m.time - start_) / span;
            RectTransform* rt = mark->GetComponent<RectTransform>();
            // Vehicle marks have their pivot at the top and reach from 14 to 44 below the centre
            // line. The others have it at the bottom and start 14 above, reaching 54 for torn
            // limbs and 40 for bones.
            if (kind == ScoreKind::VehiclePart) rt->SetBox({x, 0.5f}, {0.5f, 1}, {0, -14}, {8, 30});
            else rt->SetBox({x, 0.5f}, {0.5f, 0}, {0, 14}, {8, kind == ScoreKind::Dismember ? 40.0f : 26.0f});
        }
    // The handle stays on top of the marks.
    if (Transform* slide = scrubOb->transform().Find("Handle Slide Area")) slide->SetAsLastSibling();

    GameObject* playBtn = sk::Button(canvas, "PlayBtn", "PAUSE", {230, 96}, UIStyle::kGreen,
                                     withPlayer([](ReplayPlayer& p) { p.TogglePlay(); }));
    sk::Place(playBtn, kBottomLeft, {80, 24}, {230, 96});
    // Relies on sk::Button building a "Face/Text" child; the result is used without a check, so a
    // change to that layout has to be followed here and at the camera button.
    playTxt_.Reset(playBtn->transform().Find("Face/Text")->gameObject()->GetComponent<Text>());

    for (size_t i = 0; i < std::size(ReplayPlayer::kSpeeds); ++i) {
        const float speed = ReplayPlayer::kSpeeds[i];
        GameObject* b = sk::Button(canvas, "Speed" + std::to_string(i), kSpeedLabels[i], {150, 86}, kSpeedIdle,
                                   withPlayer([speed](ReplayPlayer& p) { p.SetSpeed(speed); }));
        // Steps of 165 with buttons 150 wide leave gaps of 15: the first three start at 340, 505
        // and 670.
        sk::Place(b, kBottomLeft, {340 + 165 * float(i), 29}, {150, 86});
        // Kept in the order of kSpeeds, because Refresh matches button and speed by index.
        speedBtns_.emplace_back(b);
    }

    Text* hint = sk::Label(canvas, "HintTxt", "Drag to turn, wheel or pinch to zoom", {420, 40}, 26);
    hint->color = Vec4(0.8f, 0.85f, 1.0f, 0.9f);
    hint->wrap = false;
    hint->resizeTextForBestFit = true;
    hint->raycastTarget = false;
    sk::Place(hint->gameObject(), kBottom, {250, 52}, {420, 40});

    // The new mode is the opposite of the player's mode at the click; the caption follows in
    // Refresh.
    GameObject* cam = sk::Button(canvas, "CameraBtn", "FREE CAMERA", {400, 96}, UIStyle::kOrange,
                                 withPlayer([](ReplayPlayer& p) { p.SetFreeCamera(!p.freeCamera()); }));
    sk::Place(cam, kBottomRight, {-80, 24}, {400, 96});
    cameraTxt_.Reset(cam->transform().Find("Face/Text")->gameObject()->GetComponent<Text>());
}

// Lists the scores in recorded order without the scrub bar's filter, so kinds that get no mark
// have a row here too.
void ReplayScreen::BuildReport(GameObject* canvas, const ReplayRecording& recording) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, "InjuryReport", {680, 700});
    sk::Place(panel, kRight, {-30, 10}, {680, 700});
    Text* title = sk::Label(panel, "Title", "INJURY REPORT", {600, 70}, 50);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -18}, {600, 70});
    Ref<ReplayScreen> self(this);
    GameObject* close = sk::Button(panel, "CloseBtn", "X", {70, 70}, UIStyle::kRed, [self] {
        if (self) self->ToggleReport();
    });
    sk::Place(close, kTopRight, {-16, -16}, {70, 70});

    GameObject* head = DefaultControls::CreateUIObject("Header", panel, {kRowSize.x, 40});
    sk::Place(head, kTop, {0, -96}, {kRowSize.x, 40});
    const Vec4 dim{0.7f, 0.76f, 0.95f, 1};
    // Offsets and widths are repeated for the cells of each row below and must stay equal for the
    // columns to line up. The last column ends at 496 + 92 = 588, inside the 600-wide row.
    Cell(head, "TimeHead", "TIME", 14, 100, TextAnchor::MiddleLeft, dim);
    Cell(head, "PartHead", "BODY PART", 120, 165, TextAnchor::MiddleLeft, dim);
    Cell(head, "WhatHead", "WHAT HAPPENED", 292, 200, TextAnchor::MiddleLeft, dim);
    Cell(head, "PointsHead", "POINTS", 496, 92, TextAnchor::MiddleRight, dim);

    GameObject* list = DefaultControls::CreateScrollView(panel, "Rows", {640, 540}, true, 8);
    sk::Place(list, kTop, {0, -144}, {640, 540});
    // Rows must go under the scroll view's content, not the view itself, to scroll with it.
    GameObject* content = list->transform().Find("Viewport/Content")->gameObject();
    if (recording.scores.empty()) {
        Text* none = sk::Label(content, "NoneTxt", "Nothing hurt in this run", kRowSize, 30);
        none->raycastTarget = false;
    }
    for (const ScoreMoment& m : recording.scores) {
        // Copied so that the row's handler carries its own time and no reference into the
        // recording.
        const float t = m.time;
        GameObject* row = sk::Button(content, "Row", "", kRowSize, RowTint(m.kind), [self, t] {
            if (ReplayScreen* s = self.Get())
                if (ReplayPlayer* p = s->player()) {
                    p->SetPlaying(false);
                    p->SeekTime(t);
                }
        });
        Cell(row, "TimeTxt", ReplayTimeText(t), 14, 100, TextAnchor::MiddleLeft);
        Cell(row, "PartTxt", PartText(m), 120, 165, TextAnchor::MiddleLeft);
        Cell(row, "WhatTxt", ScoreKindText(m.kind), 292, 200, TextAnchor::MiddleLeft,
             ScoreKindMarked(m.kind) ? UIStyle::kYellow : UIStyle::kWhite);
        Cell(row, "PointsTxt", PointsText(m.points), 496, 92, TextAnchor::MiddleRight, UIStyle::kYellow);
        rows_.emplace_back(row);
    }
    // Hidden until asked for; ToggleReport serves both the top bar's button and the panel's own X.
    panel->SetActive(false);
    report_.Reset(panel);
}

void ReplayScreen::ToggleReport() {
    if (GameObject* r = report_.Get()) r->SetActive(!r->activeSelf());
}

// Copies the player's state into the widgets, and leaves them untouched when there is no open
// player. Times are shown relative to the start: with start 2, end 12 and the player at 4.5, the
// label reads "2.50 s / 10.00 s" after the course name.
void ReplayScreen::Refresh() {
    ReplayPlayer* p = player_.Get();
    if (!p || !p->isOpen()) return;
    if (Text* t = timeTxt_.Get())
        t->SetText(course_ + "   " + ReplayTimeText(p->time() - start_) + " / " + ReplayTimeText(end_ - start_));
    if (Text* t = scoreTxt_.Get()) t->SetText(std::to_string(p->score()));
    if (Text* t = playTxt_.Get()) t->SetText(p->playing() ? "PAUSE" : "PLAY");
    if (Text* t = cameraTxt_.Get()) t->SetText(p->freeCamera() ? "FOLLOW CAMERA" : "FREE CAMERA");
    // Setting the value the ordinary way would fire onValueChanged, which pauses and seeks, so
    // playback would stop itself on the next update.
    if (Slider* s = scrub_.Get()) s->SetValueWithoutNotify(p->time());
    // The exact float comparison works as long as the player reports the speed just as the button
    // passed it from this same list.
    for (size_t i = 0; i < speedBtns_.size(); ++i)
        if (GameObject* b = speedBtns_[i].Get())
            Tint(*b, ReplayPlayer::kSpeeds[i] == p->speed() ? Vec4(UIStyle::kOrange) : kSpeedIdle);
}

// Polling picks up changes that no button caused, such as time moving on.
void ReplayScreen::Update() {
    Refresh();
}

void ReplayScreen::RestoreCanvases() {
    // Clearing the list makes a second call do nothing, which matters because both Leave and
    // OnDestroy come here.
    for (const Ref<Canvas>& c : hidden_)
        if (Canvas* canvas = c.Get()) canvas->SetEnabled(true);
    hidden_.clear();
}

void ReplayScreen::Leave() {
    // A second press before the object is gone must not close or call back again.
    if (left_) return;
    left_ = true;
    if (ReplayPlayer* p = player_.Get()) p->Close();
    RestoreCanvases();
    Destroy(gameObject());
    // Runs last, when the old canvases are enabled again. The exchange empties the member before
    // the call, so the callback cannot run twice, and it no longer depends on the member while it
    // runs.
    if (onLeave) std::exchange(onLeave, nullptr)();
}

// Does not run onLeave: that belongs to Leave alone. After Leave the list of hidden canvases is
// already empty, so nothing is enabled again.
void ReplayScreen::OnDestroy() {
    // A screen torn down with its scene still gives back what it hid.
    if (ReplayPlayer* p = player_.Get()) p->Close();
    RestoreCanvases();
}

} // namespace td
