#include "game/ui/RowParts.h"
#include "game/ui/UIPopup.h"

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/progress/MissionMapController.h"
#include "game/save/MainMenuAsset.h"
#include "game/save/ProgressData.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIMainMenu.h"

#include <string>

namespace td {

namespace {

constexpr int kLastMissionMap = 6;

using row_parts::Child;
using row_parts::Show;

void ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
}

const MissionMap* MissionOf(int mapNum) {
    GameManager* gm = GameManager::Instance();
    if (!gm || mapNum < 0 || mapNum >= int(gm->playerData.ListMissionMap.size())) return nullptr;
    return &gm->playerData.ListMissionMap[size_t(mapNum)];
}

} // namespace

std::string UIPopup::QuestionFor(const std::string& name) {
    size_t dot = name.find('.');
    std::string item = dot == std::string::npos ? name : name.substr(dot + 1);
    return "Do you want buy " + item + " ?";
}

void UIPopup::Popup(const std::string& name) {
    SetContent(QuestionFor(name));
    if (GameObject* question = questionOb.Get()) question->SetActive(true);
}

void UIPopup::TurnOffQuestionOb() { TurnOff(); }

void UIPopup::TurnOff() {
    GameObject* panel = table.Get();
    if (!panel) return;
    // The motion shrinks the panel, then hides its exit object; without one it just goes.
    if (UIAnimTween* motion = panel->GetComponent<UIAnimTween>()) motion->ScaleOut();
    else panel->SetActive(false);
}

void UIPopup::SetContent(const std::string& content) {
    if (Text* label = contentTxt.Get()) label->SetText(content);
}

std::string UIPopup::MissionTextFor(int mapNum, const MissionMap& m) {
    auto runs = [&](int of) { return " (" + std::to_string(m.dismountTime) + "/" + std::to_string(of) + ")"; };
    switch (mapNum) {
        case 0: case 2: case 3: case 4: return m.questTxt + runs(1);
        case 1: return m.questTxt + " (" + std::to_string(m.current) + "/" + std::to_string(m.target) + ")";
        case 5: return m.questTxt + runs(3);
        case 6: return m.questTxt + " (" + std::to_string(m.current) + "/10)";
        default: return "";
    }
}

// The largest a reward picture is drawn in the mission panel, canvas units.
constexpr float kRewardBox = 180;

// Puts the menu picture `slot` on the image at `path`, sized to its picture divided by `shrink`
// (1: the picture's own size). A slot without a picture hides the image rather than show a blank.
static void SetPicture(GameObject* content, const char* path, const char* slot, float shrink) {
    GameObject* ob = Child(content, path);
    Image* image = ob ? ob->GetComponent<Image>() : nullptr;
    MainMenuAsset* assets = MainMenuAsset::Instance();
    Picture* picture = assets ? assets->Slot(slot) : nullptr;
    if (!image) return;
    const bool shown = picture && *picture;
    ob->SetActive(shown);
    if (!shown) return;
    image->SetSprite(*picture);
    // Rendered course and item pictures are larger than a reward's box: fit them, keeping
    // their shape, so two rewards sit side by side.
    if (RectTransform* rt = image->rectTransform()) rt->SetSizeDelta(row_parts::FitInside((*picture)->size() / shrink, Vec2(kRewardBox)));
}

void UIPopup::FillMission(int mapNum) {
    GameObject* panel = MissionContent.Get();
    GameObject* content = Child(panel, "Content");
    Show(content, "Reward1", false);
    Show(content, "Reward2", false);
    if (GameObject* desc = Child(content, "Reward2/DesciptionsTxt"))
        if (Text* text = desc->GetComponent<Text>()) text->SetText("");
    const MissionMap* mission = mapNum <= kLastMissionMap ? MissionOf(mapNum) : nullptr;
    if (!mission) return;
    // Maps 0 to 3 reward the next map and an item, 4 and 5 the next map, 6 coins.
    Show(content, mapNum <= 3 ? "Reward1" : "Reward2", true);
    static const char* const kNextMap[] = {"Map1", "Map2", "Map3", "Map4", "Map5", "Map6"};
    static const char* const kItem[] = {"Boxer", "TNT", "C4", "Scooter"};
    if (mapNum <= 3) {
        SetPicture(content, "Reward1/Gift1Img/Image", kNextMap[mapNum], 1.0f);
        SetPicture(content, "Reward1/Gift2Img/Image", kItem[mapNum], 2.0f);
    } else if (mapNum <= 5) {
        SetPicture(content, "Reward2/Gift1Img/Image", kNextMap[mapNum], 1.0f);
    } else {
        SetPicture(content, "Reward2/Gift1Img/Image", "coin8", 1.2f);
    }
    if (mapNum == kLastMissionMap)
        if (GameObject* desc = Child(content, "Reward2/DesciptionsTxt"))
            if (Text* text = desc->GetComponent<Text>()) text->SetText("+50000");
    if (GameObject* line = Child(content, "missionTxt"))
        if (Text* text = line->GetComponent<Text>()) text->SetText(MissionTextFor(mapNum, *mission));
}

void UIPopup::GetContentMission(int mapNum) {
    GameObject* content = Child(MissionContent.Get(), "Content");
    Show(content, "Complete", false);
    Show(content, "PlayBtn", true);
    Show(content, "ExitBtn", true);
    FillMission(mapNum);
    GameManager* gm = GameManager::Instance();
    bool locked = false;
    if (gm)
        for (const MapInfo& map : gm->playerData.ListMap)
            if (map.mapNum == mapNum) locked = !map.IsUnlock;
    Show(content, "BlockBtn", locked);
    ButtonSound();
    if (GameObject* play = Child(content, "PlayBtn"))
        if (Button* button = play->GetComponent<Button>())
            button->onClick = [mapNum] {
                ButtonSound();
                // A built-in course: a custom map played before must not take its score.
                if (GameManager* gm = GameManager::Instance()) gm->isPlayEditor = false;
                UIMainMenu* menu = UIMainMenu::Instance();
                if (menu) menu->PlayBtn(mapNum);
                if (UIPopup* popup = Instance()) popup->ShowMissionContent(false);
                if (menu) menu->ShowSelectMap(false);
            };
}

void UIPopup::GetContentMissionComplete(int mapNum) {
    ShowMissionContent(true);
    GameObject* content = Child(MissionContent.Get(), "Content");
    Show(content, "Complete", true);
    Show(content, "BlockBtn", false);
    Show(content, "PlayBtn", false);
    Show(content, "ExitBtn", false);
    FillMission(mapNum);
    GetRewardMissionMap();
}

void UIPopup::GetRewardMissionMap() {
    if (MissionMapController* controller = MissionMapController::Instance()) controller->GetReward(GameManager::MapNumber);
}

void UIPopup::ShowMissionContent(bool isShow) {
    if (GameObject* panel = MissionContent.Get()) panel->SetActive(isShow);
}

void UIPopup::CheckMissionUI() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // An unfinished map mission replays its map's tutorial from the start.
    for (const MissionMap& mission : gm->playerData.ListMissionMap)
        if (!mission.IsComplete) PlayerPrefs::DeleteKey("Map" + std::to_string(mission.mapNum));
}

} // namespace td
