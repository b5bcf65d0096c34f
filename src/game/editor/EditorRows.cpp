/*
 * Builds one list row by instantiating the template's prefab under the list's content, filling in
 * its icon and label, and wiring its button.
 */
#include "game/editor/EditorRows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"

namespace td::editorrows {

GameObject* Create(GameObject& tmpl, GameObject& content, const std::shared_ptr<Sprite>& icon,
                   const std::string& label, std::function<void()> onClick) {
    GameObject* row = Instantiate(tmpl.prefabPath(), &content.transform());
    if (!row) return nullptr;
    row->SetActive(true);
    if (Transform* t = row->transform().Find("Item/avatarImg")) {
        auto* image = t->gameObject()->GetComponent<Image>();
        if (image && icon) {
            image->SetSprite(icon);
            // The native size must be set before the shrink, which divides it: a 250 by 100 sprite
            // ends at 100 by 40.
            image->SetNativeSize();
            if (auto* rt = t->gameObject()->GetComponent<RectTransform>())
                rt->SetSizeDelta(rt->sizeDelta() / kIconShrink);
        }
        // Without an icon the image object is hidden, so the template's own picture does not show.
        t->gameObject()->SetActive(icon != nullptr);
    }
    if (Transform* t = row->transform().Find("Name"))
        if (auto* text = t->gameObject()->GetComponent<Text>()) text->SetText(label);
    // The handler owns the callback from here on; an empty one still plays the sound.
    if (auto* button = row->GetComponent<Button>())
        button->onClick = [click = std::move(onClick)] {
            if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
            if (click) click();
        };
    return row;
}

} // namespace td::editorrows
