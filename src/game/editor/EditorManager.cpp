/*
 * Runs the map editor scene: it fills the scene from a stored map, lets the player pick, drag,
 * add, copy and delete objects, and writes the result back to the player's data. Awake builds the
 * type dictionaries in which LoadMap and both Spawn methods look objects up, so it has to run
 * first. Traps are children of spawnsParent, while the one character is kept in currentCharacter.
 * Edits act on currentObject, and the static flags tell CameraEditor when a press belongs to an
 * object.
 */
#include "game/editor/EditorManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/editor/CameraEditor.h"
#include "game/editor/BuildMap.h"
#include "game/editor/EditorPointer.h"
#include "game/editor/MoveOb.h"
#include "game/editor/ObjectInfo.h"
#include "game/editor/ScaleOb.h"
#include "game/editor/ScreenshotController.h"
#include "game/editor/UIEditorMode.h"
#include "game/traps/ClickSetTrap.h"
#include "game/traps/TurnItem.h"
#include "game/ui/UIMainMenu.h"

#include <algorithm>

namespace td {

namespace {

// The map being edited, as the custom-map builder of the menu scene names it.
int EditedMapStt() {
    BuildMap* builder = BuildMap::Instance();
    return builder ? builder->sttMap : 0;
}

std::string EditedMapName() {
    BuildMap* builder = BuildMap::Instance();
    return builder ? builder->mapName : std::string();
}

void SetPrevertAll(GameObject& ob, bool reversed) {
    for (TurnItem* part : ob.GetComponentsInChildren<TurnItem>(true)) part->SetPrevert(reversed);
}

} // namespace

const std::vector<TrapType>& EditorManager::EditorTrapTypes() {
    static const std::vector<TrapType> types = {
        TrapType::Cube, TrapType::Ramp,       TrapType::TNT,        TrapType::TNTs,    TrapType::Boxing,
        TrapType::Fan,  TrapType::Pike,       TrapType::ArrowTuret, TrapType::BladeTuret, TrapType::Saw,
        TrapType::Spin, TrapType::Pendulum,   TrapType::Balloon,    TrapType::BuffSpeed, TrapType::RocketTurret};
    return types;
}

const std::vector<CharacterType>& EditorManager::EditorCharacterTypes() {
    static const std::vector<CharacterType> types = {
        CharacterType::Stickman,    CharacterType::StickUgly, CharacterType::StickBoxer, CharacterType::StickPolice,
        CharacterType::StickFBI,    CharacterType::StickPirate, CharacterType::StickSanta, CharacterType::StickAthlete};
    return types;
}

void EditorManager::Awake() {
    // A new visit starts with no flag left over from the last one.
    isSelectTrap = false;
    TurnOffEditorMode();
    for (TrapType type : EditorTrapTypes()) {
        auto it = std::find_if(trapList.begin(), trapList.end(),
                               [&](const Prefab& p) { return ClickSetTrap::TemplateName(p) == TrapTypeName(type); });
        // A type whose template is missing gets no entry, and Spawn then does nothing for it.
        if (it != trapList.end()) dictTrap[type] = *it;
    }
    for (CharacterType type : EditorCharacterTypes()) {
        auto it = std::find_if(characterList.begin(), characterList.end(), [&](const Ref<GameObject>& c) {
            return c.Get() && c->name() == CharacterTypeName(type);
        });
        if (it != characterList.end()) dictCharacter[type] = *it;
    }
    auto first = dictCharacter.find(CharacterType::Stickman);
    if (first == dictCharacter.end() || !first->second) return;
    GameObject* stickman = first->second.Get();
    // Stickman at the origin is the character a new map begins with; LoadMap replaces it when the
    // stored map names another one.
    stickman->transform().SetPosition(Vec3(0));
    stickman->SetActive(true);
    currentCharacter.Reset(stickman);
}

void EditorManager::OnEnable() {
    if (UIMainMenu* menu = UIMainMenu::Instance())
        if (GameObject* shop = menu->ShopBtn.Get()) shop->SetActive(false);
}

void EditorManager::Start() {
    if (BuildMap::isEditor) LoadMap();
}

void EditorManager::LoadMap() {
    GameManager* gm = GameManager::Instance();
    GameObject* parent = spawnsParent.Get();
    if (!gm || !parent) return;
    for (const MapEditor::ObjectPos& entry : gm->playerData.GetMapEditor(EditedMapStt())) {
        // An entry whose trap type has no template here is tried as a character next.
        auto trap = dictTrap.find(entry.trapName);
        if (trap != dictTrap.end()) {
            GameObject* ob = Instantiate(trap->second, &parent->transform());
            if (!ob) continue;
            ob->transform().SetPosition(entry.pos);
            ob->transform().SetEulerAngles(entry.rot);
            ob->transform().SetLocalScale(entry.scale);
            if (auto* info = ob->GetComponent<ObjectInfo>()) {
                // SaveMap reads type and direction from ObjectInfo, not from the turning parts, so
                // both are restored here or the next save would lose them.
                info->TrapType = entry.trapName;
                info->ChangeDirectionRotate = entry.changeDirectionRotate;
            }
            SetPrevertAll(*ob, entry.changeDirectionRotate);
            ob->SetActive(true);
            continue;
        }
        auto character = dictCharacter.find(entry.CharacterName);
        if (character == dictCharacter.end() || !character->second) continue;
        // The others are switched off first, since one character is shown at a time and Awake has
        // already put one up.
        for (auto& [type, c] : dictCharacter)
            if (GameObject* other = c.Get()) other->SetActive(false);
        GameObject* ob = character->second.Get();
        ob->SetActive(true);
        ob->transform().SetPosition(entry.pos);
        ob->transform().SetEulerAngles(entry.rot);
        currentCharacter.Reset(ob);
        currentObject.Reset(ob);
    }
}

void EditorManager::LateUpdate() {
    // Letting go ends a drag or a handle action; isCollideMask is left alone, as an overlap can
    // outlast the press.
    if (editorpointer::Up()) isSelectTrap = isMoveObject = isRotateOb = isScale = false;
    // A mouse enters a panel by hovering: once it has left every panel with no button held,
    // the next press belongs to the view again.
    if (Input::touchCount() == 0 && !Input::GetMouseButton(0) && !EventSystem::IsPointerOverGameObject()) {
        isSelectTrap = false;
        CameraEditor::IsMoveCamera = true;
    }
    // Stops a press on a panel from also picking or dragging the object behind it.
    if (EventSystem::IsPointerOverGameObject() || isSelectTrap) return;
    if (editorpointer::MultiTouch()) {
        currentObject.Reset();
        return;
    }
    if (editorpointer::Down()) {
        Pick();
        return;
    }
    if (editorpointer::Held()) Drag();
}

void EditorManager::Pick() {
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kPickRayLength, layerMask)) {
        // A press on empty space hides the handles but keeps currentObject, so the delete and
        // duplicate buttons still act on it. Drag does nothing then, since isMoveObject is not
        // set.
        CheckCurrentOb(false);
        return;
    }
    GameObject* ob = hit.gameObject;
    // A hit without MoveOb returns before the selection is touched, so the handles of the selected
    // object stay up.
    if (!ob || !ob->GetComponent<MoveOb>()) return;
    CheckCurrentOb(false);
    isMoveObject = true;
    Select(ob);
    if (auto* info = ob->GetComponent<ObjectInfo>()) currentTrapType = info->TrapType;
    Vec3 p = editorpointer::WorldPoint();
    Vec3 at = ob->transform().position();
    // Keeps the grabbed point under the pointer: an object at z 4 pressed at z 4.5 gets offset
    // 0.5, and with the pointer at z 7 Drag puts it at 6.5. Without the offset the object would
    // jump to the pointer on the first held frame.
    offset = Vec3(0, p.y - at.y, p.z - at.z);
}

void EditorManager::Drag() {
    GameObject* ob = currentObject.Get();
    if (!ob || !isMoveObject) return;
    // Pick has hidden the handles, so they come back here, once the press is held.
    CheckCurrentOb(true);
    Vec3 p = editorpointer::WorldPoint();
    ob->transform().SetPosition(Vec3(0, p.y - offset.y, p.z - offset.z));
}

GameObject* EditorManager::Select(GameObject* ob) {
    currentObject.Reset(ob);
    // The direction button follows the selection, so it never stays up for an object it cannot turn.
    ShowRotateButton(ob && ob->GetComponentInChildren<TurnItem>(true) != nullptr);
    return ob;
}

void EditorManager::CheckCurrentOb(bool active) {
    GameObject* ob = currentObject.Get();
    if (!ob) return;
    if (auto* handles = ob->GetComponent<ScaleOb>()) {
        handles->ShowEditor(active);
        // canEdit changes together with the handles' visibility, which is how MenuBtn can tell
        // later whether they are up.
        handles->canEdit = active;
    }
    ShowRotateButton(ob->GetComponentInChildren<TurnItem>(true) != nullptr);
}

void EditorManager::ShowRotateButton(bool show) {
    if (GameObject* button = rotateBtn.Get()) button->SetActive(show);
}

void EditorManager::DropSelection() {
    // The order matters: CheckCurrentOb needs the object still selected, and it can show the
    // rotate button again, so that button is hidden last.
    CheckCurrentOb(false);
    currentObject.Reset();
    ShowRotateButton(false);
}

Routine EditorManager::ShowHandlesLater() {
    // After the wait this acts on whatever is selected by then, and does nothing if the selection
    // is gone.
    co_await Wait(kShowHandlesDelay);
    CheckCurrentOb(true);
}

void EditorManager::Spawn(TrapType trapType) {
    if (trapType == TrapType::None) return;
    auto it = dictTrap.find(trapType);
    GameObject* parent = spawnsParent.Get();
    if (it == dictTrap.end() || !parent) return;
    CheckCurrentOb(false);
    currentTrapType = trapType;
    Vec3 centre(0);
    if (CameraEditor* cam = CameraEditor::Instance()) centre = cam->transform().position();
    GameObject* ob = Instantiate(it->second, &parent->transform());
    if (!ob) return;
    // Takes y and z from the camera, so the new trap appears in the middle of the view wherever
    // the player has panned; x stays 0, the plane the objects are dragged in.
    ob->transform().SetPosition(Vec3(0, centre.y, centre.z));
    ob->SetActive(true);
    if (auto* info = ob->GetComponent<ObjectInfo>()) info->TrapType = trapType;
    Select(ob);
    StartRoutine(ShowHandlesLater());
}

void EditorManager::Spawn(CharacterType Type) {
    auto it = dictCharacter.find(Type);
    if (it == dictCharacter.end() || !it->second) return;
    CheckCurrentOb(false);
    currentCharacterType = Type;
    // Read before currentCharacter changes, so the new character takes over the place of the old
    // one; with no character yet it stands at the origin.
    Vec3 place = currentCharacter ? currentCharacter->transform().position() : Vec3(0);
    for (auto& [type, c] : dictCharacter)
        if (GameObject* other = c.Get()) other->SetActive(false);
    GameObject* ob = it->second.Get();
    ob->transform().SetPosition(place);
    ob->SetActive(true);
    if (auto* info = ob->GetComponent<ObjectInfo>()) info->characterType = Type;
    Select(ob);
    currentCharacter.Reset(ob);
}

void EditorManager::DeleteObject() {
    GameObject* ob = currentObject.Get();
    // The character is not deleted, since BuildMap refuses to play a stored map without a usable
    // one.
    if (!ob || ob == currentCharacter.Get()) return;
    Destroy(ob);
    currentObject.Reset();
    ShowRotateButton(false);
}

void EditorManager::DuplicateObject() {
    GameObject* ob = currentObject.Get();
    GameObject* parent = spawnsParent.Get();
    // The character is one of a kind: a copy of it would be stored as a trap of no type.
    if (!ob || !parent || ob == currentCharacter.Get()) return;
    CheckCurrentOb(false);
    // The copy is made from the prefab, not from the edited object, so place, rotation, scale,
    // type and direction have to be carried over below.
    GameObject* copy = Instantiate(ob->prefabPath(), &parent->transform());
    if (!copy) return;
    copy->transform().SetPosition(ob->transform().position() + kDuplicateStep);
    copy->transform().SetRotation(ob->transform().rotation());
    copy->transform().SetLocalScale(ob->transform().localScale());
    auto* from = ob->GetComponent<ObjectInfo>();
    auto* info = copy->GetComponent<ObjectInfo>();
    if (from && info) {
        info->TrapType = from->TrapType;
        info->ChangeDirectionRotate = from->ChangeDirectionRotate;
        copy->SetName(std::string(TrapTypeName(info->TrapType)));
    }
    std::vector<TurnItem*> source = ob->GetComponentsInChildren<TurnItem>(true);
    std::vector<TurnItem*> target = copy->GetComponentsInChildren<TurnItem>(true);
    // Both lists come from the same prefab, so parts are matched by index; the double bound keeps
    // the loop inside the shorter list.
    for (size_t i = 0; i < source.size() && i < target.size(); ++i) target[i]->SetPrevert(source[i]->IsPrevert);
    Select(copy);
    StartRoutine(ShowHandlesLater());
}

void EditorManager::ChangeDirectionRotate() {
    GameObject* ob = currentObject.Get();
    if (!ob) return;
    std::vector<TurnItem*> parts = ob->GetComponentsInChildren<TurnItem>(true);
    if (parts.empty()) return;
    TurnItem* part = parts.back();
    part->ChangePrevert();
    // SaveMap takes the direction from ObjectInfo, so a turn not recorded here would be lost on
    // saving.
    if (auto* info = ob->GetComponent<ObjectInfo>()) info->ChangeDirectionRotate = part->IsPrevert;
}

void EditorManager::SaveMap() {
    // While CheckColliderMask reports an overlap the save is refused, and the stored map stays as
    // it was.
    if (isCollideMask) return;
    GameManager* gm = GameManager::Instance();
    GameObject* parent = spawnsParent.Get();
    if (!gm || !parent) return;
    ListOb.clear();
    for (Transform* child : parent->transform().children()) {
        GameObject* ob = child->gameObject();
        // A destroyed object can still be listed among the children; storing it would bring a
        // deleted trap back at the next load.
        if (ob->IsDestroyed()) continue;
        auto* info = ob->GetComponent<ObjectInfo>();
        ListOb.emplace_back(info ? info->TrapType : TrapType::None, child->position(), child->eulerAngles(),
                            child->localScale(), info && info->ChangeDirectionRotate);
    }
    // The character is taken from currentCharacter, not from the children of spawnsParent, and is
    // listed after the traps.
    if (GameObject* character = currentCharacter.Get()) {
        auto* info = character->GetComponent<ObjectInfo>();
        const Transform& t = character->transform();
        ListOb.emplace_back(info ? info->characterType : CharacterType::None, t.position(), t.eulerAngles(),
                            t.localScale());
    }
    mapStt = EditedMapStt();
    mapName = EditedMapName();
    const MapEditor* stored = gm->playerData.FindMapEditor(mapStt);
    // A map saved again keeps its best score; a first save starts at 0.
    bestScore = stored ? stored->bestScore : 0;
    gm->playerData.AddMapEditor(mapStt, mapName, bestScore, ListOb);
}

void EditorManager::GetMaxZ() {
    GameObject* parent = spawnsParent.Get();
    if (!parent) return;
    for (Transform* child : parent->transform().children()) {
        if (child->gameObject()->IsDestroyed()) continue;
        // Only the object's origin counts, not its size; MenuBtn widens the frame by offsetBorder
        // on each side.
        Vec3 p = child->position();
        borderMinZ = std::min(borderMinZ, p.z);
        borderMaxZ = std::max(borderMaxZ, p.z);
        borderMinY = std::min(borderMinY, p.y);
        borderMaxY = std::max(borderMaxY, p.y);
    }
}

void EditorManager::MenuBtn() {
    GetMaxZ();
    if (isCollideMask) return;
    const float margin = float(offsetBorder);
    // The picture shows the course, not the handles of what is selected.
    GameObject* selected = currentObject.Get();
    auto* handles = selected ? selected->GetComponent<ScaleOb>() : nullptr;
    // Remembers whether the handles were up, so that the picture does not leave handles showing
    // that were hidden before it.
    const bool shown = handles && handles->canEdit;
    if (shown) handles->ShowEditor(false);
    // A picture that cannot be taken is logged by the taker; the map is stored all the same.
    if (ScreenshotController* pictures = ScreenshotController::Instance())
        pictures->ScreenShot(kPictureSize, kPictureSize, EditedMapStt(), borderMinZ - margin, borderMaxZ + margin,
                             borderMinY - margin, borderMaxY + margin);
    if (shown) handles->ShowEditor(true);
}

void EditorManager::PlayEditorBtn() {
    if (isCollideMask) return;
    if (UIEditorMode* mode = UIEditorMode::Instance())
        if (GameObject* menu = mode->UIMenu.Get()) menu->SetActive(false);
    // The name passed is the copy SaveMap takes from the builder, while the number is read from
    // the builder at this moment.
    if (BuildMap* builder = BuildMap::Instance()) builder->PlayEditorBtn(EditedMapStt(), mapName);
}

void EditorManager::MainMenuBtn() {
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->MenuBtn();
}

// isSelectTrap is not among these flags, so Awake clears it on its own.
void EditorManager::TurnOffEditorMode() { isMoveObject = isCollideMask = isRotateOb = isScale = false; }

} // namespace td
