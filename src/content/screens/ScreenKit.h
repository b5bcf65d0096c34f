#pragma once
// ScreenKit: the small layout helpers the game's screens share on top of DefaultControls.
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

#include <functional>
#include <string>

namespace td {

class Text;

namespace screenkit {

/// Anchors `ob` at `anchor` of its parent (0..1 each way) with the pivot there too, offset by
/// `position` canvas units, sized `size`.
void Place(GameObject* ob, Vec2 anchor, Vec2 position, Vec2 size);
/// A button that calls `onClick`.
GameObject* Button(GameObject* parent, const std::string& name, const std::string& label, Vec2 size, Vec4 color,
                   std::function<void()> onClick);
/// A label; returns its Text.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, float fontSize);

} // namespace screenkit
} // namespace td
