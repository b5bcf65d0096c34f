/*
 * Launches a shot and attaches it to the first ragdoll part it touches. Fire gives the impulse; a
 * trigger contact reaches BulletHit, which pulls the part, parents the shot to it and starts
 * TurnSolid. Setting isFired makes BulletHit ignore later contacts.
 */
#include "game/traps/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterCollie.h"
#include "game/character/DollPart.h"
#include "game/traps/TrapLayers.h"
#include "game/traps/TrapMath.h"

namespace td {

void Bullet::Awake() {
    if (!rb) rb = GetComponent<Rigidbody>();
}

void Bullet::Fire(const Vec3& shootDir) {
    if (!rb) rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.Get()) body->AddForce(shootDir * float(speed), ForceMode::Impulse);
}

void Bullet::OnTriggerEnter(Collider& other) { BulletHit(other); }

void Bullet::BulletHit(Collider& other) {
    if (isFired) return;
    GameObject* ob = other.gameObject();
    // Comes before the layer test, so the drag applies whatever layer the main body is on.
    if (CharacterCollie* root = ob->GetComponent<CharacterCollie>()) root->StartDrag(kDrag, kDragSeconds);
    if (isTarget || ob->layer() != traplayers::kRagdoll) return;
    isFired = true;
    isTarget = true;
    if (Rigidbody* hit = other.attachedRigidbody()) {
        const Vec3 at = hit->position();
        hit->AddForceAtPosition(kPull * trapmath::UnitFromTo(at, transform().position()), at, ForceMode::Impulse);
    }
    if (DollPart* part = ob->GetComponent<DollPart>()) {
        // The character's parts must not fight the shot that rides on one of them.
        Collider* own = arrowCollider ? arrowCollider.Get() : GetComponent<Collider>();
        if (own) part->Ingnorecollider(own);
        Rigidbody* body = rb.Get();
        // Puts the shot at the part's bounds before parenting, so that it rides from the point of
        // contact.
        transform().SetPosition(other.ClosestPointOnBounds(body ? body->position() : transform().position()));
        part->NoVelocity();
        transform().SetParent(&ob->transform());
        // Without its own body the shot is no longer driven by physics and follows the part.
        if (body) Destroy(body);
    }
    StartRoutine(TurnSolid());
}

Routine Bullet::TurnSolid() {
    co_await WaitRealtime(kSolidSeconds);
    // A shot with no arrowCollider stays as it is.
    if (Collider* c = arrowCollider.Get()) c->SetTrigger(false);
}

} // namespace td
