#pragma once
// DefaultControls: ready-made widget hierarchies in the game's look (rounded panels, bold
// outlined labels, chunky coloured buttons), so every screen is built the same way.
//
//   GameObject* canvas = DefaultControls::CreateCanvas("Menu");
//   GameObject* panel = DefaultControls::CreatePanel(canvas, "Panel", {900, 700});
//   auto* play = DefaultControls::CreateButton(panel, "PlayBtn", "PLAY", {360, 120}, UIStyle::kGreen);
//   play->GetComponent<Button>()->onClick = [] { ... };
//
// Every object made here has a RectTransform, sits on the UI layer and is centred in its parent
// unless placed otherwise.
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

#include <string>

namespace td {

/// The game's UI palette and sizes.
struct UIStyle {
    static constexpr int kLayer = 5;  // the UI layer
    static constexpr Vec4 kPanel{0.12f, 0.16f, 0.29f, 0.97f};
    static constexpr Vec4 kPanelBorder{0.36f, 0.52f, 0.86f, 1.0f};
    static constexpr Vec4 kRow{0.20f, 0.26f, 0.43f, 1.0f};
    static constexpr Vec4 kGreen{0.30f, 0.78f, 0.33f, 1.0f};
    static constexpr Vec4 kOrange{1.0f, 0.60f, 0.12f, 1.0f};
    static constexpr Vec4 kBlue{0.22f, 0.56f, 0.96f, 1.0f};
    static constexpr Vec4 kRed{0.91f, 0.27f, 0.27f, 1.0f};
    static constexpr Vec4 kYellow{1.0f, 0.84f, 0.20f, 1.0f};
    static constexpr Vec4 kWhite{1, 1, 1, 1};
    static constexpr Vec4 kOutline{0.05f, 0.07f, 0.14f, 1.0f};
    static constexpr Vec4 kFieldBack{0.95f, 0.96f, 1.0f, 1.0f};
    static constexpr Vec4 kFieldText{0.10f, 0.12f, 0.20f, 1.0f};
    static constexpr int kRadius = 28;
    static constexpr float kLabelSize = 44;
    static constexpr float kMinLabelSize = 18;  // smallest size a button label shrinks to
    static constexpr float kOutlineWidth = 3;
};

class DefaultControls {
public:
    /// A root canvas on the 1920 x 1080 reference resolution.
    static GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0);
    /// An empty UI object of `size` centred in `parent`.
    static GameObject* CreateUIObject(const std::string& name, GameObject* parent, Vec2 size = Vec2(100));
    /// A picture or plain colour rectangle.
    static GameObject* CreateImage(GameObject* parent, const std::string& name, Vec2 size, Vec4 color = UIStyle::kWhite);
    /// A rounded panel with a border.
    static GameObject* CreatePanel(GameObject* parent, const std::string& name, Vec2 size,
                                   Vec4 color = UIStyle::kPanel, Vec4 border = UIStyle::kPanelBorder);
    /// A bold white label with a dark outline, filling its rectangle.
    static GameObject* CreateText(GameObject* parent, const std::string& name, const std::string& text, Vec2 size,
                                  float fontSize = UIStyle::kLabelSize, Vec4 color = UIStyle::kWhite);
    /// A rounded button with a darker lip below it and a child label "Text", which shrinks to
    /// fit on one line.
    static GameObject* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 size,
                                    Vec4 color = UIStyle::kGreen);
    /// A horizontal slider: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static GameObject* CreateSlider(GameObject* parent, const std::string& name, Vec2 size);
    /// A scroll view: "Viewport" (clipping) holding "Content", which stacks its children with a
    /// vertical (or horizontal) layout and grows to fit them.
    static GameObject* CreateScrollView(GameObject* parent, const std::string& name, Vec2 size, bool vertical = true,
                                        float spacing = 16);
    /// A text field with a "Placeholder" and a "Text" child.
    static GameObject* CreateInputField(GameObject* parent, const std::string& name, Vec2 size,
                                        const std::string& placeholder);
};

} // namespace td
