// The instant replay on a whole recorded run: what it shows frame by frame against what the run
// showed, its sounds, effects and score, scrubbing, and the summary it returns to.
#include "ScriptedRuns.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "content/screens/ReplayScreen.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayRecording.h"
#include "game/run/UIGamePlay.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace td::test {
namespace {

// Plays a scripted run in the booted game while a hook notes what the live scene shows, then opens
// the resulting recording and compares the two. PlayNotingTruth comes first in each test: it fills
// truth_, report_ and recording_, which the later checks read. The live side and the replay meet
// on two numbers, the frame's number within the whole run and the drawable's index in the
// recording. Poses are compared with the run within small tolerances, while two showings of the
// same replay frame must match exactly.
constexpr float kFrame = 1.0f / 60.0f;
// A quantised position is within half a step of the truth on each axis.
constexpr float kPositionTolerance = kReplayPositionStep;
constexpr float kRotationTolerance = 0.001f;  // radians

struct PartTruth {
    int drawable = 0;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

// What the live run showed in one recorded frame.
struct FrameTruth {
    // Stays false for a slot that was only created by growing truth_ past it; such a frame has
    // nothing to compare and is skipped.
    bool seen = false;
    int score = 0;
    Vec3 camera{0};
    std::vector<PartTruth> parts;
};

// Every drawable's pose and activity, to tell two showings of the replay apart.
struct Snapshot {
    // One entry per drawable, in index order, so equal positions in two snapshots mean the same
    // drawable.
    std::vector<std::tuple<bool, Vec3, Quat>> stands;
    // Exact comparison, with no tolerance: reaching a frame by another way must give identical
    // values, not merely close ones.
    bool operator==(const Snapshot&) const = default;
};

// The angle in radians between two unit rotations. The absolute value is needed because q and -q
// are the same rotation, and the clamp because rounding can lift the dot product above 1, where
// acos gives NaN. Two rotations a quarter turn apart have a dot product of about 0.707, so acos
// gives 0.785 and the result is 1.571.
float Angle(const Quat& a, const Quat& b) {
    float d = std::min(1.0f, std::abs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z));
    return 2.0f * std::acos(d);
}

// Holds one live run and its recording. A test sets byteLimit_ if it wants one, calls
// PlayNotingTruth once, and only then opens players or reads recording_, which is null until that
// call.
class ReplayRunTest : public ScriptedRunTest {
protected:
    void TearDown() override {
        // Shutdown goes with Boot, so it is skipped when a test ended before booting, and it runs
        // while the base fixture's set-up still stands.
        if (booted_) Shutdown();
        ScriptedRunTest::TearDown();
    }

    /// A motorbike run on the first course that breaks bones, tears limbs and the bike.
    /// The points of the recorded score events of `kind`.
    int Points(ScoreKind kind) const {
        int sum = 0;
        for (const ScoreMoment& m : recording_->scores) sum += m.kind == kind ? m.points : 0;
        return sum;
    }
    /// Every event lies within the run and the events add up to each summary category.
    void ExpectEventsAddUpToTheSummary() const {
        for (const ScoreMoment& m : recording_->scores) {
            EXPECT_GE(m.time, recording_->startTime());
            EXPECT_LE(m.time, recording_->endTime());
            // Only bone breaks and dismemberments must name a body part; for the other kinds the
            // field is not checked.
            if (m.kind == ScoreKind::BoneBreak || m.kind == ScoreKind::Dismember) EXPECT_GE(m.bodyPart, 0);
        }
        // Two kinds of event feed this one category, so their points are summed before comparing;
        // each category below has a single kind.
        EXPECT_EQ(Points(ScoreKind::Hit) + Points(ScoreKind::HeavyHit), report_.DamageScore);
        EXPECT_EQ(Points(ScoreKind::BoneBreak), report_.BoneBreakingScore);
        EXPECT_EQ(Points(ScoreKind::Dismember), report_.DismemberScore);
        EXPECT_EQ(Points(ScoreKind::AirTime), report_.AirTimeScore);
        EXPECT_EQ(Points(ScoreKind::Flip), report_.FlipScore);
        EXPECT_EQ(Points(ScoreKind::VehiclePart), report_.VehicleBreakingScore);
    }

    // Only builds the options; nothing runs until PlayNotingTruth boots with them. The on-foot
    // test uses the same course and character but leaves the vehicle unset.
    AppOptions CrashRun() {
        AppOptions o = Options("0", "StickUgly", 0.9f, 3, dir_);
        o.vehicle = "Motorbike";
        return o;
    }

    /// Plays the run, noting after the recorder each frame what every recorded renderer showed.
    void PlayNotingTruth(const AppOptions& o) {
        Boot(o);
        // Set straight after Boot, so TearDown shuts the game down even when an assertion further
        // on ends this helper early.
        booted_ = true;
        // A recorder with a smaller limit, set before it starts.
        int limitHook = Engine::AddHook(FramePhase::Input, [this](float) {
            if (ReplayRecorder* rec = ReplayRecorder::Current(); rec && byteLimit_ > 0 && !rec->recording())
                rec->byteLimit = byteLimit_;
        });
        // Reads the scene in the render phase, once the recorder has stored the frame. If it ran
        // before the recorder, the newest stored frame would be the previous one and each truth
        // would land one slot too low.
        int hook = Engine::AddHook(
            FramePhase::Render,
            [this](float) {
                ReplayRecorder* rec = ReplayRecorder::Current();
                if (!rec || !rec->recording()) return;
                // The newest frame's number counted from the start of the run, not from the oldest
                // frame still kept. With firstFrame 120 and 300 frames kept, it is 419.
                const int index = rec->recording()->firstFrame() + rec->recording()->frameCount() - 1;
                // Grows the list just far enough to hold this number; slots jumped over keep seen
                // at false.
                if (int(truth_.size()) <= index) truth_.resize(size_t(index) + 1);
                FrameTruth& f = truth_[size_t(index)];
                f.seen = true;
                if (UIGamePlay* ui = UIGamePlay::Instance()) f.score = ui->score;
                if (Camera* c = Camera::main()) f.camera = c->transform().position();
                for (MeshRenderer* r : MeshRenderer::All()) {
                    int d = rec->DrawableIndexOf(r);
                    // A negative index means the recorder does not know this renderer, so the
                    // replay is not expected to show it.
                    if (d >= 0) f.parts.push_back({d, r->transform().position(), r->transform().rotation()});
                }
            },
            -999);
        std::string error;
        ASSERT_TRUE(PlayRun(o, report_, error)) << error;
        // Both hooks capture the fixture and serve only this run, so they are removed before a
        // test runs further frames for the replay.
        Engine::RemoveHook(hook);
        Engine::RemoveHook(limitHook);
        recording_ = ReplayRecorder::LastRecording();
        ASSERT_TRUE(recording_);
        // The tests seek to the middle and step back 20 frames from the end, which needs a
        // recording of some length.
        ASSERT_GT(recording_->frameCount(), 60);
    }

    // Paused unless asked otherwise, so the shown frame changes only when the test steps or seeks.
    ReplayPlayer* OpenPlayer(bool play = false) {
        auto* player = GameObject::Create("TestReplay")->AddComponent<ReplayPlayer>();
        player->Open(recording_, play);
        return player;
    }

    static Snapshot Take(const ReplayPlayer& p) {
        Snapshot s;
        for (int i = 0; i < p.recording()->drawableCount(); ++i) {
            GameObject* ob = p.Proxy(i);
            // A drawable without a proxy still takes a slot, as inactive at the origin, so that
            // later entries keep their index.
            if (!ob) s.stands.emplace_back(false, Vec3(0), Quat(1, 0, 0, 0));
            else s.stands.emplace_back(ob->activeSelf(), ob->transform().position(), ob->transform().rotation());
        }
        return s;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame);
    }

    /// A press and a release of `key`, a frame each, fed as the window would feed them.
    static void Tap(int key) {
        for (bool down : {true, false}) {
            // Feeding happens inside the input phase, and the hook goes after its one frame so
            // that the press or release arrives once. A tap therefore costs two frames.
            int hook = Engine::AddHook(FramePhase::Input, [key, down](float) { Input::FeedKey(key, down); });
            Engine::RunFrame(kFrame);
            Engine::RemoveHook(hook);
        }
    }

    /// Checks every kept frame of the replay against what the run showed in it.
    void ExpectFramesAsTheRunShowed() {
        ReplayPlayer* player = OpenPlayer();
        int checked = 0;
        for (int i = 0; i < recording_->frameCount(); ++i) {
            // A newly opened player already stands on frame 0, so the first pass does not step.
            if (i > 0) player->Step(+1);
            ASSERT_EQ(player->frameIndex(), i);
            // The player counts kept frames while truth_ counts from the start of the run: with
            // firstFrame 120, kept frame 5 is compared with truth_[125].
            const size_t number = size_t(recording_->firstFrame() + i);
            if (number >= truth_.size() || !truth_[number].seen) continue;
            const FrameTruth& truth = truth_[number];
            EXPECT_EQ(player->score(), truth.score) << "frame " << i;
            // Half a step off on each of three axes is a distance of about 0.87 step, so a
            // tolerance of one whole step covers the worst case.
            EXPECT_LE(glm::length(player->camera()->transform().position() - truth.camera), kPositionTolerance) << i;
            int shown = 0;
            for (int d = 0; d < recording_->drawableCount(); ++d)
                if (GameObject* ob = player->Proxy(d); ob && ob->activeSelf()) ++shown;
            // The loop below looks only at parts the run showed; this count is what catches a
            // proxy left active that should be hidden.
            EXPECT_EQ(shown, int(truth.parts.size())) << "frame " << i;
            for (const PartTruth& part : truth.parts) {
                GameObject* ob = player->Proxy(part.drawable);
                ASSERT_TRUE(ob && ob->activeSelf()) << "frame " << i << " drawable " << part.drawable;
                EXPECT_LE(glm::length(ob->transform().position() - part.position), kPositionTolerance)
                    << "frame " << i << " drawable " << part.drawable;
                EXPECT_LE(Angle(ob->transform().rotation(), part.rotation), kRotationTolerance)
                    << "frame " << i << " drawable " << part.drawable;
            }
            ++checked;
        }
        // Allows one frame without a noted truth, and keeps the skip above from letting the check
        // pass with little compared.
        EXPECT_GE(checked, recording_->frameCount() - 1);
    }

    // In bytes; zero leaves the recorder's own limit alone. It must be set before PlayNotingTruth,
    // whose hook applies it only until recording starts.
    size_t byteLimit_ = 0;
    bool booted_ = false;
    RunReport report_;
    // Indexed by the frame's number in the whole run, so it also holds frames the recording has
    // since dropped.
    std::vector<FrameTruth> truth_;
    std::shared_ptr<ReplayRecording> recording_;
};

TEST_F(ReplayRunTest, EveryFrameShowsWhatTheRunShowedAndTheScoreAsItStood) {
    PlayNotingTruth(CrashRun());
    // Nothing was dropped from the front, so this test covers the run from its first frame.
    EXPECT_EQ(recording_->firstFrame(), 0);
    ExpectFramesAsTheRunShowed();
    // The run's own figures: every point came with an event.
    EXPECT_EQ(recording_->ScoreAt(recording_->endTime()), report_.score);
}

TEST_F(ReplayRunTest, PastItsLimitARecordingKeepsTheLatestFramesAsTheRunShowedThem) {
    // 600 << 10 is 614400 bytes, small enough that this run must drop its oldest frames, as the
    // check on firstFrame confirms.
    byteLimit_ = 600 << 10;
    PlayNotingTruth(CrashRun());
    EXPECT_LE(recording_->bytes(), byteLimit_);
    EXPECT_GT(recording_->firstFrame(), 0);
    // The recording ends one frame past the last noted one: with 900 truths, numbered 0 to 899,
    // its last frame is number 900. That is the single frame ExpectFramesAsTheRunShowed may skip.
    EXPECT_EQ(recording_->firstFrame() + recording_->frameCount(), int(truth_.size()) + 1);
    ExpectFramesAsTheRunShowed();
}

TEST_F(ReplayRunTest, ScoreEventsAddUpToTheSummaryPerCategory) {
    PlayNotingTruth(CrashRun());
    ExpectEventsAddUpToTheSummary();
    // This run has moments the scrub bar marks.
    EXPECT_GT(Points(ScoreKind::Dismember) + Points(ScoreKind::VehiclePart), 0);
}

// On foot the launch itself can score (a flip in the launch's first steps): that moment is in
// the replay too.
TEST_F(ReplayRunTest, ARunOnFootKeepsTheScoreOfItsLaunchFrame) {
    PlayNotingTruth(Options("0", "StickUgly", 0.8f, 3, dir_));
    ExpectEventsAddUpToTheSummary();
    EXPECT_EQ(recording_->ScoreAt(recording_->endTime()), report_.score);
}

TEST_F(ReplayRunTest, ScrubbingAwayAndBackAndSteppingGiveTheSameFrame) {
    PlayNotingTruth(CrashRun());
    ReplayPlayer* player = OpenPlayer();
    // 60% of the way through: a recording from 2 s to 12 s gives 8 s.
    const float t1 = recording_->startTime() + 0.6f * (recording_->endTime() - recording_->startTime());
    player->SeekTime(t1);
    const int frame = player->frameIndex();
    const Snapshot at = Take(*player);
    player->SeekTime(recording_->startTime() + 0.1f);
    // Shows that the picture really changed in between; otherwise the equality after the return
    // would prove nothing.
    EXPECT_NE(Take(*player), at);
    player->SeekTime(recording_->endTime());
    // The first visit came from the start and this one comes from the end, so anything left over
    // from the frame shown before would differ.
    player->SeekTime(t1);
    EXPECT_EQ(player->frameIndex(), frame);
    EXPECT_EQ(Take(*player), at);
    // Stepping frame by frame from the start reaches the same picture as the jump.
    player->SeekFrame(0);
    for (int i = 0; i < frame; ++i) player->Step(+1);
    EXPECT_EQ(Take(*player), at);
    // And a step back is the frame before.
    player->Step(-1);
    const Snapshot before = Take(*player);
    player->SeekFrame(frame - 1);
    EXPECT_EQ(Take(*player), before);
}

TEST_F(ReplayRunTest, PlayingThroughFiresEachSoundAndEffectOnceAndSeekingFiresNone) {
    PlayNotingTruth(CrashRun());
    ASSERT_FALSE(recording_->effects.empty());
    ASSERT_FALSE(recording_->sounds.empty());
    ReplayPlayer* player = OpenPlayer(true);
    player->SetSpeed(2.0f);
    // Bounds the loop at 3600 frames, a minute of frame time, so a replay that does not stop fails
    // the next check instead of hanging the test.
    const int kMaxFrames = 60 * 60;
    for (int i = 0; i < kMaxFrames && player->playing(); ++i) Frames(1);
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(player->frameIndex(), recording_->frameCount() - 1);
    EXPECT_EQ(player->soundsFired(), int(recording_->sounds.size()));
    EXPECT_EQ(player->effectsFired(), int(recording_->effects.size()));
    // The counters still hold the totals from playing through. Jumps across the whole recording
    // and steps back must leave them as they are.
    player->SeekTime(recording_->startTime());
    player->SeekTime(recording_->endTime());
    for (int i = 0; i < 20; ++i) player->Step(-1);
    EXPECT_EQ(player->soundsFired(), int(recording_->sounds.size()));
    EXPECT_EQ(player->effectsFired(), int(recording_->effects.size()));
}

TEST_F(ReplayRunTest, ReplayFromTheSummaryRunsNoPhysicsAndEscapeReturnsToTheSummaryAsItWas) {
    PlayNotingTruth(CrashRun());
    UIGamePlay* ui = UIGamePlay::Instance();
    ASSERT_TRUE(ui && ui->UISummary && ui->UISummary->activeInHierarchy());
    Transform* replayBtn = ui->UISummary->transform().Find("ReplayBtn");
    ASSERT_TRUE(replayBtn);
    Canvas* runCanvas = ui->gameObject()->GetComponent<Canvas>();
    PlayerController* pc = CharacterController::Instance()->currentCharacter.Get();
    ASSERT_TRUE(pc);
    std::vector<std::pair<Rigidbody*, Vec3>> bodies;
    // Includes inactive bodies, so a part that is switched off is watched as well.
    for (Rigidbody* rb : pc->gameObject()->GetComponentsInChildren<Rigidbody>(true))
        bodies.emplace_back(rb, rb->transform().position());
    const double gameTime = Time::timeDouble();
    const float timeScale = Time::timeScale();
    const int score = ui->score;

    // Calls the button's action directly, without going through the pointer.
    replayBtn->gameObject()->GetComponent<Button>()->onClick();
    // A second and a half of frames: long enough for the replay to advance, while game time and
    // the bodies must stay exactly where they were.
    Frames(90);
    GameObject* replayCanvas = GameObject::Find("UIReplay");
    ASSERT_TRUE(replayCanvas);
    EXPECT_FALSE(runCanvas->enabled());
    EXPECT_EQ(Time::timeDouble(), gameTime);
    for (auto& [rb, at] : bodies) EXPECT_EQ(rb->transform().position(), at);
    ReplayPlayer* player = replayCanvas->GetComponent<ReplayPlayer>();
    ASSERT_TRUE(player);
    EXPECT_GT(player->frameIndex(), 0);

    // Space pauses, Right steps a frame on, Escape goes back.
    Tap(Key::Space);
    EXPECT_FALSE(player->playing());
    // Read after the pause has taken effect, so the one step that follows is the only thing that
    // can move it.
    const int paused = player->frameIndex();
    Tap(Key::Right);
    EXPECT_EQ(player->frameIndex(), paused + 1);
    Tap(Key::Escape);
    Frames(1);
    EXPECT_EQ(GameObject::Find("UIReplay"), nullptr);
    EXPECT_TRUE(runCanvas->enabled());
    EXPECT_TRUE(ui->UISummary->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), timeScale);
    EXPECT_EQ(ui->score, score);
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    EXPECT_NE(Camera::main(), nullptr);
}

TEST_F(ReplayRunTest, TheScreenListsEveryEventMarksTheBigOnesAndItsRowsJumpThere) {
    PlayNotingTruth(CrashRun());
    GameObject* canvas = OpenReplayScreen(recording_);
    ReplayScreen* screen = canvas->GetComponent<ReplayScreen>();
    ASSERT_TRUE(screen && screen->player());
    Frames(2);
    ASSERT_EQ(screen->reportRows().size(), recording_->scores.size());
    int marked = 0;
    // The bool counts as 0 or 1, giving the number of events whose kind earns a mark on the scrub
    // bar.
    for (const ScoreMoment& m : recording_->scores) marked += ScoreKindMarked(m.kind);
    int marks = 0;
    for (Transform* c : screen->scrubBar()->transform().children()) marks += c->gameObject()->name() == "Marker";
    EXPECT_EQ(marks, marked);
    // A row of the report: its words, and a tap moves the paused replay to its moment.
    const size_t pick = recording_->scores.size() / 2;
    const ScoreMoment& m = recording_->scores[pick];
    GameObject* row = screen->reportRows()[pick].Get();
    auto cell = [&](const char* name) { return row->transform().Find(name)->gameObject()->GetComponent<Text>()->text(); };
    EXPECT_EQ(cell("TimeTxt"), ReplayTimeText(m.time));
    EXPECT_EQ(cell("WhatTxt"), ScoreKindText(m.kind));
    EXPECT_EQ(cell("PointsTxt"), "+" + std::to_string(m.points));
    row->GetComponent<Button>()->onClick();
    EXPECT_FALSE(screen->player()->playing());
    EXPECT_EQ(screen->player()->time(), m.time);
    EXPECT_EQ(screen->player()->frameIndex(), recording_->FrameAtTime(m.time));
    EXPECT_EQ(screen->player()->score(), recording_->ScoreAt(m.time));
    screen->Leave();
}

TEST_F(ReplayRunTest, TheFreeCameraStartsWhereTheRunsCameraStoodAndKeepsItsLimits) {
    PlayNotingTruth(CrashRun());
    ReplayPlayer* player = OpenPlayer();
    player->SeekFrame(recording_->frameCount() / 2);
    const ReplayFrame& f = recording_->frame(player->frameIndex());
    const Vec3 follow = player->camera()->transform().position();
    player->SetFreeCamera(true);
    const float distance = glm::length(f.focus - PosePosition(f.camera));
    // The free camera keeps its distance within limits, so it can start exactly at the run's
    // camera only if that stood within them; otherwise the check does not apply.
    if (distance >= ReplayPlayer::kMinDistance && distance <= ReplayPlayer::kMaxDistance)
        EXPECT_LE(glm::length(player->camera()->transform().position() - follow), 0.01f);
    // The second argument drives the pitch. Going far past each end must stop exactly on the
    // limit.
    player->Orbit(30, 1000);
    EXPECT_EQ(player->pitch(), ReplayPlayer::kMaxPitch);
    player->Orbit(0, -1000);
    EXPECT_EQ(player->pitch(), ReplayPlayer::kMinPitch);
    // Zoom takes a factor: below 1 brings the camera nearer, above 1 takes it away.
    player->Zoom(1e-6f);
    EXPECT_EQ(player->distance(), ReplayPlayer::kMinDistance);
    player->Zoom(1e6f);
    EXPECT_EQ(player->distance(), ReplayPlayer::kMaxDistance);
    // It looks at the character, from that far.
    const Transform& eye = player->camera()->transform();
    // The distance is still the maximum left by the last zoom.
    EXPECT_NEAR(glm::length(f.focus - eye.position()), ReplayPlayer::kMaxDistance, 0.01f);
    // A dot product above 0.999 means the view direction is within about 2.6 degrees of the
    // character.
    EXPECT_GT(glm::dot(eye.forward(), glm::normalize(f.focus - eye.position())), 0.999f);
    player->SetFreeCamera(false);
    EXPECT_EQ(player->camera()->transform().position(), follow);
}

TEST_F(ReplayRunTest, TheLastRunIsKeptInTheDataFolderAndReadsBackTheSame) {
    PlayNotingTruth(CrashRun());
    // The file must be completely written before it is read back.
    ReplayRecorder::WaitForSave();
    std::string error;
    auto file = LoadReplayFile(dir_ + "/" + ReplayRecorder::kLastReplayFile, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->content, recording_->content);
    // Checked against the literal as well, since two equally empty contents would pass the
    // comparison above.
    EXPECT_EQ(file->content.vehicle, "Motorbike");
    ASSERT_EQ(file->frameCount(), recording_->frameCount());
    EXPECT_EQ(file->scores, recording_->scores);
    std::vector<DrawState> a, b;
    // The first, middle and last frames stand for the rest; their states must match exactly, with
    // no tolerance for the trip through the file.
    for (int i : {0, recording_->frameCount() / 2, recording_->frameCount() - 1}) {
        recording_->StateAt(i, a);
        file->StateAt(i, b);
        EXPECT_EQ(a, b) << "frame " << i;
    }
}

} // namespace
} // namespace td::test
