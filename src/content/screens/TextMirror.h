#pragma once
// TextMirror: a label that shows what another label shows, kept up to date each frame (the map
// screen's coin balance follows the menu's, count-up included).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace td {

class Text;

class TextMirror : public Component {
public:
    /// The label copied from; nothing is copied while it is gone.
    Ref<Text> source;

    void OnEnable() override { Copy(); }
    void LateUpdate() override { Copy(); }

private:
    void Copy();
};

} // namespace td
