/*
 * Drives the trap-placing camera through its real scene and checks where its offset lands and
 * which camera, panel and spots are on. Each test loads a course first, because the camera, screen
 * and manager accessors reach into that scene, then changes the view by direct calls or by input
 * fed one frame at a time. The input tests use map 20, where nothing holds the offset in, so a
 * standstill there is not the work of a limit.
 */
#include "traps/TrapsFixture.h"

namespace td::test {
namespace {

class SetTrapCameraTest : public TrapsTest {
protected:
    Vec3& Offset() { return camera()->cameraOffset->offset; }
    /// A frame with the pointer held and moved by `delta` pixels.
    void DragBy(Vec2 delta) {
        // Moves add up across calls, so ten drags of 40 px travel 400 px. The lambda holds a copy
        // of the position because it runs later, in the frame's input phase.
        pointer_ += delta;
        Vec2 at = pointer_;
        Frame([at] {
            Input::FeedMouseMove(at);
            Input::FeedMouseButton(0, true);
        });
    }
    void Wheel(float y) {
        Frame([y] { Input::FeedWheel({0, y}); });
    }
    Vec2 pointer_{400, 300};
};

// Clamp is called directly with no frame in between, so only its own effect is measured. On map 0
// a depth of -60 comes back as -35 and 5 as -10.
TEST_F(SetTrapCameraTest, TheOffsetStaysWithinItsCoursesLimits) {
    struct Case {
        int map;
        Vec3 before, after;
    };
    const Case cases[] = {
        {0, {-30, 40, -15}, {-30, 40, -15}},  // nearer than -17: free sideways
        {0, {-30, 40, -17}, {-15, 15, -17}},  // at half the farthest: held in again
        {0, {-12, 0, -60}, {-12, 0, -35}},
        {0, {-12, 0, 5}, {-12, 0, -10}},
        {19, {0, 0, -64}, {-30, 7, -64}},
        {7, {9, -9, -54}, {2, -2, -54}},
        {20, {100, 100, -500}, {100, 100, -500}},  // custom maps roam freely
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " z " + std::to_string(c.before.z));
        Reset();
        LoadCourse(c.map);
        cameras()->SelectCamera(1);
        camera()->firstSet = false;
        Offset() = c.before;
        camera()->Clamp();
        EXPECT_EQ(Offset(), c.after);
    }
}

TEST_F(SetTrapCameraTest, TheViewOpensFullyZoomedOutAndHeldIn) {
    LoadCourse(7);
    cameras()->SelectCamera(1);
    // Both 9s lie beyond map 7's limits of 2 and 5, and opening replaces the depth of 0 with -108.
    // Half of that is -54, the depth at which the table above still holds the view in.
    Offset() = {9, 9, 0};
    camera()->ObstacleBtn();
    Frames(2);
    EXPECT_EQ(Offset(), Vec3(2, 5, -108));
}

TEST_F(SetTrapCameraTest, PropsShowsTheCoursesSpotsAndClosingGoesBackToTheGameplayCamera) {
    // The fixture builds groups Map0 to Map19, so map 20 has none and the view must open without
    // spots. Map 1 has the three default spots, hence three members.
    for (int map : {1, 20}) {
        SCOPED_TRACE("map " + std::to_string(map));
        Reset();
        LoadCourse(map);
        OpenView();
        GameObject* holder = camera()->TargetSetTrapCamera.Get();
        EXPECT_TRUE(holder->activeSelf());
        int shown = 0;
        for (Transform* group : holder->transform().children()) shown += group->gameObject()->activeSelf();
        EXPECT_EQ(shown, map == 1 ? 1 : 0);
        EXPECT_EQ(camera()->targetGroup->members.size(), map == 1 ? 3u : 0u);
        if (map == 1) {
            EXPECT_TRUE(camera()->listTarget[1]->activeSelf());
            EXPECT_EQ(camera()->virtualCamera->followOffset, SetTrapCamera::kFollowOffset);
        }

        camera()->TurnOffTargetSetTrap();
        for (const Ref<GameObject>& group : camera()->listTarget) EXPECT_FALSE(group->activeSelf());
        EXPECT_EQ(cameras()->currentCamera(), 0);
    }
}

TEST_F(SetTrapCameraTest, TheRunScreenTakesTheViewToTheSpotsAndBackToTheCharacter) {
    struct Case {
        const char* leave;
        std::function<void(UIGamePlay&)> act;
    };
    const Case cases[] = {
        {"the panel's close button", [](UIGamePlay& ui) { ui.ExitUISelectTrap(); }},
        {"a launch from the set-trap view",
         [](UIGamePlay& ui) {
             ui.DismoutingBtnDown();
             ui.DismoutingBtnUp();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        Reset();
        LoadCourse(0);
        GameObject* panel = screen()->uiSelectTrapOb.Get();
        GameObject* table = panel->transform().Find("Table")->gameObject();
        // Unlike OpenView, the test does not select camera 1 itself, so the switch must come from
        // this call.
        camera()->ObstacleBtn();  // the props button
        Frames(1);
        EXPECT_EQ(cameras()->currentCamera(), 1);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(table->activeSelf()) << "the list waits for a spot";
        EXPECT_FALSE(screen()->AllButtonGamePlay->activeSelf());
        EXPECT_TRUE(Spot(0)->activeInHierarchy());

        manager()->SelectSpot(*Spot(0));
        EXPECT_TRUE(table->activeSelf());
        EXPECT_TRUE(camera()->isLockMouse);
        c.act(*screen());
        Frames(1);
        EXPECT_EQ(cameras()->currentCamera(), 0);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(camera()->isLockMouse);
        EXPECT_FALSE(Spot(0)->activeInHierarchy());
    }
}

TEST_F(SetTrapCameraTest, AZoomStopsPanningForHalfASecond) {
    LoadCourse(20);
    OpenView();
    Wheel(1);
    EXPECT_FLOAT_EQ(Offset().z, -2.0f) << "the wheel moves the camera by speed x scroll";
    EXPECT_TRUE(camera()->isZoom);
    const Vec3 zoomed = Offset();
    // These 20 frames end inside the half second; the 18 frames of the wait below bring the total
    // to 38, about 0.63 s, which is past it.
    for (int i = 0; i < 20; ++i) DragBy({40, 0});  // a third of a second
    EXPECT_EQ(Offset(), zoomed);
    Seconds(0.3f);
    EXPECT_FALSE(camera()->isZoom);
    for (int i = 0; i < 10; ++i) DragBy({40, 0});
    EXPECT_LT(Offset().x, zoomed.x - 1.0f) << "the view follows the finger once the zoom has settled";

    // Closed during the window and opened again: the window does not outlive the view.
    Wheel(1);
    camera()->TurnOffTargetSetTrap();
    // Wheel, reopening and ten drags take 12 frames, or 0.2 s, so a leftover window would still
    // block this pan.
    OpenView();
    const Vec3 reopened = Offset();
    for (int i = 0; i < 10; ++i) DragBy({40, 0});
    EXPECT_LT(Offset().x, reopened.x - 1.0f);
}

TEST_F(SetTrapCameraTest, APinchZoomsAndAPointerMovingUnpressedDoesNotPan) {
    LoadCourse(20);
    OpenView();
    Frame([] {
        Input::FeedTouch(0, TouchPhase::Began, {500, 300});
        Input::FeedTouch(1, TouchPhase::Began, {700, 300});
    });
    Frame([] {
        Input::FeedTouch(0, TouchPhase::Moved, {450, 300});
        Input::FeedTouch(1, TouchPhase::Moved, {750, 300});
    });
    // Spread by 100 px: nearer by 2 x 100 x 0.015.
    EXPECT_NEAR(Offset().z, 3.0f, 1e-4f);
    Frame([] {
        Input::FeedTouch(0, TouchPhase::Ended, {450, 300});
        Input::FeedTouch(1, TouchPhase::Ended, {750, 300});
    });
    // Outlasts the pause after a zoom; otherwise that pause, and not the unpressed pointer, could
    // explain the still view.
    Seconds(1);
    const Vec3 before = Offset();
    for (int i = 0; i < 10; ++i) {
        Vec2 at(400.0f + 30.0f * float(i), 300);
        Frame([at] { Input::FeedMouseMove(at); });
    }
    EXPECT_EQ(Offset(), before);
}

TEST_F(SetTrapCameraTest, WhileAPanelIsOpenTheCameraIgnoresThePointer) {
    LoadCourse(20);
    OpenView();
    camera()->isLockMouse = true;
    const Vec3 before = Offset();
    // Unlocked, this would move z by -6, at -2 for each unit of scroll.
    Wheel(3);
    for (int i = 0; i < 10; ++i) DragBy({40, 40});
    EXPECT_EQ(Offset(), before);
    EXPECT_FALSE(camera()->isZoom);
}

} // namespace
} // namespace td::test
