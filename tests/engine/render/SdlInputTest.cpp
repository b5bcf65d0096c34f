/*
 * Feeds hand-built SDL events to SdlInput::HandleEvent and reads the result back through Input, so
 * no real device or window is involved. SetUp fixes the screen at 800 x 600 and clears Input,
 * since expected positions depend on that size. Input::BeginFrame separates one frame's events
 * from the next, which is what lets the tests tell a fresh press or touch from one still held.
 */
#include "RenderFixture.h"

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

#include <SDL.h>

namespace td::test {
namespace {

class SdlInputTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // GTEST_SKIP returns from SetUp and keeps the test body from running, because an open
        // window would replace the 800 x 600 size the numbers below rely on.
        if (Window::Current()) GTEST_SKIP() << "measures against the Screen, not an open window";
        Screen::Set(800, 600);
        Input::Reset();
        Input::BeginFrame();
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlInputTest, MouseIsFlippedToABottomLeftOrigin) {
    SdlInput::HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 50));
    // SDL counts y downwards from the top, so 50 becomes 600 - 50 = 550.
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 550));
    SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 20, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A button event carries its own position and moves the pointer too, without a motion event
    // before it.
    EXPECT_EQ(Input::mousePosition(), Vec2(20, 600));
    // SDL's copies of touches as mouse events are dropped: the touch itself moves the pointer.
    SdlInput::HandleEvent(Mouse(SDL_MOUSEMOTION, 400, 300, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(Input::mousePosition(), Vec2(20, 600));
}

TEST_F(SdlInputTest, FingersBecomeTouchesInPixels) {
    // SDL gives finger positions as fractions of the window: 0.25 * 800 = 200 and, flipped, 600 -
    // 0.25 * 600 = 450.
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(200, 450));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    SdlInput::HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    // The finger goes from (200, 450) to (400, 300), and the upward-growing y makes the second
    // part negative.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(200, -150));
    SdlInput::HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, KeysIgnoreRepeatsAndWheelAndTextPassThrough) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_a;
    SdlInput::HandleEvent(k);
    EXPECT_TRUE(Input::GetKeyDown('a'));
    Input::BeginFrame();
    // A repeat must leave the key held without counting as a new press.
    k.key.repeat = 1;
    SdlInput::HandleEvent(k);
    EXPECT_FALSE(Input::GetKeyDown('a'));
    EXPECT_TRUE(Input::GetKey('a'));

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = -2;
    SdlInput::HandleEvent(w);
    EXPECT_EQ(Input::mouseScrollDelta().y, -2);

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "hé");
    SdlInput::HandleEvent(t);
    EXPECT_EQ(Input::inputString(), "hé");
}

} // namespace
} // namespace td::test
