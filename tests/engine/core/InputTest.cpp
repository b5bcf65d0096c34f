/*
 * Raw pointer and touch events are fed in, and the per-frame state that game code reads is
 * checked. The mouse test goes through the engine loop, with a hook feeding events and a component
 * reading them; the touch test calls BeginFrame itself to mark each frame.
 */
#include "CoreFixture.h"

#include "engine/input/Input.h"

namespace td::test {
namespace {

class InputTest : public CoreTest {};

TEST_F(InputTest, PointerDownHeldUpAcrossFrames) {
    std::vector<std::function<void()>> script = {
        [] { Input::FeedMouseMove({100, 50}); Input::FeedMouseButton(0, true); },
        [] { Input::FeedMouseMove({130, 70}); },
        [] { Input::FeedMouseButton(0, false); },
        [] {},
    };
    size_t frame = 0;
    // Hooks of the Input phase run before Update, so the probe sees a press in the very frame it
    // is fed.
    Engine::AddHook(FramePhase::Input, [&](float) {
        if (frame < script.size()) script[frame]();
    });
    struct Probe : Component {
        std::vector<std::string> seen;
        void Update() override {
            std::string s;
            s += Input::GetMouseButtonDown(0) ? "D" : "-";
            s += Input::GetMouseButton(0) ? "H" : "-";
            s += Input::GetMouseButtonUp(0) ? "U" : "-";
            // The axis is a tenth of the pixel movement: 100 pixels read as 10, and the factor 10
            // writes "100".
            seen.push_back(s + std::to_string(int(Input::GetAxis("Mouse X") * 10)));
        }
    };
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    // The hook holds `frame` by reference, so it may advance only after the frame has run.
    for (; frame < script.size(); ++frame) Frames(1);
    EXPECT_EQ(p->seen, (std::vector<std::string>{"DH-100", "-H-30", "--U0", "---0"}));
}

TEST_F(InputTest, FirstTouchDrivesThePrimaryPointerAndTouchPhasesAdvance) {
    Input::BeginFrame();
    Input::FeedTouch(7, TouchPhase::Began, {10, 10});
    Input::FeedTouch(8, TouchPhase::Began, {500, 500});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 10));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::BeginFrame();
    Input::FeedTouch(7, TouchPhase::Moved, {20, 15});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 5));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::mousePosition(), Vec2(20, 15));

    Input::BeginFrame();
    Input::FeedTouch(7, TouchPhase::Ended, {20, 15});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    // An ended touch stays readable for its last frame and goes at the next BeginFrame, which
    // moves finger 8 to index 0.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
}

} // namespace
} // namespace td::test
