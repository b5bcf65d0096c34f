#pragma once
// EditorHandOver: where the map editor meets the menu scene's custom-map builder and screenshot
// taker. Each meeting is one function here, so the editor reads as it will once the builder is
// in: until then the builder's state (which map, its name, whether a stored map is opened) is
// kept in `StandIn`, and playing goes to a slot that tests may fill.
#include <functional>
#include <string>

namespace td::editorhandover {

/// A stored map is being opened rather than a new one started (the builder's isEditor).
bool OpensStoredMap();
/// Serial number of the map being edited (the builder's sttMap).
int MapStt();
/// Name of the map being edited (the builder's mapName; may be empty).
std::string MapName();
void SetMapName(const std::string& name);
/// Plays stored map `stt` under `name` (the builder's PlayEditorBtn).
void PlayMap(int stt, const std::string& name);
/// Takes and stores the picture of map `level`: `width` x `height` pixels of the side view
/// from z `zMin` to `zMax` and y `yMin` to `yMax` (ScreenshotController.ScreenShot).
void TakePicture(int width, int height, int level, float zMin, float zMax, float yMin, float yMax);

/// Opens the editor scene as the builder does: on stored map `stt` when `stored`, else on a
/// new, empty map numbered `stt`. For tests and the picture tool.
void OpenEditor(int stt, const std::string& name, bool stored);

/// The builder's state and calls until the builder is in.
struct StandIn {
    static inline bool isEditor = false;
    static inline int sttMap = 0;
    static inline std::string mapName;
    static inline std::function<void(int stt, const std::string& name)> play;
    static void Clear() {
        isEditor = false;
        sttMap = 0;
        mapName.clear();
        play = {};
    }
};

} // namespace td::editorhandover
