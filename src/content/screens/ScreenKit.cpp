#include "content/screens/ScreenKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace td::screenkit {

void Place(GameObject* ob, Vec2 anchor, Vec2 position, Vec2 size) {
    if (RectTransform* rt = ob->GetComponent<RectTransform>()) rt->SetBox(anchor, anchor, position, size);
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& label, Vec2 size, Vec4 color,
                   std::function<void()> onClick) {
    GameObject* ob = DefaultControls::CreateButton(parent, name, label, size, color);
    ob->GetComponent<td::Button>()->onClick = std::move(onClick);
    return ob;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, float fontSize) {
    return DefaultControls::CreateText(parent, name, text, size, fontSize)->GetComponent<Text>();
}

} // namespace td::screenkit
