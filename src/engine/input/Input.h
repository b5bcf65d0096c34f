#pragma once
// Input: the pointer, touches, wheel and keys as the game reads them each frame.
// [X] primary pointer: mouse button 0, or the first touch (which also moves the mouse position)
// [X] went down / held / went up this frame, for mouse buttons and keys
// [X] touches with id, position, movement this frame and phase
// [X] axes "Mouse X", "Mouse Y" (pointer movement this frame, in tenths of a pixel as the game
//     expects of a mouse axis), "Mouse ScrollWheel"
// [X] fed by events: SDL in the window build (SdlInput), scripted sources in tests
// Positions are pixels with the origin at the bottom left of the screen.
#include "engine/core/MathTypes.h"

#include <string>
#include <vector>

namespace td {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

/// Key codes: SDL's key codes (letters and digits are their lower-case ASCII values).
namespace Key {
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Space = 32;
constexpr int Delete = 127;
constexpr int F11 = (1 << 30) | 68;
constexpr int KeypadEnter = (1 << 30) | 88;
constexpr int Right = (1 << 30) | 79;
constexpr int Left = (1 << 30) | 80;
constexpr int Down = (1 << 30) | 81;
constexpr int Up = (1 << 30) | 82;
constexpr int LeftShift = (1 << 30) | 225;
} // namespace Key

class Input {
public:
    static Vec2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();

    /// Whether a mouse or a finger has been heard from since the start (or the last Reset): a
    /// game without one (a scripted run, a window never pointed at) has no pointer to hit-test.
    static bool pointerSeen();

    static int touchCount();
    static Touch GetTouch(int index);

    static float GetAxis(const char* name);

    static bool GetKey(int key);
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);

    /// Text typed this frame (UTF-8), for text fields.
    static const std::string& inputString();

    // Feeding (the frame loop calls BeginFrame, then a source feeds the frame's events).
    static void BeginFrame();
    static void FeedMouseMove(Vec2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedWheel(Vec2 delta);
    static void FeedKey(int key, bool down);
    static void FeedText(const std::string& utf8);
    /// A touch event; a touch that neither began nor ended this frame reads as Stationary.
    static void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
    /// Forgets every held button, key and touch.
    static void Reset();
};

} // namespace td
