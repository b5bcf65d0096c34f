/*
 * Tracks the ground ahead of a flying arrow and fixes the arrow in place when it lands. Awake
 * makes the box collider a trigger, Update stores the latest ground point, and OnTriggerEnter
 * first lets BulletHit deal with body parts, then moves an arrow that is not yet stuck to the
 * stored point.
 */
#include "game/traps/Arrow.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/character/DollPart.h"
#include "game/core/GameManager.h"
#include "game/traps/TrapLayers.h"

namespace td {

void Arrow::Awake() {
    Bullet::Awake();
    arrowCollider = GetComponent<BoxCollider>();
    if (Collider* c = arrowCollider.Get()) c->SetTrigger(true);
}

void Arrow::Start() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(soundType::INGAME_ARROWSHOOT2);
}

void Arrow::Update() {
    // Once the arrow has stuck, the stored point must no longer change.
    if (GameManager::gameState != GameState::Playing || isTarget) return;
    RaycastHit hit;
    if (Physics::Raycast(Ray(transform().position(), transform().forward()), hit, kRayLength, LayerMask::GetMask("Ground"),
                         false)) {
        newPos = hit.point;
        hasNewPos_ = true;
    }
}

void Arrow::OnTriggerEnter(Collider& other) {
    BulletHit(other);
    GameObject* ob = other.gameObject();
    const int layer = ob->layer();
    if (!isTarget && (layer == traplayers::kRagdoll || layer == traplayers::kScenery)) {
        if (layer == traplayers::kRagdoll)
            if (AudioManager* audio = AudioManager::Instance()) audio->SoundColliderArrow();
        // Where the point last found the ground; an arrow whose ray never did sticks where it is.
        if (hasNewPos_) transform().SetPosition(newPos);
        // Kinematic, so that physics stops moving the arrow and it follows its new parent.
        if (Rigidbody* body = rb.Get()) body->SetKinematic(true);
        transform().SetParent(&ob->transform());
        isTarget = true;
        if (Collider* c = arrowCollider.Get()) c->SetTrigger(false);
        isFired = true;
    }
    // Uses the struck body's speed, not the arrow's, read after BulletHit has run: 3 m/s gives 10
    // * 3 = 30 damage.
    if (Rigidbody* hit = other.attachedRigidbody())
        if (DollPart* part = ob->GetComponent<DollPart>()) part->TakeDamage(kDamagePerSpeed * glm::length(hit->velocity()), true);
}

} // namespace td
