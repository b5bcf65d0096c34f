/*
 * Drives the block with an endless back-and-forth tween set up once in Start, delayed by a fixed
 * or a random time. OnDestroy ends the tweens, and Effect handles contact with the character
 * through camera zoom and drag.
 */
#include "game/traps/Piston.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/RigidbodyTweens.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraZoom.h"
#include "game/character/CharacterCollie.h"

namespace td {

void Piston::Start() {
    duration = kStroke;
    sequence = Tweens::NewSequence();
    rb = GetComponent<Rigidbody>();
    timeDelayStart = isRandomPush ? Random::Range(0.0f, kMaxRandomDelay) : 0.0f;
    Rigidbody* body = rb.Get();
    if (!body) return;
    // The stroke is as long as the world y scale: an upright block at height 1 with scale 2
    // travels to height 3.
    Vec3 target = transform().position() + transform().up() * transform().lossyScale().y;
    auto stroke = RigidbodyTweens::Move(*body, target, duration);
    stroke->SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
    if (isDelayPush) {
        // The fixed delay wins; a random one drawn above is not used.
        sequence->Append(stroke);
        sequence->SetDelay(kDelayPush).SetLoops(-1, LoopType::Yoyo);
        return;
    }
    // The move runs on its own; the empty sequence is dropped.
    sequence->Kill();
    stroke->SetDelay(timeDelayStart);
}

// A stroke outside the sequence is not reached by killing the sequence, so tweens on the body are
// killed as well.
void Piston::OnDestroy() {
    if (sequence) sequence->Kill();
    if (Rigidbody* body = rb.Get()) Tweens::Kill(body);
}

void Piston::Effect(CharacterCollie* characterCollie) {
    if (CameraZoom* zoom = CameraZoom::Instance()) zoom->UpdateZoomState(true, kZoomSmooth, kZoomMin);
    if (characterCollie) characterCollie->StartDrag(kDrag, kDragSeconds);
}

} // namespace td
