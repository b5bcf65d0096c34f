/*
 * Each press starts a timed spin and a repeating pull that turns pelvis and head towards upright;
 * the end of the spin stops both and releases the hold. The spin counts real time and the pulls
 * game time, so slowed game time means fewer pulls per spin.
 */
#include "game/kits/PinWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/traps/RotateTransform.h"

namespace td {

void PinWheel::Start() {
    if (!mycollider) mycollider = GetComponent<Collider>();
    if (Collider* c = mycollider.Get()) c->SetEnabled(false);
    if (!rotate) rotate = GetComponentInChildren<RotateTransform>(true);
    if (RotateTransform* r = rotate.Get()) r->SetEnabled(false);
}

void PinWheel::UseKit() {
    t = 0;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::KIT_PINWHEEL_LOOP);
    StartRoutine(Spin());
    LerpV();
    InvokeRepeating([this] { LerpV(); }, kLerpPeriod, kLerpPeriod);
    LockUpright(Hip.Get(), true);
    LockUpright(Head.Get(), true);
}

void PinWheel::LerpV() {
    // Adds one frame's time, not the 0.1 s between pulls: at a steady 60 frames a second the first
    // three fractions are about 0.017, 0.033 and 0.05.
    t += Time::deltaTime();
    for (Rigidbody* body : {Hip.Get(), Head.Get()}) {
        if (!body) continue;
        Transform& tr = body->transform();
        tr.SetRotation(glm::slerp(tr.rotation(), Quat(1, 0, 0, 0), Clamp01(t)));
    }
}

Routine PinWheel::Spin() {
    if (RotateTransform* r = rotate.Get()) r->SetEnabled(true);
    if (Collider* c = mycollider.Get()) c->SetEnabled(true);
    co_await WaitRealtime(kSpinSeconds);
    // The first spin to end stops every pull, also those of a press made during it.
    CancelInvoke();
    if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(soundType::KIT_PINWHEEL_LOOP);
    if (Collider* c = mycollider.Get()) c->SetEnabled(false);
    if (RotateTransform* r = rotate.Get()) r->SetEnabled(false);
    LockUpright(Head.Get(), false);
    LockUpright(Hip.Get(), false);
    // Comes last, since releasing the upright hold clears the pelvis's whole constraint set.
    LockX(Hip.Get());
}

} // namespace td
