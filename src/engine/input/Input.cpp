/*
 * Keeps one shared snapshot of pointer, buttons, keys, touches and text: the Feed methods write it
 * and the getters read it. BeginFrame must run before a frame's events are fed, because it wipes
 * the one-frame parts and would otherwise erase fresh presses. Held buttons and keys carry over
 * from frame to frame until a release or Reset. FeedTouch also drives the mouse position and
 * button 0 through one primary finger, so code that only reads the mouse works with touch. Nothing
 * here locks, so feeding and reading belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace td {

namespace {
constexpr int kButtons = 3;

struct State {
    Vec2 mouse{0};
    Vec2 mouseAtFrameStart{0};
    Vec2 wheel{0};
    bool held[kButtons] = {};
    bool down[kButtons] = {};
    bool up[kButtons] = {};
    std::set<int> keysHeld, keysDown, keysUp;
    std::vector<Touch> touches;
    // -1 means no finger drives the mouse, so finger ids must not be negative.
    int primaryFinger = -1;
    std::string text;
    bool pointerSeen = false;
};

State& S() {
    static State s;
    return s;
}
} // namespace

Vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().down[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().up[b]; }
Vec2 Input::mouseScrollDelta() { return S().wheel; }
bool Input::pointerSeen() { return S().pointerSeen; }

int Input::touchCount() { return int(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // An index out of range gives a default Touch, which reads as finger 0 in phase Began; loop up
    // to touchCount rather than testing the result.
    if (index < 0 || index >= int(t.size())) return {};
    return t[size_t(index)];
}

float Input::GetAxis(const char* name) {
    // Movement since BeginFrame: a mouse that went from x 100 to 130 gives "Mouse X" 3.0.
    Vec2 d = S().mouse - S().mouseAtFrameStart;
    if (!std::strcmp(name, "Mouse X")) return d.x * 0.1f;
    if (!std::strcmp(name, "Mouse Y")) return d.y * 0.1f;
    if (!std::strcmp(name, "Mouse ScrollWheel")) return S().wheel.y * 0.1f;
    // Opposite keys cancel to 0, while Right and 'd' together still give 1.
    if (!std::strcmp(name, "Horizontal"))
        return (GetKey(Key::Right) || GetKey('d') ? 1.f : 0.f) - (GetKey(Key::Left) || GetKey('a') ? 1.f : 0.f);
    if (!std::strcmp(name, "Vertical"))
        return (GetKey(Key::Up) || GetKey('w') ? 1.f : 0.f) - (GetKey(Key::Down) || GetKey('s') ? 1.f : 0.f);
    return 0;
}

bool Input::GetKey(int key) { return S().keysHeld.count(key) != 0; }
bool Input::GetKeyDown(int key) { return S().keysDown.count(key) != 0; }
bool Input::GetKeyUp(int key) { return S().keysUp.count(key) != 0; }
const std::string& Input::inputString() { return S().text; }

void Input::BeginFrame() {
    State& s = S();
    s.mouseAtFrameStart = s.mouse;
    s.wheel = Vec2(0);
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    // Ended touches are gone; the rest are stationary until an event says otherwise.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
}

void Input::FeedMouseMove(Vec2 p) {
    S().mouse = p;
    S().pointerSeen = true;
}

void Input::FeedMouseButton(int b, bool isDown) {
    if (b < 0 || b >= kButtons) return;
    State& s = S();
    s.pointerSeen = true;
    // Only a change of the held state counts, so a repeated down is not a second press. A press
    // and release within one frame leave down and up both true and held false.
    if (isDown && !s.held[b]) s.down[b] = true;
    if (!isDown && s.held[b]) s.up[b] = true;
    s.held[b] = isDown;
}

void Input::FeedWheel(Vec2 d) {
    S().wheel += d;
    S().pointerSeen = true;
}

void Input::FeedKey(int key, bool isDown) {
    State& s = S();
    if (isDown) {
        if (!s.keysHeld.count(key)) s.keysDown.insert(key);
        s.keysHeld.insert(key);
    } else {
        if (s.keysHeld.count(key)) s.keysUp.insert(key);
        s.keysHeld.erase(key);
    }
}

void Input::FeedText(const std::string& utf8) { S().text += utf8; }

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    State& s = S();
    s.pointerSeen = true;
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == s.touches.end()) {
        if (phase != TouchPhase::Began) return;  // an unknown touch that did not begin here
        s.touches.push_back({fingerId, position, Vec2(0), TouchPhase::Began});
        // When the primary finger lifts, fingers still down do not inherit the mouse; the next one
        // to begin does.
        if (s.primaryFinger < 0) {
            s.primaryFinger = fingerId;
            s.mouse = position;
            FeedMouseButton(0, true);
        }
        return;
    }
    // Adds up over several events in a frame: x 10 to 14 to 20 gives 10. It must come before
    // position is overwritten.
    it->deltaPosition += position - it->position;
    it->position = position;
    // Began and Ended in one frame both stay visible: Ended wins only after Began was seen.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) it->phase = phase;
    else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    if (fingerId == s.primaryFinger) {
        s.mouse = position;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            FeedMouseButton(0, false);
            s.primaryFinger = -1;
        }
    }
}

void Input::Reset() {
    State& s = S();
    // Raises no up flags for what was held, and puts the mouse back at 0.
    s = State{};
}

} // namespace td
