#pragma once
// AudioListener: the ears of the scene. Put it on the camera object; the most recently
// enabled listener wins. With none, the listener stays at the origin looking along +Z.
#include "engine/core/Component.h"

namespace td {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The listener in use, or null.
    static AudioListener* Current();
};

} // namespace td
