#pragma once
// ModalPanel: marks a panel or popup that, while shown, takes the pointer from everything drawn
// before it. It is a graphic that covers the whole screen and sits under the panel's own
// pictures: a press anywhere outside the panel's widgets lands on the panel and does nothing,
// so no button behind it reacts and IsPointerOverGameObject() is true everywhere.
// [X] a veil in `color` dims what lies behind (transparent: no veil)
// [X] Top(): the modal panel on top, for closing it from the keyboard
// [X] canvases sorted above the panel still take the pointer over it
// [ ] the veil is not clipped by scroll views: a modal panel is not meant to sit inside one
#include "engine/ui/Graphic.h"

namespace td {

class ModalPanel : public Graphic {
public:
    ModalPanel();

    /// The top-most shown modal panel's object (null when none is shown).
    static GameObject* Top();

    void Populate(UIDrawList& list) const override;
    /// Every point of the screen.
    bool Raycast(Vec2 screen) const override;
};

} // namespace td
