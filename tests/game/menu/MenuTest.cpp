/*
 * Drives the main menu and its popup by calling their methods directly and checks what changes:
 * the coin balance, PlayerPrefs flags, which objects are active and which scene is loaded. The
 * MenuTest cases first build a small menu scene from bare objects and run one frame. They then
 * call a menu or popup method, advance more frames where the result needs time or a scene load,
 * and read the state back. Player data is reached through the GameManager singleton, so the scene
 * must be started before a test touches it. The two PopupTest cases need no scene, since they call
 * static text functions.
 */
#include "core/GameFixture.h"

#include "engine/core/Time.h"
#include "engine/io/FileIO.h"
#include "game/core/LevelLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/run/CountCoin.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"

namespace td::test {
namespace {

class MenuTest : public GameTest {
protected:
    /// The menu scene: game manager, level loader, count-up, main menu with its pieces.
    UIMainMenu* StartMenu(std::function<void(UIMainMenu&)> setUp = {}) {
        // setUp is captured by value, so the builder holds its own copy and does not depend on the
        // parameter's lifetime.
        StartGame([setUp] {
            GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
            GameObject* ui = GameObject::Create("MainMenu");
            ui->AddComponent<CountCoin>();
            auto* menu = ui->AddComponent<UIMainMenu>();
            menu->coinTxt = GameObject::Create("coinTxt", &ui->transform())->AddComponent<Text>();
            menu->timerCountdownTxt = GameObject::Create("timer", &ui->transform())->AddComponent<Text>();
            menu->bg = GameObject::Create("bg", &ui->transform())->AddComponent<Image>();
            // Each entry pairs the address of a menu field with the name of the object to put
            // there. Only the first entry spells out std::pair: the list's element type is deduced
            // from it and the braced entries convert to that type.
            for (auto [field, name] : {std::pair{&menu->Buttons, "Buttons"}, {&menu->UISelectMap, "UISelectMap"},
                                       {&menu->NoticeGift, "NoticeGift"}, {&menu->FxGift, "FxGift"},
                                       {&menu->UIGift, "UIGift"}, {&menu->LockEditorBtn, "LockEditorBtn"},
                                       {&menu->EditorBtn, "EditorBtn"}, {&menu->ShopBtn, "ShopBtn"}})
                *field = GameObject::Create(name, &ui->transform());
            // The badge hangs under EditorBtn, and badge() finds it by this exact name. It starts
            // hidden, so a later active state must come from the menu.
            GameObject::Create("notify", &menu->EditorBtn->transform())->SetActive(false);
            menu->NoticeGift->SetActive(false);
            menu->FxGift->SetActive(false);
            menu->UIGift->SetActive(false);
            GameObject::Create("Popup")->AddComponent<UIPopup>();
            // Runs last in the builder, when the menu's fields already point at real objects, and
            // before the frame below. Pieces a test adds here are therefore in place for that
            // frame.
            if (setUp) setUp(*menu);
        });
        // Scene 1 is what the Play tests look for with IsSceneLoaded(1). Its builder creates a
        // single object, so loading it costs little.
        SceneManager::Register(1, "Course", [] { GameObject::Create("Course"); });
        Frames(1);
        return UIMainMenu::Instance();
    }
    GameObject* badge(UIMainMenu* menu) { return menu->EditorBtn->transform().Find("notify")->gameObject(); }
};

// SetCoin takes a change, not a new balance. From 0, +500 and -200 leave 300; lifetime earnings
// follow both calls to 300, while today's earnings take only the gain and stay at 500.
TEST_F(MenuTest, SetCoinChangesTheBalanceCountsItUpPlaysAndSaves) {
    UIMainMenu* menu = StartMenu();
    PlayerData& data = GameManager::Instance()->playerData;
    EXPECT_TRUE(FileExists(SaveSystem::SavePath())) << "the menu's SetCoin(0) at start saves";
    EXPECT_EQ(menu->coinTxt->text(), "") << "the count-up writes after its first step";
    Frames(40);
    EXPECT_EQ(menu->coinTxt->text(), "0");

    menu->SetCoin(500);
    menu->SetCoin(-200);
    EXPECT_EQ(data.coin, 300);
    EXPECT_EQ(data.AchievementInfo.TotalEarnCoin, 300) << "spending counts against lifetime earnings";
    EXPECT_EQ(data.dailyMission.CoinEarn, 500) << "only gains count as today's earnings";
    Frames(40);
    EXPECT_EQ(menu->coinTxt->text(), "300");
    // Reads the save back from disk without an explicit SaveGame, so the 300 can only be there
    // because SetCoin wrote it.
    EXPECT_EQ(SaveSystem::LoadPlayer().coin, 300);
}

TEST_F(MenuTest, FirstStartTurnsSlowMotionOffAndLaterStartsReadTheSetting) {
    // The label carries only its base text, and the menu adds the state: "SLOW-MO" becomes
    // "SLOW-MO OFF" or "SLOW-MO ON".
    auto withLabel = [](UIMainMenu& m) {
        m.slowMotionTxt = GameObject::Create("slowMotionTxt", &m.transform())->AddComponent<Text>();
        m.slowMotionTxt->SetText("SLOW-MO");
    };
    // The flag is static and is set to true on purpose. Finding it false after the start shows
    // that the first start wrote it, rather than that it kept a default.
    UIMainMenu::isSlowmotion = true;
    UIMainMenu* menu = StartMenu(withLabel);
    EXPECT_FALSE(UIMainMenu::isSlowmotion);
    EXPECT_EQ(menu->slowMotionTxt->text(), "SLOW-MO OFF") << "the button shows the setting from the start";
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("isSlowmotion", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsUnlockEditorMode", -1), 0);
    menu->SlowMotionBtn();
    EXPECT_TRUE(UIMainMenu::isSlowmotion);
    EXPECT_EQ(menu->slowMotionTxt->text(), "SLOW-MO ON");
    Restart();
    // The second start builds a new menu and a new label, so the pointer has to be fetched again.
    // The setting now comes from the stored 1 that SlowMotionBtn left behind.
    menu = StartMenu(withLabel);
    EXPECT_TRUE(UIMainMenu::isSlowmotion);
    EXPECT_EQ(PlayerPrefs::GetInt("isSlowmotion"), 1);
    EXPECT_EQ(menu->slowMotionTxt->text(), "SLOW-MO ON");
}

// The key firstTimeStart separates the two behaviours of PlayBtn. Without it, the call writes the
// key, closes the map screen and loads map 0; with it, the call leaves the map screen open and
// loads nothing.
TEST_F(MenuTest, TheFirstPlayStartsMapZeroAndLaterOnesLeaveTheMapScreenOpen) {
    UIMainMenu* menu = StartMenu();
    menu->UISelectMap->SetActive(true);  // the Play button's binding opens it
    menu->PlayBtn();
    EXPECT_TRUE(PlayerPrefs::HasKey("firstTimeStart"));
    EXPECT_FALSE(menu->UISelectMap->activeSelf());
    EXPECT_FALSE(menu->Buttons->activeSelf());
    EXPECT_EQ(GameManager::MapNumber, 0);
    Frames(3);
    EXPECT_TRUE(SceneManager::IsSceneLoaded(1));

    menu->MenuBtn();
    Frames(3);
    EXPECT_FALSE(SceneManager::IsSceneLoaded(1));
    EXPECT_TRUE(menu->Buttons->activeSelf());
    menu->UISelectMap->SetActive(true);
    menu->PlayBtn();
    EXPECT_TRUE(menu->UISelectMap->activeSelf());
    Frames(3);
    EXPECT_FALSE(SceneManager::IsSceneLoaded(1));
}

TEST_F(MenuTest, FiveDifferentMapsUnlockTheEditorForGood) {
    UIMainMenu* menu = StartMenu();
    PlayerData& data = GameManager::Instance()->playerData;
    // Five plays but four different maps, because the repeated 3 adds nothing. Map 7 below is the
    // fifth.
    for (int map : {0, 1, 2, 3, 3}) data.UpdateListMapPlayer(map);
    menu->MenuBtn();
    EXPECT_TRUE(menu->LockEditorBtn->activeSelf()) << "four maps are not enough";
    data.UpdateListMapPlayer(7);
    // New maps in the list do not change the menu by themselves; returning through MenuBtn applies
    // the unlock.
    menu->MenuBtn();
    EXPECT_FALSE(menu->LockEditorBtn->activeSelf());
    EXPECT_TRUE(badge(menu)->activeSelf());
    // The pref moves through three values: 0 after the first start, 1 once unlocked with the badge
    // showing, and 2 after the editor button was used, which keeps the badge hidden on later
    // returns.
    EXPECT_EQ(PlayerPrefs::GetInt("IsUnlockEditorMode"), 1);
    menu->EditorBtnFunc();
    EXPECT_FALSE(badge(menu)->activeSelf());
    menu->MenuBtn();
    EXPECT_FALSE(badge(menu)->activeSelf()) << "the badge never returns";
    EXPECT_EQ(PlayerPrefs::GetInt("IsUnlockEditorMode"), 2);
}

TEST_F(MenuTest, TheGiftCountdownRunsFourMinutesThenShowsItsBadge) {
    UIMainMenu* menu = StartMenu();
    EXPECT_EQ(menu->timerCountdownTxt->text(), "3:59");
    menu->GiftBtn();
    EXPECT_FALSE(menu->UIGift->activeSelf()) << "not before the countdown ends";
    // Four minutes are 240 seconds, or 14400 frames at 60 a second. The start ran 1 frame and this
    // adds 14340, which falls just short; the 62 frames below bring the total to 14403, just past
    // the end.
    Frames(60 * 239);
    EXPECT_FALSE(menu->NoticeGift->activeSelf());
    Frames(62);
    EXPECT_EQ(menu->timerCountdownTxt->text(), "00:00");
    EXPECT_TRUE(menu->NoticeGift->activeSelf());
    EXPECT_TRUE(menu->FxGift->activeSelf());
    menu->GiftBtn();
    EXPECT_TRUE(menu->UIGift->activeSelf());
}

// The cut is made at the first dot only: "1.a.b" loses "1." and keeps "a.b", and a name without a
// dot passes through whole.
TEST(PopupTest, TheQuestionDropsWhatPrecedesTheFirstDot) {
    EXPECT_EQ(UIPopup::QuestionFor("12.Hell Slide"), "Do you want buy Hell Slide ?");
    EXPECT_EQ(UIPopup::QuestionFor("Stick Boxer"), "Do you want buy Stick Boxer ?");
    EXPECT_EQ(UIPopup::QuestionFor("1.a.b"), "Do you want buy a.b ?");
}

TEST(PopupTest, MissionLinesByMap) {
    // The values 3, 7 and 1 differ so that each line shows which one it used. Maps 0 and 5 print
    // the 1 against fixed goals of 1 and 3, map 1 prints 3 of 7, and map 6 prints 3 against a
    // fixed 10, ignoring the 7. Map 7 has no line.
    MissionMap m(0, "Finish a run", "", 3, 7, 1, false);
    EXPECT_EQ(UIPopup::MissionTextFor(0, m), "Finish a run (1/1)");
    EXPECT_EQ(UIPopup::MissionTextFor(1, m), "Finish a run (3/7)");
    EXPECT_EQ(UIPopup::MissionTextFor(5, m), "Finish a run (1/3)");
    EXPECT_EQ(UIPopup::MissionTextFor(6, m), "Finish a run (3/10)");
    EXPECT_EQ(UIPopup::MissionTextFor(7, m), "");
}

TEST_F(MenuTest, TheMapMissionPanelFillsItsLineAndArmsPlay) {
    UIMainMenu* menu = StartMenu();
    UIPopup* popup = UIPopup::Instance();
    GameObject* panel = GameObject::Create("MissionContent");
    GameObject* content = GameObject::Create("Content", &panel->transform());
    for (const char* name : {"Complete", "ExitBtn", "BlockBtn", "Reward1", "Reward2"})
        GameObject::Create(name, &content->transform());
    GameObject::Create("PlayBtn", &content->transform())->AddComponent<Button>();
    auto* line = GameObject::Create("missionTxt", &content->transform())->AddComponent<Text>();
    // The odd spelling is part of the lookup path "Reward2/DesciptionsTxt" and has to match it.
    GameObject::Create("DesciptionsTxt", &content->transform().Find("Reward2")->gameObject()->transform())
        ->AddComponent<Text>();
    popup->MissionContent = panel;
    PlayerData& data = GameManager::Instance()->playerData;
    data.ListMissionMap.clear();
    for (int m = 0; m <= 6; ++m) data.ListMissionMap.emplace_back(m, "Break 5 bones", "", 2, 5, 0, false);
    // Map 1 is listed as locked, which is what makes BlockBtn show. Map 6 has a mission but no
    // entry here, and its panel must still fill.
    data.ListMap = {MapInfo(0, true), MapInfo(1, false)};

    popup->GetContentMission(1);
    auto shown = [&](const char* name) { return content->transform().Find(name)->gameObject()->activeSelf(); };
    EXPECT_EQ(line->text(), "Break 5 bones (2/5)");
    EXPECT_TRUE(shown("Reward1"));
    EXPECT_FALSE(shown("Reward2"));
    EXPECT_FALSE(shown("Complete"));
    EXPECT_TRUE(shown("BlockBtn")) << "map 1 is locked";
    // GetContentMission gave the button its handler. Calling onClick directly takes the place of a
    // tap and shows that the handler carries the map number passed in, 1.
    content->transform().Find("PlayBtn")->gameObject()->GetComponent<Button>()->onClick();
    EXPECT_EQ(GameManager::MapNumber, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(menu->Buttons->activeSelf()) << "the course is loading";

    panel->SetActive(true);
    popup->GetContentMission(6);
    // The mission's own target is 5, yet the line reads 2/10 because map 6 uses a fixed goal of
    // ten.
    EXPECT_EQ(line->text(), "Break 5 bones (2/10)");
    EXPECT_TRUE(shown("Reward2"));
    EXPECT_EQ(content->transform().Find("Reward2/DesciptionsTxt")->gameObject()->GetComponent<Text>()->text(), "+50000");
}

TEST_F(MenuTest, UnfinishedMapMissionsReplayTheirTutorial) {
    StartMenu();
    PlayerData& data = GameManager::Instance()->playerData;
    // The last value marks completion, so map 0 is done and map 1 is not. CheckMissionUI removes
    // the Map1 key and keeps Map0; what matters is whether the key exists, not the 3 stored in it.
    data.ListMissionMap = {MissionMap(0, "q", "", 0, 1, 0, true), MissionMap(1, "q", "", 0, 1, 0, false)};
    PlayerPrefs::SetInt("Map0", 3);
    PlayerPrefs::SetInt("Map1", 3);
    UIPopup::Instance()->CheckMissionUI();
    EXPECT_TRUE(PlayerPrefs::HasKey("Map0"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Map1"));
}

} // namespace
} // namespace td::test
