#pragma once
// RowParts: what the list screens (missions, achievements, calendar, courses, items, custom
// maps, popup) do to the rows they copy from a template: find a part by path, show it, label
// it, fill its bar, set its icon and click.
#include "game/save/GameAsset.h"

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace td {

class GameObject;

namespace row_parts {

/// The object at `path` under `parent`, or null.
GameObject* Child(GameObject* parent, const char* path);
void Show(GameObject* parent, const char* path, bool show);
void SetLabel(GameObject* parent, const char* path, const std::string& text);
/// The bar at `path` filled to current / target (full for a target of 0).
void SetFill(GameObject* parent, const char* path, int current, int target);
/// The row's "Icon" image shows `icon`; an empty picture leaves it as it is.
void SetIcon(GameObject* parent, const Picture& icon);
void OnClick(GameObject* parent, const char* path, std::function<void()> fn);
/// The menu picture of `slot`, or an empty one.
Picture Icon(const char* slot);
/// `size` shrunk, keeping its shape, until it fits inside `box`; a size that fits, or an empty
/// size or box, comes back as it is. Rendered pictures come larger than the boxes rows hold.
Vec2 FitInside(Vec2 size, Vec2 box);
/// A row made from the template takes the template's box: the list lays rows out from it.
void TakeTemplateBox(GameObject* row, GameObject* tmpl);
/// The rows fly in to their places down the list, from `first` every `spacing` list units,
/// each `delayStep` seconds later than the one above.
void PlayRowEntrance(const std::vector<Ref<GameObject>>& rows, Vec2 first, float spacing, float delayStep);

} // namespace row_parts
} // namespace td
