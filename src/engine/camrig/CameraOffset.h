#pragma once
// CameraOffset: moves a rig's camera in its own view frame after the rig has placed and aimed
// it: x to the right, y up, z along the view direction (a larger z brings the camera closer to
// what it looks at). The aim is kept, so an x or y offset slides the subject off centre.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace td {

class CameraOffset : public Component {
public:
    Vec3 offset{0};
};

} // namespace td
