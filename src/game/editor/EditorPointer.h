#pragma once
// EditorPointer: the pointer as the map editor reads it: the primary pointer's press, hold and
// release (mouse button 0 or a single touch) and its point in the world on the editor's view.
#include "engine/core/MathTypes.h"

namespace td::editorpointer {

/// A single touch began or mouse button 0 went down this frame.
bool Down();
/// A single touch moved or mouse button 0 is held.
bool Held();
/// A single touch ended or mouse button 0 went up this frame.
bool Up();
/// More than one touch is down.
bool MultiTouch();
/// The pointer's world point through the main camera (on the camera's plane), or zero when
/// there is no camera.
Vec3 WorldPoint();

} // namespace td::editorpointer
