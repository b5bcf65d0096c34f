#pragma once
// ScreenKit: the small layout helpers the game's screens share on top of DefaultControls.
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

#include <functional>
#include <string>

namespace td {

class Text;
class UIAnimTween;

namespace screenkit {

/// Anchors `ob` at `anchor` of its parent (0..1 each way) with the pivot there too, offset by
/// `position` canvas units, sized `size`.
void Place(GameObject* ob, Vec2 anchor, Vec2 position, Vec2 size);
/// A button that calls `onClick`.
GameObject* Button(GameObject* parent, const std::string& name, const std::string& label, Vec2 size, Vec4 color,
                   std::function<void()> onClick);
/// A label; returns its Text.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, float fontSize);

/// Where a sliding panel comes from.
enum class SlideFrom { Above, Below, Left, Right };

/// Makes `panel` modal: while shown it takes the pointer from everything behind it.
void Modal(GameObject* panel);
/// The panel scales in each time it is shown; ScaleOut shrinks it and then hides it.
UIAnimTween* ScaleIn(GameObject* panel);
/// The panel slides in from `distance` canvas units away each time it is shown; ScaleOut
/// shrinks it and then hides it.
UIAnimTween* SlideIn(GameObject* panel, SlideFrom from, int distance);
/// Closes a panel through its motion (shrink, then hide), or at once when it has none.
void Close(GameObject* panel);
/// A list row: it flies in when its list lays it out (`from`, `distance` away) and grows a
/// little while the pointer is over its button.
UIAnimTween* ListRow(GameObject* row, SlideFrom from, int distance);

} // namespace screenkit
} // namespace td
