#pragma once
// CharacterController: the course's owner of the character templates and of the one character
// that exists at a time.
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"

#include <vector>

namespace td {

class PlayerController;

class CharacterController : public MonoSingleton<CharacterController> {
public:
    /// The templates (inactive children), in child order.
    std::vector<Ref<PlayerController>> Players;
    /// The selected character type; outlives course loads.
    static inline td::CharacterType CharacterType = td::CharacterType::StickUgly;
    Ref<PlayerController> currentCharacter;

    /// Collects the templates and sets up the selected character.
    void Awake() override;
    /// Starts the first pose of a character set up while the controller was not yet running.
    void OnEnable() override;

    /// Replaces the current character with a fresh copy of the template of `characterType`
    /// (nothing changes when no template has that type).
    void SetUpCurrentCharacter(td::CharacterType characterType);
    /// The first template of that type, or null; when found it becomes the selected type.
    PlayerController* GetCharacter(td::CharacterType characterType);
    void ChangePose();

private:
    Routine FirstPose(Ref<PlayerController> character);
    void StartFirstPose(PlayerController* character);

    // Set up during Awake (or while disabled): its first pose waits for OnEnable, since a
    // routine only runs on a live component.
    Ref<PlayerController> pendingFirstPose_;
};

} // namespace td
