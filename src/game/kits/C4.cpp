/*
 * Fires the charge in one call: sound, camera shake, blast and explosion effect start together,
 * then a coroutine hides the mesh, waits and switches the object off.
 */
#include "game/kits/C4.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraZoom.h"

namespace td {

void C4::Start() {
    if (!sphereCollider) sphereCollider = GetComponent<SphereCollider>();
    if (SphereCollider* s = sphereCollider.Get()) s->SetTrigger(true);
}

void C4::UseKit() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(soundType::KIT_C4EXPLOSION);
    if (CameraZoom* zoom = CameraZoom::Instance()) zoom->ShakeCamera(kShakeIntensity, kShakeSeconds);
    Blast(transform().position(), force, radius);
    if (ParticleSystem* fx = BoomFx.Get()) fx->Play();
    StartRoutine(Spent());
}

Routine C4::Spent() {
    ShowMesh(false);
    co_await Wait(kGoneSeconds);
    // Visible again before the object goes inactive, so the kit has its mesh when it is next
    // activated.
    ShowMesh(true);
    gameObject()->SetActive(false);
}

} // namespace td
