/*
 * Hurts and pushes whatever carries a CharacterCollie for as long as it stays in the trigger, with
 * the push direction read from the linked TurnItem.
 */
#include "game/traps/Pike.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/character/CharacterCollie.h"
#include "game/character/DollPart.h"
#include "game/traps/TurnItem.h"

namespace td {

void Pike::Start() {
    if (!turnItem) turnItem = GetComponent<TurnItem>();
}

void Pike::OnTriggerStay(Collider& other) {
    GameObject* ob = other.gameObject();
    if (!ob->GetComponent<CharacterCollie>()) return;
    Rigidbody* body = other.attachedRigidbody();
    if (DollPart* part = ob->GetComponent<DollPart>()) {
        // Damage equals the body's speed, so 6 m/s costs 6 per call; without a rigid body it is 0.
        part->TakeDamage(body ? glm::length(body->velocity()) : 0.0f, true);
        if (AudioManager* audio = AudioManager::Instance()) audio->DelayCharacterScream();
    }
    const TurnItem* turn = turnItem.Get();
    // Read again on each call, so a drum that reverses also reverses the push; without a TurnItem
    // it stays positive.
    force = turn && turn->IsPrevert ? -kForce : kForce;
    // World z, whatever way the drum itself is turned: the course runs along it.
    if (body) body->AddForce(Vec3(0, 0, float(force)), ForceMode::Acceleration);
}

} // namespace td
