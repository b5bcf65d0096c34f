/*
 * Turns each SDL event into calls on Input at once, keeping no state of its own. Positions pass
 * through ToPixels or FingerToPixels first, so Input only sees pixels counted from the bottom
 * left. Events should arrive after Input::BeginFrame, in the order SDL gave them.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"

#include <SDL.h>

namespace td {

namespace {
// Window points to drawable pixels, origin at the bottom left. Without a window (tests), points
// are pixels of the Screen.
Vec2 ToPixels(int x, int y) {
    Window* w = Window::Current();
    // The size test also keeps the divisions below from dividing by zero.
    if (!w || w->width() <= 0 || w->height() <= 0) return Vec2(float(x), float(Screen::height()) - float(y));
    float sx = float(w->drawableWidth()) / float(w->width());
    float sy = float(w->drawableHeight()) / float(w->height());
    // With an 800x600 window and a 1600x1200 drawable, point (100, 50) becomes (200, 1100).
    return Vec2(float(x) * sx, float(w->drawableHeight()) - float(y) * sy);
}

// SDL gives finger positions as fractions of the window, so no point scaling is needed: ny 0.25 on
// a height of 1200 gives 900.
Vec2 FingerToPixels(float nx, float ny) {
    Window* w = Window::Current();
    float dw = w ? float(w->drawableWidth()) : float(Screen::width());
    float dh = w ? float(w->drawableHeight()) : float(Screen::height());
    return Vec2(nx * dw, (1.0f - ny) * dh);
}

// SDL numbers middle before right, hence the explicit mapping; -1 marks buttons Input does not
// track.
int Button(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Keeps the low 31 bits, so the id is never negative and cannot match Input's -1 for no primary
// finger.
int FingerId(SDL_FingerID id) { return int(id & 0x7fffffff); }
} // namespace

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        Input::FeedMouseMove(ToPixels(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        // The position goes first, so a click lands where it happened even without a motion event
        // before it.
        Input::FeedMouseMove(ToPixels(e.button.x, e.button.y));
        if (int b = Button(e.button.button); b >= 0) Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        // As the system reports it, so a player's natural-scrolling choice holds in the game too.
        Input::FeedWheel(Vec2(e.wheel.preciseX, e.wheel.preciseY));
        break;
    }
    case SDL_FINGERDOWN:
        Input::FeedTouch(FingerId(e.tfinger.fingerId), TouchPhase::Began, FingerToPixels(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        Input::FeedTouch(FingerId(e.tfinger.fingerId), TouchPhase::Moved, FingerToPixels(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        Input::FeedTouch(FingerId(e.tfinger.fingerId), TouchPhase::Ended, FingerToPixels(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_KEYDOWN:
        // After Input::Reset a repeat from a key still held would otherwise count as a new press.
        if (!e.key.repeat) Input::FeedKey(int(e.key.keysym.sym), true);
        break;
    case SDL_KEYUP:
        Input::FeedKey(int(e.key.keysym.sym), false);
        break;
    case SDL_TEXTINPUT:
        Input::FeedText(e.text.text);
        break;
    default:
        break;
    }
}

} // namespace td
