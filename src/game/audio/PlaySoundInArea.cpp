/*
 * Maps distance to volume on the manager's shared source, so zones with the same sound drive one
 * source and the last call wins.
 */
#include "game/audio/PlaySoundInArea.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"

#include <algorithm>

namespace td {

namespace {
constexpr int kRagdollLayer = 9;
}

void PlaySoundInArea::OnTriggerStay(Collider& other) { OnAreaStay(*other.gameObject()); }

void PlaySoundInArea::OnTriggerExit(Collider&) { OnAreaExit(); }

void PlaySoundInArea::OnAreaStay(GameObject& other) {
    if (GameManager::gameState != GameState::Playing) return;
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    const float d = glm::distance(other.transform().position(), transform().position());
    // Linear fall: 1 at the centre, 0.75 at 1.75 m, 0 from 7 m on.
    const float nearness = std::clamp(1.0f - d / kHearingDistance, 0.0f, 1.0f);
    if (other.layer() == kRagdollLayer) manager->SetSoundVolume(soundType, nearness);
    // The saw is always a little audible, whoever is in its zone.
    if (soundType == td::soundType::Trap_Saw_Loop) manager->SetSoundVolume(soundType, nearness + 0.1f);
    // Follows the volume change, so a sound started by the ragdoll layer begins at the new
    // loudness; repeats while it plays are ignored.
    manager->PlaySound(soundType);
}

void PlaySoundInArea::OnAreaExit() {
    AudioManager* manager = AudioManager::Instance();
    if (manager && manager->timeDelaySoundArea < 0) manager->SetSoundVolume(soundType, 0);
}

} // namespace td
