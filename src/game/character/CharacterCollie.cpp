/*
 * Watches the character's main body during a run, in two loops that do nothing unless the game
 * state is Playing. The physics step scores air time and spins and switches the ragdoll's brace on
 * and off, relying on the static falling flag that the feet in DollPart set. The frame step
 * decides when the run is over and hands the result to EndRun. Collisions pass the character to
 * traps and start drag, zoom and slow motion as timed effects.
 */
#include "game/character/CharacterCollie.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraZoom.h"
#include "game/camera/Slowmotion.h"
#include "game/character/AnimController.h"
#include "game/character/ITrap.h"
#include "game/character/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/replay/ReplayRecorder.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIDamage.h"
#include "game/run/UIGamePlay.h"

namespace td {

namespace {

bool Playing() { return GameManager::gameState == GameState::Playing; }

// Covers only what the player sees. The caller books the same points in SummaryScore and the
// replay itself, so a new kind of award needs all three.
void Award(int points, UIDamage::DamageType label) {
    if (UIGamePlay* ui = UIGamePlay::Instance()) ui->UpdateScore(points);
    if (UIDamage* d = UIDamage::Instance()) d->ShowItem(label);
}

} // namespace

void CharacterCollie::Awake() {
    rb.Reset(GetComponent<Rigidbody>());
    myCamera.Reset(CameraZoom::Instance());
}

void CharacterCollie::UpdateCameraZoom() {
    // Looked up again here because the camera may not have existed yet when Awake ran.
    if (!myCamera) myCamera.Reset(CameraZoom::Instance());
    CameraZoom* cam = myCamera.Get();
    if (!cam) return;
    cam->smoothTime = 0.5f;
    cam->isZoom = true;
    cam->minZoomIn = 4.0f;
    // Counts as a zoom request and releases the zoom after half a real second, so the fields above
    // must be set along with it.
    cam->StartTimeDelay(0.5f);
}

void CharacterCollie::SlowMotion() {
    if (Slowmotion* slow = Slowmotion::Current()) slow->StartSlowMotionInTime(slowMotionValue, slowMotionInTime);
}

void CharacterCollie::FixedUpdate() {
    if (!Playing()) return;
    Rigidbody* body = rb.Get();
    if (!body) return;
    float step = Time::fixedDeltaTime();
    GameManager* gm = GameManager::Instance();

    // Asked again on every slow step, which keeps the camera pulled in for as long as the body
    // stays below 5.
    if (glm::length(body->velocity()) < 5.0f) UpdateCameraZoom();

    if (PlayerController::IsFalling) {
        flyTime += step;
        if (flyTime >= kAirTimeSeconds) {
            // Starting over lets one long fall score repeatedly: a fall of 4.5 s earns the 500
            // points about three times.
            flyTime = 0;
            if (SummaryScore* tally = SummaryScore::Instance()) tally->AirTimeScore = SaturatingAdd(tally->AirTimeScore, kAirTimeScore);
            ReplayRecorder::NoteScore(ScoreKind::AirTime, kAirTimeScore, -1);
            Award(kAirTimeScore, UIDamage::DamageType::AirTimeScore);
            if (AudioManager* a = AudioManager::Instance()) a->PlayCharacterSound(false);
            if (gm) gm->SetGravity(-2.0f);
        }
    } else {
        // Undoes the -2 set during a long fall, on the first step that no longer finds the
        // character falling.
        if (gm) gm->SetGravity(0.0f);
        flyTime = 0;
    }

    // The sum of angular speeds per step, not an angle: a fast spin scores often.
    rotationFlip += glm::length(body->angularVelocity());
    // At a steady 10 rad/s the sum passes 360 on the 37th step, about 0.74 s at 0.02 s a step.
    if (rotationFlip > kFlipSum) {
        rotationFlip = 0;
        if (SummaryScore* tally = SummaryScore::Instance()) tally->FlipScore = SaturatingAdd(tally->FlipScore, kFlipScore);
        ReplayRecorder::NoteScore(ScoreKind::Flip, kFlipScore, -1);
        Award(kFlipScore, UIDamage::DamageType::FlipScore);
    }

    if (!PlayerController::IsFalling) return;
    AnimController* anim = animController.Get();
    if (Physics::Raycast(transform().position(), transform().forward(), 10.0f, layerMask)) {
        if (anim) anim->SetPoseDefend();
        // Renewed on every step the ray hits, so the brace outlasts the last hit by about 0.2 s
        // and does not flicker when the ray briefly misses.
        delayTime = 0.2f;
        return;
    }
    delayTime -= step;
    if (delayTime < 0 && anim) anim->SetDefaultLimit();
}

void CharacterCollie::LateUpdate() {
    if (!Playing()) return;
    Rigidbody* body = rb.Get();
    if (!body) return;
    // Tested before the start delay, so falling off the course ends the run even in its first
    // seconds.
    if (transform().position().y < kOutOfCourseHeight) {
        EndRun(false);
        return;
    }
    float dt = Time::deltaTime();
    if (DelayStartTime > 0) {
        DelayStartTime -= dt;
        return;
    }
    UIGamePlay* ui = UIGamePlay::Instance();
    if (glm::length(body->velocity()) >= 1.0f) {
        if (ui)
            if (Text* timer = ui->TimerTxt.Get()) timer->gameObject()->SetActive(false);
        TimeCountDown = kRestCountdown;
        return;
    }
    TimeCountDown -= dt;
    // After any movement the count restarts at 6, so the timer appears only after 2.5 s of rest;
    // the initial 3 is already below the limit.
    if (TimeCountDown > 3.5f) return;
    if (ui) ui->DisplayTimer(TimeCountDown);
    if (TimeCountDown < 0) {
        TimeCountDown = 0;
        body->SetKinematic(true);
        EndRun(true);
    }
}

void CharacterCollie::EndRun(bool countAchievements) {
    // Leaving Playing stops both update loops, so the run cannot be ended a second time from here.
    GameManager::gameState = GameState::GameOver;
    if (countAchievements) {
        SummaryScore* tally = SummaryScore::Instance();
        GameManager* gm = GameManager::Instance();
        if (tally && gm) {
            AchievementInfo& info = gm->playerData.AchievementInfo;
            info.UpdateNumberOfBreakVehiclePart(tally->VehicleBreakingScore);
            info.UpdateTotalTimeOnAir(tally->AirTimeScore);
            info.UpdateNumberOfFlip(tally->FlipScore);
        }
    }
    if (UIGamePlay* ui = UIGamePlay::Instance()) ui->GameOver();
}

void CharacterCollie::OnCollisionEnter(const Collision& collision) {
    if (GameObject* other = collision.gameObject) {
        for (const auto& c : other->components())
            if (auto* trap = dynamic_cast<ITrap*>(c.get())) {
                trap->Effect(this);
                // Only the first trap component on the object gets to act.
                break;
            }
    }
    int layer = collision.layer;
    if (layer == 11 || layer == 12) {
        UpdateCameraZoom();
        StartDrag(1.0f, slowMotionInTime);
    }
    // Layer 12 gets drag and zoom above but never slow motion, however hard the hit.
    if (glm::length(collision.relativeVelocity) > 15.0f && layer != 12) {
        UpdateCameraZoom();
        SlowMotion();
    }
}

void CharacterCollie::StartDrag(float dragValue, float seconds) { StartRoutine(drag(dragValue, seconds)); }

void CharacterCollie::SetDragAll(float value) {
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) body->SetDrag(value);
}

Routine CharacterCollie::drag(float dragValue, float seconds) {
    SetDragAll(dragValue);
    co_await WaitRealtime(seconds);
    // Drag ends at 0 whatever it was before.
    SetDragAll(0);
}

} // namespace td
