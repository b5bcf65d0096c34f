/*
 * Places traps in two stages that share obstacleSpawnNum and spawnPos. A tap goes through Update
 * to SelectSpot, which stores the slot and position and opens the panel; SetTrap then fills that
 * slot from dictTrap. The new trap stays inactive until DelayActive wakes it. The template tables
 * are built in Awake and must exist before SetTrap looks a type up.
 */
#include "game/traps/ClickSetTrap.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/progress/MissionMapController.h"
#include "game/run/UIGamePlay.h"
#include "game/traps/SetTrapCamera.h"
#include "game/traps/TrapNumber.h"
#include "game/tutorial/TutorialController.h"

#include <string>

namespace td {

namespace {

constexpr int kFirstTrapType = int(TrapType::Ramp);
constexpr int kLastTrapType = int(TrapType::RocketTurret);
// The course whose map mission asks for props to be set.
constexpr int kPropsMissionMap = 2;

// Gives every type from Ramp to RocketTurret an entry, even when no template matches, so a lookup
// must test the handle as well as the key. When two templates share a name, the first in the list
// wins.
void BuildTable(const std::vector<Prefab>& list, std::map<TrapType, Prefab>& table) {
    table.clear();
    for (int v = kFirstTrapType; v <= kLastTrapType; ++v) {
        TrapType type = TrapType(v);
        Prefab found;
        for (const Prefab& p : list)
            if (ClickSetTrap::TemplateName(p) == TrapTypeName(type)) {
                found = p;
                break;
            }
        table[type] = found;
    }
}

void LockSetTrapCamera(bool lock) {
    if (SetTrapCamera* camera = SetTrapCamera::Current()) camera->isLockMouse = lock;
}

} // namespace

// A path "a/b/Ramp" gives "Ramp"; a path without a slash is returned whole.
std::string ClickSetTrap::TemplateName(const Prefab& prefab) {
    size_t slash = prefab.path.rfind('/');
    return slash == std::string::npos ? prefab.path : prefab.path.substr(slash + 1);
}

// The tables are copies made from the lists here, so a template added to a list later is not found
// until its table is built again.
void ClickSetTrap::Awake() {
    MonoSingleton::Awake();
    BuildTable(trapList, dictTrap);
    BuildTable(trapEditorList, dictTrapEditor);
}

void ClickSetTrap::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    // A tap on the trap panel is the panel's, not the spot's that may lie behind it.
    if (EventSystem::IsPointerOverGameObject()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    // The ray stops at the first thing in the mask, so an untagged object in front of a spot
    // blocks the tap.
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kTapRayLength, kTapMask)) return;
    if (!hit.gameObject || !hit.gameObject->CompareTag("SetTrap")) return;
    SelectSpot(*hit.gameObject);
}

bool ClickSetTrap::SelectSpot(GameObject& spot) {
    TrapNumber* number = spot.GetComponent<TrapNumber>();
    // Checked before anything is stored, so a rejected spot leaves the slot, position and panel as
    // they were. With three slots, trapNum 2 passes and 3 is refused.
    if (number && (number->trapNum < 0 || number->trapNum >= kSlots)) {
        Log::Warn("traps", "trap spot '" + spot.name() + "' has trapNum " + std::to_string(number->trapNum) +
                               ", not a slot 0 to 2; the tap is ignored");
        return false;
    }
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->TutorialSelect();
    // A spot without a number edits the slot of the previous tap.
    if (number) obstacleSpawnNum = number->trapNum;
    spawnPos = spot.transform().position();
    if (UIGamePlay* ui = UIGamePlay::Instance()) ui->ShowUISelectTrap(true);
    // Choosing from the panel must not drag the camera about.
    LockSetTrapCamera(true);
    return true;
}

void ClickSetTrap::SetTrap(TrapType trapType) {
    TD_ASSERT(obstacleSpawnNum >= 0 && obstacleSpawnNum < kSlots && "the slot comes from a checked spot");
    Prefab prefab;
    // The template is looked up before the slot is touched, so an unknown type leaves the old trap
    // standing. None skips the lookup and goes on to the removal.
    if (trapType != TrapType::None) {
        auto it = dictTrap.find(trapType);
        if (it == dictTrap.end() || !it->second) {
            Log::Warn("traps", "no trap template named '" + std::string(TrapTypeName(trapType)) +
                                   "'; nothing is placed");
            LockSetTrapCamera(false);
            return;
        }
        prefab = it->second;
    }

    Ref<GameObject>& slot = obstacleSpawn[size_t(obstacleSpawnNum)];
    if (GameObject* old = slot.Get()) {
        // Out of sight and out of physics now; the object itself goes at the end of the frame.
        old->SetActive(false);
        Destroy(old);
    }
    slot.Reset();
    if (trapType == TrapType::None) return;

    GameObject* trap = Instantiate(prefab, &transform());
    if (!trap) return;
    // Deactivated before it is moved, so it does not act at the spot until DelayActive turns it
    // on.
    trap->SetActive(false);
    trap->transform().SetPosition(spawnPos);
    // The slot holds the trap during its wait too, so a second SetTrap or ClearAllProps can remove
    // it before it wakes.
    slot = trap;
    StartRoutine(DelayActive(trap));
    LockSetTrapCamera(false);
    if (GameManager::MapNumber == kPropsMissionMap)
        if (MissionMapController* missions = MissionMapController::Instance()) missions->SetCurrent(kPropsMissionMap, 1);
}

// Hides and destroys in the same order as SetTrap, for every slot. The slot being edited and the
// last spot position are kept, so a later SetTrap still has a place to build.
void ClickSetTrap::ClearAllProps() {
    for (Ref<GameObject>& slot : obstacleSpawn) {
        if (GameObject* trap = slot.Get()) {
            trap->SetActive(false);
            Destroy(trap);
        }
        slot.Reset();
    }
}

Routine ClickSetTrap::DelayActive(Ref<GameObject> trap) {
    co_await Wait(kDelayActive);
    // Replaced or cleared meanwhile: the handle reads as empty.
    if (GameObject* ob = trap.Get(); ob && !ob->IsDestroyed()) ob->SetActive(true);
}

} // namespace td
