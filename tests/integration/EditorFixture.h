#pragma once
// A booted game opened into the map editor, with a mouse that presses, moves and lets go on
// points of the editor's world.
#include "BootedGame.h"

#include "engine/render/Camera.h"
#include "game/editor/CameraEditor.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/editor/EditorManager.h"

namespace td::test {

class EditorTest : public BootedGameTest {
protected:
    /// Serial number of the map opened by OpenNew.
    int kNewMap = -1;

    /// Starts a new map as the new-map panel does and waits until the editor is up.
    EditorManager* OpenNew() {
        BuildMap::isEditor = false;
        BuildMap::Instance()->CreateMap();
        kNewMap = BuildMap::Instance()->sttMap;
        return WaitForEditor();
    }
    /// Opens stored map `stt` as the custom-map list does and waits until the editor is up.
    EditorManager* OpenStored(int stt) {
        const MapEditor* map = GameManager::Instance()->playerData.FindMapEditor(stt);
        BuildMap::Instance()->EditorBtn(stt, map ? map->nameMap : std::string());
        return WaitForEditor();
    }
    EditorManager* WaitForEditor() {
        Frames(2);
        for (int i = 0; i < 600 && (Loading() || !EditorManager::Instance()); ++i) Frame();
        Frames(5);
        return EditorManager::Instance();
    }
    static Camera* View() { return Camera::main(); }
    /// The pixel at which a world point is seen.
    static Vec2 Pixel(Vec3 world) {
        Vec3 p = View()->WorldToScreenPoint(world);
        return Vec2(p.x, p.y);
    }
    /// The world point (on the plane x = 0) under a pixel.
    static Vec3 WorldAt(Vec2 pixel) {
        Vec3 p = View()->ScreenToWorldPoint(Vec3(pixel, 0));
        return Vec3(0, p.y, p.z);
    }
    void Press(Vec2 p) {
        Frame([p] {
            Input::FeedMouseMove(p);
            Input::FeedMouseButton(0, true);
        });
    }
    void MoveTo(Vec2 p) {
        Frame([p] { Input::FeedMouseMove(p); });
    }
    void Release() {
        Frame([] { Input::FeedMouseButton(0, false); });
        Frames(2);
    }
    /// Press at `from`, move to `to` in `steps` frames, hold a few frames, let go.
    void DragPointer(Vec2 from, Vec2 to, int steps = 10) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
        Frames(3);
        Release();
    }
};

} // namespace td::test
