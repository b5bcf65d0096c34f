/*
 * Sets the explosive off when a vehicle or ragdoll part collides with it while the game is in the
 * Playing state. OnCollisionEnter filters the contact, calls the virtual Exploding, then damages
 * the touching part.
 */
#include "game/traps/Explode.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraZoom.h"
#include "game/character/DollPart.h"
#include "game/core/GameManager.h"
#include "game/traps/TrapLayers.h"

namespace td {

void Explode::OnCollisionEnter(const Collision& collision) {
    if (GameManager::gameState != GameState::Playing) return;
    if (collision.layer != traplayers::kVehicle && collision.layer != traplayers::kRagdoll) return;
    // Runs before the damage, so an override's effects come first. A hit at 4 m/s then costs the
    // part 10 * 4 = 40.
    Exploding();
    if (collision.gameObject)
        if (DollPart* part = collision.gameObject->GetComponent<DollPart>())
            part->TakeDamage(kDamagePerSpeed * glm::length(collision.relativeVelocity), false);
}

void Explode::Exploding() {
    if (ParticleSystem* fx = BoomFx.Get()) fx->Play();
    if (CameraZoom* zoom = CameraZoom::Instance()) zoom->ShakeCamera(kShakeIntensity, kShakeSeconds);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(soundType::INGAME_TNTEXPLOSION);
}

} // namespace td
