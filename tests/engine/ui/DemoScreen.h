#pragma once
// The demo menu screen: what a game screen built from the toolkit looks like. A map list of
// twenty rows copied from a row prefab in a scroll view, a settings panel with a text field, a
// slider and buttons, a title bar with a coin counter.
#include "engine/core/GameObject.h"

#include <vector>

namespace td::test {

struct DemoScreen {
    GameObject* canvas = nullptr;
    GameObject* list = nullptr;            // the scroll view
    std::vector<GameObject*> rows;         // the twenty copies
    std::vector<GameObject*> panelWidgets; // settings panel parts, top to bottom
    GameObject* playButton = nullptr;
    GameObject* coinIcon = nullptr;        // pictured by a renderer texture
};

/// Registers the row prefab "UI/MapRow" and builds the screen on a new canvas.
DemoScreen BuildDemoScreen();

} // namespace td::test
