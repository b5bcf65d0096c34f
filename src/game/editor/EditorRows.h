#pragma once
// EditorRows: the rows of the editor's trap and character lists, copies of a hidden template
// row: the item's icon in "Item/avatarImg" at its native size / 2.5, its name in "Name", and a
// click that plays the button sound and spawns the item.
#include <functional>
#include <memory>
#include <string>

namespace td {

class GameObject;
struct Sprite;

namespace editorrows {

/// Icons are shown at their native size divided by this.
inline constexpr float kIconShrink = 2.5f;

/// A copy of `tmpl` in `content`, shown, with `icon` (may be null), `label` and `onClick`.
GameObject* Create(GameObject& tmpl, GameObject& content, const std::shared_ptr<Sprite>& icon,
                   const std::string& label, std::function<void()> onClick);

} // namespace editorrows
} // namespace td
