/*
 * Builds a complete menu screen out of the engine's UI controls: a title bar, a scrolling list of
 * maps and a settings panel. Small helpers create a label, a coin texture and a list row;
 * BuildDemoScreen registers the row as a prefab, instantiates it twenty times and fills in the
 * texts. It returns a DemoScreen with the objects a caller may want to reach. Children are found
 * by name paths, so names in the row builder and in the lookups must stay in step.
 */
#include "DemoScreen.h"

#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace td::test {

namespace {
RectTransform* RT(GameObject* go) { return go->GetComponent<RectTransform>(); }

// Creates the text, then places it with SetBox and sets its alignment. It returns the Text
// component so that callers can adjust it further, as the title does with its outline.
Text* Label(GameObject* parent, const std::string& name, const std::string& s, Vec2 anchor, Vec2 pivot, Vec2 pos,
            Vec2 size, float fontSize, TextAnchor align, Vec4 color = UIStyle::kWhite) {
    GameObject* go = DefaultControls::CreateText(parent, name, s, size, fontSize, color);
    RT(go)->SetBox(anchor, pivot, pos, size);
    auto* t = go->GetComponent<Text>();
    t->alignment = align;
    return t;
}

// A coin as the game's pictures come: a renderer texture (gold disc with a darker rim).
std::shared_ptr<Texture> CoinPicture() {
    // Starts fully transparent, so the corners outside the disc stay see-through.
    PixelImage img(64, 64, Color::Clear());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Distance from the middle of the picture, which lies between pixels 31 and 32. Below
            // 25 is gold, from 25 up to 31 is the rim, and the rest stays clear. In row 31, pixel
            // 7 (24.5 away) is gold, pixel 1 (30.5) is rim and pixel 0 (31.5) is clear.
            float d = glm::length(Vec2(float(x) - 31.5f, float(y) - 31.5f));
            if (d < 31) img.SetPixel(x, y, d < 25 ? Color::Bytes(255, 206, 48) : Color::Bytes(214, 140, 20));
        }
    return std::make_shared<Texture>(std::move(img));
}

// A map row: number badge, name, best score and a small play button.
GameObject* MakeRow() {
    // Has no parent, because it is built as a prefab; Instantiate puts the copies into the list.
    GameObject* row = DefaultControls::CreateUIObject("MapRow", nullptr, Vec2(860, 120));
    auto* bg = row->AddComponent<Image>();
    bg->sprite = Sprite::RoundedRect(22);
    bg->type = ImageType::Sliced;
    bg->color = UIStyle::kRow;
    // The whole row can be clicked, in addition to the play button inside it.
    row->AddComponent<Button>();

    GameObject* badge = DefaultControls::CreateUIObject("avatarImg", row, Vec2(88));
    RT(badge)->SetBox(Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(18, 0), Vec2(88));
    auto* bi = badge->AddComponent<Image>();
    bi->sprite = Sprite::Circle(96);
    bi->color = UIStyle::kYellow;
    // Looked up later as avatarImg/numTxt; the texts given here are placeholders that the list
    // replaces.
    Label(badge, "numTxt", "1", Vec2(0.5f), Vec2(0.5f), Vec2(0, 2), Vec2(88), 40, TextAnchor::MiddleCenter);

    // Both lines of text start at 126, 20 units past the badge, which ends at 18 + 88 = 106. They
    // end at 586, clear of the play button, which starts at 860 - 18 - 190 = 652.
    Label(row, "nameTxt", "Map", Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(126, 18), Vec2(460, 56), 38, TextAnchor::MiddleLeft);
    Label(row, "hightScoreTxt", "Best 0", Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(126, -26), Vec2(460, 40), 28,
          TextAnchor::MiddleLeft, Vec4(0.72f, 0.82f, 1.0f, 1));
    GameObject* play = DefaultControls::CreateButton(row, "PlayBtn", "PLAY", Vec2(190, 84), UIStyle::kGreen);
    RT(play)->SetBox(Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(-18, 0), Vec2(190, 84));
    return row;
}
} // namespace

DemoScreen BuildDemoScreen() {
    // Has to come before the LoadPrefab call below, which asks for the row under the same name.
    Resources::RegisterPrefab("UI/MapRow", MakeRow);
    DemoScreen d;
    d.canvas = DefaultControls::CreateCanvas("MenuCanvas");

    // Title bar.
    Label(d.canvas, "Title", "TUMBLEDOWN", Vec2(0, 1), Vec2(0, 1), Vec2(80, -36), Vec2(900, 110), 84,
          TextAnchor::MiddleLeft, UIStyle::kYellow)
        ->outlineWidth = 5;
    GameObject* coins = DefaultControls::CreateUIObject("CoinBar", d.canvas, Vec2(380, 96));
    RT(coins)->SetBox(Vec2(1, 1), Vec2(1, 1), Vec2(-80, -44), Vec2(380, 96));
    auto* ci = coins->AddComponent<Image>();
    ci->sprite = Sprite::RoundedRect(40);
    ci->type = ImageType::Sliced;
    ci->color = Vec4(0.05f, 0.07f, 0.15f, 0.85f);
    GameObject* coinIcon = DefaultControls::CreateUIObject("coinIcon", coins, Vec2(70));
    RT(coinIcon)->SetBox(Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(14, 0), Vec2(70));
    coinIcon->AddComponent<Image>()->SetTexture(CoinPicture());
    d.coinIcon = coinIcon;
    // Starts 16 units after the icon, which ends at 14 + 70 = 84.
    Label(coins, "coinTxt", "12,500", Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(100, 0), Vec2(260, 80), 50,
          TextAnchor::MiddleLeft);

    // The map list.
    GameObject* left = DefaultControls::CreatePanel(d.canvas, "MapPanel", Vec2(1000, 860));
    // Anchored to the lower left corner, as the settings panel is to the lower right. On a canvas
    // 1920 units wide they span 80 to 1080 and 1160 to 1840, with 80 units between them.
    RT(left)->SetBox(Vec2(0, 0), Vec2(0, 0), Vec2(80, 50), Vec2(1000, 860));
    Label(left, "Header", "SELECT A MAP", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -22), Vec2(900, 80), 52,
          TextAnchor::MiddleCenter);
    d.list = DefaultControls::CreateScrollView(left, "MapList", Vec2(920, 720));
    // Stands 30 above the panel's bottom and reaches up to 750, just below the header, whose lower
    // edge is at 860 - 22 - 80 = 758.
    RT(d.list)->SetBox(Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 30), Vec2(920, 720));
    // The rows go into the scroll view's content object, so that they move and are clipped with
    // it; the path depends on the names CreateScrollView gives its children.
    Transform* content = d.list->transform().Find("Viewport/Content");
    Prefab rowPrefab = Resources::LoadPrefab("UI/MapRow");
    const char* names[] = {"Downhill",  "The Ramp",   "Stairs",     "Canyon",    "Half Pipe", "Loop",     "Junkyard",
                           "Rooftops",  "Pier",       "Quarry",     "Ski Jump",  "Highway",   "Docks",    "Crater",
                           "Factory",   "Waterfall",  "Dam",        "Volcano",   "Castle",    "Space Port"};
    // The count must match the number of names. At 120 units each, twenty rows need 2400 units,
    // far more than the 720 of the view, so there is something to scroll.
    for (int i = 0; i < 20; ++i) {
        GameObject* row = Instantiate(rowPrefab, content);
        row->transform().Find("avatarImg/numTxt")->gameObject()->GetComponent<Text>()->SetText(std::to_string(i + 1));
        row->transform().Find("nameTxt")->gameObject()->GetComponent<Text>()->SetText(names[i]);
        // Scores look varied but come out the same on every build: row 0 gets 0, row 1 gets 7919,
        // and row 6 gets 47514 % 40000 = 7514.
        row->transform().Find("hightScoreTxt")->gameObject()->GetComponent<Text>()->SetText(
            "Best " + std::to_string((i * 7919) % 40000));
        d.rows.push_back(row);
    }

    // Settings.
    GameObject* right = DefaultControls::CreatePanel(d.canvas, "SettingsPanel", Vec2(680, 860));
    RT(right)->SetBox(Vec2(1, 0), Vec2(1, 0), Vec2(-80, 50), Vec2(680, 860));
    Label(right, "Header", "NEW MAP", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -22), Vec2(600, 80), 52,
          TextAnchor::MiddleCenter);
    // The settings hang from the panel's top edge, with offsets growing downwards. This label
    // covers 120 to 170, the field 178 to 274, the volume label 310 to 360 and the slider 376 to
    // 440, so changing one height means moving what follows.
    Text* nameLabel = Label(right, "NameLabel", "Map name", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -120),
                            Vec2(580, 50), 34, TextAnchor::MiddleLeft);
    GameObject* field = DefaultControls::CreateInputField(right, "inputName", Vec2(580, 96), "Type a name...");
    RT(field)->SetBox(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -178), Vec2(580, 96));
    Text* volLabel = Label(right, "VolumeLabel", "Music volume", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -310),
                           Vec2(580, 50), 34, TextAnchor::MiddleLeft);
    GameObject* slider = DefaultControls::CreateSlider(right, "VolumeSlider", Vec2(560, 64));
    RT(slider)->SetBox(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -376), Vec2(560, 64));
    slider->GetComponent<Slider>()->SetValue(0.65f);

    d.playButton = DefaultControls::CreateButton(right, "PlayBtn", "PLAY", Vec2(580, 130), UIStyle::kGreen);
    // The buttons stand on the panel's bottom edge instead. This one covers 206 to 336 from below
    // and leaves 36 units above the lower pair, which ends at 170.
    RT(d.playButton)->SetBox(Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 206), Vec2(580, 130));
    // The caption sits two levels down inside the button, under its face.
    d.playButton->transform().Find("Face/Text")->gameObject()->GetComponent<Text>()->fontSize = 60;
    GameObject* shop = DefaultControls::CreateButton(right, "ShopBtn", "SHOP", Vec2(280, 110), UIStyle::kOrange);
    // Both lower buttons are anchored to the middle. A pivot at the right edge puts this one to
    // the left of it, and BACK mirrors it. With 10 units on each side they span 280 + 20 + 280 =
    // 580, the width of the play button.
    RT(shop)->SetBox(Vec2(0.5f, 0), Vec2(1, 0), Vec2(-10, 60), Vec2(280, 110));
    GameObject* back = DefaultControls::CreateButton(right, "BackBtn", "BACK", Vec2(280, 110), UIStyle::kRed);
    RT(back)->SetBox(Vec2(0.5f, 0), Vec2(0, 0), Vec2(10, 60), Vec2(280, 110));

    // Listed from top to bottom, without the panel's header.
    d.panelWidgets = {nameLabel->gameObject(), field, volLabel->gameObject(), slider, d.playButton, shop, back};
    return d;
}

} // namespace td::test
