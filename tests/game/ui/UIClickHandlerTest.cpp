/*
 * Drives two click handlers through the engine's frame loop. A hook in the Input phase feeds the
 * mouse position kept in a local variable, so changing that variable between frames moves the
 * pointer from one object to the other. The results show up in static flags of the camera and the
 * editor, which are set to known values before the first frame.
 */
#include "game/ui/UIClickHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/CameraEditor.h"
#include "game/editor/EditorManager.h"

#include <gtest/gtest.h>

namespace td::test {

TEST(UIClickHandlerTest, EnteringEditorUIStopsTheCameraAndSlidersTakeTheZoom) {
    Engine::Reset();
    Screen::Set(1920, 1080);
    Vec2 feed(0);
    Engine::AddHook(FramePhase::Input, [&feed](float) { Input::FeedMouseMove(feed); });
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas");
    GameObject* panel = DefaultControls::CreateImage(canvas, "TrapPanel", Vec2(400, 400));
    panel->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(-500, 0));
    panel->AddComponent<UIClickHandler>();
    GameObject* slider = DefaultControls::CreateImage(canvas, "ZoomSlider", Vec2(400, 100));
    slider->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(500, 0));
    slider->AddComponent<UIClickHandler>();

    CameraEditor::IsMoveCamera = true;
    CameraEditor::zoomBySlider = false;
    EditorManager::isSelectTrap = false;
    // The canvas centre is (960, 540), so the panel at -500 lies around x = 460.
    feed = Vec2(460, 540);
    Engine::RunFrame(1.0f / 60);
    EXPECT_FALSE(CameraEditor::IsMoveCamera);
    EXPECT_TRUE(EditorManager::isSelectTrap);
    EXPECT_FALSE(CameraEditor::zoomBySlider);  // not a slider

    feed = Vec2(1460, 540);
    Engine::RunFrame(1.0f / 60);
    EXPECT_TRUE(CameraEditor::zoomBySlider);
    Engine::Reset();
}

} // namespace td::test
