#include "game/traps/Glass.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/traps/TrapLayers.h"

namespace td {

void Glass::Start() {
    if (!paneCollider)
        for (Collider* c : gameObject()->GetComponents<Collider>())
            if (!c->isTrigger()) {
                paneCollider = c;
                break;
            }
    if (pieces.empty())
        for (Rigidbody* rb : GetComponentsInChildren<Rigidbody>(true)) pieces.emplace_back(rb);
}

void Glass::OnTriggerEnter(Collider& other) {
    if (broken_ || other.gameObject()->layer() == traplayers::kGlassProof) return;
    // Only something moving breaks it: the course around a pane (the floor it stands on, a
    // slab's end) touches its zone from the start.
    if (!other.attachedRigidbody()) return;
    // The pane's own pieces and posts touch its trigger; they are not what breaks it.
    const Transform* pane = transform().parent() ? transform().parent() : &transform();
    if (other.transform().IsChildOf(pane)) return;
    Rigidbody* owner = other.attachedRigidbody();
    for (const Ref<Rigidbody>& rb : pieces)
        if (owner && rb.Get() == owner) return;
    broken_ = true;
    for (const Ref<Rigidbody>& rb : pieces)
        if (Rigidbody* body = rb.Get()) body->SetKinematic(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayGlassSound();
    if (Collider* pane = paneCollider.Get()) pane->SetEnabled(false);
    StartRoutine(HidePieces());
}

Routine Glass::HidePieces() {
    co_await WaitRealtime(kPiecesSeconds);
    for (const Ref<Rigidbody>& rb : pieces)
        if (Rigidbody* body = rb.Get()) body->gameObject()->SetActive(false);
}

} // namespace td
