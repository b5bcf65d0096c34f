/*
 * Turns key presses into calls on EditorManager, once per frame and only while no text field has
 * the focus.
 */
#include "game/editor/EditorKeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/editor/EditorManager.h"
#include "game/ui/KeyboardController.h"

namespace td {

namespace {

constexpr int kLeftCtrl = (1 << 30) | 224;
constexpr int kRightCtrl = (1 << 30) | 228;

bool Typing() {
    EventSystem* es = EventSystem::current();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isFocused();
}

} // namespace

void EditorKeys::Update() {
    EditorManager* editor = EditorManager::Instance();
    // Checked before the keys, since Backspace in a name field would otherwise delete the selected
    // object as well.
    if (!editor || Typing()) return;
    if (Input::GetKeyDown(Key::Delete) || Input::GetKeyDown(Key::Backspace)) editor->DeleteObject();
    bool ctrl = Input::GetKey(kLeftCtrl) || Input::GetKey(kRightCtrl);
    if (ctrl && Input::GetKeyDown('d')) editor->DuplicateObject();
    // With a close button on top, Escape is left to that panel and the selection stays.
    if (Input::GetKeyDown(Key::Escape) && !KeyboardController::TopCloseButton()) editor->DropSelection();
}

} // namespace td
