#pragma once
// ClickSetTrap: the course scene's trap placement. A tap on a trap spot picks the slot being
// edited and opens the trap panel; SetTrap puts a copy of the chosen trap's template on that
// spot, where it comes alive half a second of game time later. It also holds the templates the
// custom-map builder places.
#include "engine/core/MathTypes.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"

#include <array>
#include <map>
#include <vector>

namespace td {

class ClickSetTrap : public MonoSingleton<ClickSetTrap> {
public:
    /// Number of trap slots, one per spot number.
    static constexpr int kSlots = 3;
    /// Game seconds a placed trap waits, hidden and out of physics, before it comes alive.
    static constexpr float kDelayActive = 0.5f;
    /// Length of the tap ray (m).
    static constexpr float kTapRayLength = 100000.0f;
    /// Layers a tap can hit: 0, 1 and 3 (placed traps sit on layer 2, so taps pass them).
    static constexpr uint32_t kTapMask = 11;

    /// Trap templates of the built-in courses, each named after its TrapType (content).
    std::vector<Prefab> trapList;
    /// Trap templates of the custom maps, named the same way (content).
    std::vector<Prefab> trapEditorList;
    /// TrapType -> template, from trapList; an empty handle where no template has the name.
    std::map<TrapType, Prefab> dictTrap;
    /// TrapType -> template, from trapEditorList (read by the custom-map builder).
    std::map<TrapType, Prefab> dictTrapEditor;
    /// The trap standing on each slot, or nothing.
    std::array<Ref<GameObject>, kSlots> obstacleSpawn;
    /// The slot being edited, 0 to 2.
    int obstacleSpawnNum = 0;
    /// World position of the spot tapped last.
    Vec3 spawnPos{0};

    void Awake() override;
    void Update() override;

    /// Puts a trap of `trapType` on the slot being edited, replacing what stood there; None only
    /// removes. A type without a template is logged and changes nothing.
    void SetTrap(TrapType trapType);
    /// Removes the traps of all three slots.
    void ClearAllProps();
    /// What a tap on `spot` does: picks its slot, remembers its position, opens the trap panel
    /// and locks the set-trap camera. False (logged) when the spot's number is not a slot.
    bool SelectSpot(GameObject& spot);

    /// The template name a handle stands for: its path after the last '/'.
    static std::string TemplateName(const Prefab& prefab);

private:
    Routine DelayActive(Ref<GameObject> trap);
};

} // namespace td
