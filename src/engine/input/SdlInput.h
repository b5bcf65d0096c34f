#pragma once
// SdlInput: SDL events into Input.
// [X] mouse motion, buttons (left 0, right 1, middle 2), wheel; y flipped so the origin is the
//     bottom left, window points scaled to drawable pixels on high-DPI screens
// [X] finger events as touches, in pixels
// [X] keys (SDL key codes, repeats ignored) and typed text
// [ ] no game controllers
union SDL_Event;

namespace td {

class SdlInput {
public:
    /// Feeds one event to Input. Mouse events that SDL makes up from touches are dropped: the
    /// touch itself already moves the pointer.
    static void HandleEvent(const SDL_Event& event);
};

} // namespace td
