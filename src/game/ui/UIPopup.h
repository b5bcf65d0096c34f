#pragma once
// UIPopup: the shared popup: the purchase question of the selection screens and the
// map-mission panel.
#include "game/core/MonoSingleton.h"

#include <string>

namespace td {

class Button;
class Text;
struct MissionMap;

class UIPopup : public MonoSingleton<UIPopup> {
public:
    Ref<Text> contentTxt;       ///< the question
    Ref<Button> yesBtn;         ///< callbacks assigned by the caller
    Ref<Button> noBtn;
    Ref<GameObject> questionOb; ///< the question group
    Ref<GameObject> table;      ///< the popup's panel
    Ref<GameObject> MissionContent;

    /// "Do you want buy <name> ?", with what precedes the first "." dropped.
    void Popup(const std::string& name);
    /// The question text for an item name.
    static std::string QuestionFor(const std::string& name);
    void TurnOffQuestionOb();
    void TurnOff();
    void SetContent(const std::string& content);
    /// Fills and arms the map-mission panel of map `mapNum`.
    void GetContentMission(int mapNum);
    /// The completed form of the map-mission panel; grants the reward.
    void GetContentMissionComplete(int mapNum);
    void GetRewardMissionMap();
    void ShowMissionContent(bool isShow);
    /// Clears the tutorial marks ("Map0".."Map6") of every unfinished map mission.
    void CheckMissionUI();

    /// The mission line of map `mapNum` (quest and progress), "" above map 6.
    static std::string MissionTextFor(int mapNum, const MissionMap& mission);

private:
    void FillMission(int mapNum);
};

} // namespace td
