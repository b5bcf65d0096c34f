// Custom maps on the real game: the menu's list of them (play, edit, remove, a new map and its
// name), building a stored map in the course scene, its best score, the way back to the editor,
// the editor's unlock, damaged stored maps, and scripted runs of the built-in custom maps.
#include "BootedGame.h"
#include "ChildProcess.h"
#include "ScriptedRuns.h"

#include "content/editor/EditorTemplates.h"
#include "engine/core/SceneManager.h"
#include "engine/io/FileIO.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"
#include "game/editor/ScreenshotController.h"
#include "game/core/AssetsFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterController.h"
#include "game/character/ObjectPool.h"
#include "game/character/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/editor/UISelectMapEditor.h"
#include "game/save/SaveSystem.h"
#include "game/traps/TurnItem.h"
#include "game/ui/UIPopup.h"

#include <cmath>
#include <limits>

namespace td::test {
namespace {

using ObjectPos = MapEditor::ObjectPos;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The built-in custom maps' file, as a new save is seeded from it.
std::string BuiltInMapsText() {
    std::string text;
    ReadFile(AssetsFolder::File(GameManager::Instance()->mapeditorMap), text);
    return text;
}

// A map of a cube to land on, a spinner and a fan (both with their turning part below the
// root), the first turned the other way, and a boxer at the top.
MapEditor TestMap(int stt) {
    return MapEditor(stt, "Test Slide", 1234,
                     {ObjectPos(TrapType::Cube, {0, 0, 0}, {20, 0, 0}, {3, 1, 9}, false),
                      ObjectPos(TrapType::Spin, {0, 2, 6}, {0, 0, 0}, {1, 1, 1}, true),
                      ObjectPos(TrapType::Fan, {0, -2, 10}, {0, 180, 0}, {1.5f, 1.5f, 1.5f}, false),
                      ObjectPos(CharacterType::StickBoxer, {0, 3, -3}, {0, 0, 0}, {1, 1, 1})});
}

class CustomMapsTest : public BootedGameTest {
protected:
    static GameManager& gm() { return *GameManager::Instance(); }
    static BuildMap& builder() { return *BuildMap::Instance(); }
    static UISelectMapEditor& list() { return *builder().mapList->GetComponent<UISelectMapEditor>(); }
    /// What the save file holds now.
    static PlayerData SavedPlayer() { return SaveSystem::LoadPlayer(); }

    /// The editor is open to the player: the editor button shows the list.
    void OpenList() {
        PlayerPrefs::SetInt("IsUnlockEditorMode", 2);
        UIMainMenu::Instance()->CheckEditorMission();
        Click(UIMainMenu::Instance()->EditorBtn.Get());
        Frames(90);  // the panel scales in, its rows fly in
        ASSERT_TRUE(builder().mapList->activeSelf());
    }
    /// Presses a button of a row as a click would (lower rows may be scrolled out of view).
    static void Press(GameObject* row, const char* button) {
        GameObject* ob = Find(row, button);
        ASSERT_NE(ob, nullptr) << button;
        ob->GetComponent<Button>()->onClick();
    }
    static std::string Label(GameObject* row, const char* path) {
        GameObject* ob = Find(row, path);
        return ob ? ob->GetComponent<Text>()->text() : "<missing>";
    }
    /// Waits until the scene `index` is in and the loading screen has gone.
    void WaitForScene(int index) {
        for (int i = 0; i < 600 && (Loading() || !SceneManager::IsSceneLoaded(index)); ++i) Frame();
        Frames(2);
    }
    /// The traps the builder put up in the course: the pool's children made from trap templates.
    /// A custom map's trap template: a course trap, or the editor's block for a Cube.
    static bool IsTrapTemplate(const std::string& path) { return path.rfind("Traps/", 0) == 0 || path == kBlockPrefab; }
    static std::string TemplateOf(TrapType type) {
        return type == TrapType::Cube ? std::string(kBlockPrefab) : "Traps/" + std::string(TrapTypeName(type));
    }
    static std::vector<GameObject*> BuiltTraps() {
        std::vector<GameObject*> out;
        ObjectPool* pool = ObjectPool::Instance();
        if (!pool) return out;
        GameObject* parent = pool->poolParent ? pool->poolParent.Get() : pool->gameObject();
        for (Transform* child : parent->transform().children())
            if (IsTrapTemplate(child->gameObject()->prefabPath()) && !child->gameObject()->IsDestroyed())
                out.push_back(child->gameObject());
        return out;
    }
    /// Plays map `stt` from its row in the list and waits for the course.
    void PlayFromList(int stt) {
        OpenList();
        const auto& maps = gm().playerData.ListMapEditor;
        size_t row = 0;
        while (row < maps.size() && maps[row].stt != stt) ++row;
        ASSERT_LT(row, list().rows().size());
        Press(list().rows()[row].Get(), "PlayBtn");
        WaitForScene(1);
        ASSERT_NE(UIGamePlay::Instance(), nullptr);
    }
};

TEST_F(CustomMapsTest, TheListShowsEveryStoredMapWithItsPictureNameAndBest) {
    gm().playerData.ListMapEditor.push_back(MapEditor(9, "", 77, TestMap(9).listObject));
    // Map 1 has a picture taken in the editor; the other built-in ones show their own picture, and
    // ours, with neither, a sketch of its objects.
    ASSERT_TRUE(PixelImage(16, 16, Color::Bytes(200, 40, 40)).SavePng(ScreenshotController::PicturePath(1)));
    OpenList();
    const auto& maps = gm().playerData.ListMapEditor;
    ASSERT_EQ(list().rows().size(), maps.size());
    ASSERT_EQ(maps.size(), 5u) << "the four built-in custom maps and ours";
    for (size_t i = 0; i < maps.size(); ++i) {
        GameObject* row = list().rows()[i].Get();
        SCOPED_TRACE(maps[i].nameMap);
        EXPECT_TRUE(row->activeSelf());
        EXPECT_EQ(Label(row, "Name/nameTxt"), maps[i].nameMap.empty() ? "None" : maps[i].nameMap);
        EXPECT_EQ(Label(row, "HightScore/hightScoreTxt"), std::to_string(maps[i].bestScore));
        const auto& picture = Find(row, "avatarImg")->GetComponent<Image>()->sprite;
        ASSERT_NE(picture, nullptr) << "a picture";
        const int width = maps[i].stt == 1 ? 16 : maps[i].stt == 9 ? 256 : 512;
        EXPECT_EQ(picture->texture->width(), width) << "the picture file, else the built-in picture, else the sketch";
    }
    EXPECT_EQ(Label(list().rows()[4].Get(), "Name/nameTxt"), "None");
    EXPECT_FALSE(list().ItemTemplate->activeSelf());
    EXPECT_FLOAT_EQ(list().Content->GetComponent<RectTransform>()->sizeDelta().y,
                    UISelectMapEditor::kRowPitch * float(maps.size() + 1))
        << "every map adds a row's pitch below the new-map row";

    // Shown again, the list is built afresh: no row of the last showing stays.
    UIMainMenu::Instance()->MenuBtn();
    builder().mapList->SetActive(false);
    Frames(2);
    OpenList();
    EXPECT_EQ(list().Content->transform().children().size(), maps.size() + 2);
}

TEST_F(CustomMapsTest, ANewMapIsNamedOpensTheEditorEmptyAndIsSavedRenamedReopenedAndRemoved) {
    OpenList();
    GameObject* enterName = UIMainMenu::Instance()->UIEnterName.Get();
    // Escape backs out of the name: no map, the menu's state again.
    Click(Find(list().ItemCreateNewMap.Get(), "avatarImg"));
    Frames(30);
    ASSERT_TRUE(enterName->activeSelf());
    Tap(Key::Escape);
    Frames(30);
    EXPECT_FALSE(enterName->activeSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Menu);
    EXPECT_TRUE(builder().mapList->activeSelf());

    Click(Find(list().ItemCreateNewMap.Get(), "CreateBtn"));
    ASSERT_TRUE(enterName->activeSelf()) << "the new-map row asks for a name";
    EXPECT_EQ(GameManager::gameState, GameState::Editor);
    EXPECT_FALSE(BuildMap::isEditor);
    Frames(30);
    builder().inputName->SetText("Long Drop");
    Click(Find(enterName, "OkBtn"));
    EXPECT_FALSE(enterName->activeSelf());
    EXPECT_FALSE(builder().mapList->activeSelf());
    EXPECT_EQ(builder().sttMap, 4) << "after the four built-in maps 0 to 3";
    EXPECT_EQ(builder().mapName, "Long Drop");
    WaitForScene(2);
    EXPECT_FALSE(SceneManager::IsSceneLoaded(1));

    // The editor stores it, then renames it: one record, in place, on disk at once.
    PlayerData& player = gm().playerData;
    std::vector<ObjectPos> objects = TestMap(0).listObject;
    player.AddMapEditor(builder().sttMap, builder().mapName, 0, objects);
    ASSERT_EQ(SavedPlayer().ListMapEditor.size(), 5u);
    EXPECT_EQ(SavedPlayer().ListMapEditor.back(), MapEditor(4, "Long Drop", 0, objects));
    player.AddMapEditor(4, "Longer Drop", 0, objects);
    ASSERT_EQ(SavedPlayer().ListMapEditor.size(), 5u);
    EXPECT_EQ(SavedPlayer().ListMapEditor.back().nameMap, "Longer Drop");

    // Back in the menu the list shows it; its edit button reopens it in the editor.
    UIMainMenu::Instance()->MenuBtn();
    Frames(5);
    EXPECT_FALSE(SceneManager::IsSceneLoaded(2));
    OpenList();
    ASSERT_EQ(list().rows().size(), 5u);
    GameObject* row = list().rows()[4].Get();
    EXPECT_EQ(Label(row, "Name/nameTxt"), "Longer Drop");
    Press(row, "EditorBtn");
    EXPECT_TRUE(BuildMap::isEditor) << "the editor loads the stored map";
    EXPECT_EQ(builder().sttMap, 4);
    EXPECT_EQ(builder().mapName, "Longer Drop");
    EXPECT_EQ(GameManager::gameState, GameState::Editor);
    WaitForScene(2);

    // Removed after a yes: the row goes at once and so does the record, in the save file too.
    UIMainMenu::Instance()->MenuBtn();
    Frames(5);
    OpenList();
    Press(list().rows()[1].Get(), "RemoveBtn");
    UIPopup* popup = UIPopup::Instance();
    ASSERT_TRUE(popup->questionOb->activeSelf()) << "a map goes only after a yes";
    EXPECT_EQ(SavedPlayer().ListMapEditor.size(), 5u);
    popup->yesBtn->onClick();
    Frames(2);
    EXPECT_EQ(list().rows().size(), 4u);
    std::vector<int> left;
    for (const MapEditor& m : SavedPlayer().ListMapEditor) left.push_back(m.stt);
    EXPECT_EQ(left, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(BuildMap::NewSerial(gm().playerData.ListMapEditor), 5) << "map 4's number is not handed out again";
}

TEST_F(CustomMapsTest, PlayingAStoredMapBuildsExactlyItsObjectsTurnedAsStoredWithItsCharacter) {
    gm().playerData.ListMapEditor.push_back(TestMap(6));
    PlayFromList(6);
    EXPECT_EQ(GameManager::MapNumber, BuildMap::numMapEditor);
    EXPECT_TRUE(gm().isPlayEditor);
    EXPECT_EQ(builder().sttMap, 6);

    const MapEditor map = TestMap(6);
    std::vector<GameObject*> traps = BuiltTraps();
    ASSERT_EQ(traps.size(), 3u);
    for (size_t i = 0; i < traps.size(); ++i) {
        const ObjectPos& want = map.listObject[i];
        GameObject* trap = traps[i];
        SCOPED_TRACE(trap->prefabPath());
        EXPECT_EQ(trap->prefabPath(), TemplateOf(want.trapName));
        EXPECT_TRUE(trap->activeSelf());
        EXPECT_NEAR(glm::length(trap->transform().position() - want.pos), 0, 1e-4f);
        EXPECT_NEAR(glm::length(trap->transform().localScale() - want.scale), 0, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(trap->transform().rotation(), EulerDegrees(want.rot))), 1, 1e-5f);
        std::vector<TurnItem*> turning = trap->GetComponentsInChildren<TurnItem>(true);
        for (TurnItem* turn : turning) EXPECT_EQ(turn->IsPrevert, want.changeDirectionRotate) << "every turning part";
        EXPECT_EQ(turning.empty(), want.trapName == TrapType::Cube);
    }
    PlayerController* character = CharacterController::Instance()->currentCharacter.Get();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->characterType, CharacterType::StickBoxer);
    EXPECT_NEAR(glm::length(character->transform().position() - Vec3(0, 3, -3)), 0, 1e-4f);
    EXPECT_EQ(UIGamePlay::Instance()->bestScore, 1234) << "the custom map's own best";

    // The gameplay screen's menu button goes back to the editor on the same map.
    UIGamePlay::Instance()->MenuBtn();
    EXPECT_EQ(GameManager::gameState, GameState::Editor);
    EXPECT_TRUE(BuildMap::isEditor);
    EXPECT_EQ(builder().sttMap, 6);
    EXPECT_EQ(builder().mapName, "Test Slide");
    WaitForScene(2);
    EXPECT_FALSE(SceneManager::IsSceneLoaded(1));
    EXPECT_TRUE(BuiltTraps().empty()) << "the built traps went with the course";
}

TEST_F(CustomMapsTest, ABuiltInMapStartedAfterACustomOneKeepsItsOwnBest) {
    PlayFromList(2);
    ASSERT_TRUE(gm().isPlayEditor);
    UIGamePlay::Instance()->MenuBtn();
    WaitForScene(2);
    UIMainMenu::Instance()->MenuBtn();
    Frames(5);
    UIMainMenu::Instance()->PlayBtn(2);
    WaitForScene(1);
    EXPECT_FALSE(gm().isPlayEditor);
    gm().playerData.UpdateScore(2, 4321);
    EXPECT_EQ(gm().playerData.GetBestScore(2), 4321);
    EXPECT_EQ(gm().playerData.FindMapEditor(2)->bestScore, 0) << "custom map 2 is another map";
}

TEST_F(CustomMapsTest, EveryHalfMinuteInTheEditorIsCountedOnce) {
    Frames(31 * 60);
    EXPECT_EQ(AnalyticsEvents("Playing_Editor_time"), 0) << "only the editor's time counts";
    GameManager::gameState = GameState::Editor;
    Frames(29 * 60);
    EXPECT_EQ(AnalyticsEvents("Playing_Editor_time"), 0);
    Frames(2 * 60);
    EXPECT_EQ(AnalyticsEvents("Playing_Editor_time"), 1);
    Frames(31 * 60);
    EXPECT_EQ(AnalyticsEvents("Playing_Editor_time"), 2);
    GameManager::gameState = GameState::Menu;
}

TEST_F(CustomMapsTest, ADamagedObjectIsLeftOutWithOneLineAndTheStoredMapsStayAsTheyWere) {
    struct Case {
        const char* name;
        ObjectPos bad;
        const char* why;
    };
    const Case cases[] = {
        {"unknown type", ObjectPos(TrapType::None, {0, 1, 1}, {}, {1, 1, 1}, false), "neither a known trap"},
        {"type beyond the list", ObjectPos(TrapType(99), {0, 1, 1}, {}, {1, 1, 1}, false), "neither a known trap"},
        {"non-finite position", ObjectPos(TrapType::TNT, {0, kNaN, 1}, {}, {1, 1, 1}, false), "non-finite position"},
        {"infinite scale", ObjectPos(TrapType::Ramp, {0, 1, 1}, {}, {1, kInf, 1}, false), "scale"},
        {"flat scale", ObjectPos(TrapType::Ramp, {0, 1, 1}, {}, {1, 0, 1}, false), "scale"},
        {"non-finite turn", ObjectPos(TrapType::Fan, {0, 1, 1}, {0, kInf, 0}, {1, 1, 1}, false), "rotation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapEditor map = TestMap(7);
        // The damaged object stands second, between the cube and the spinner.
        map.listObject.insert(map.listObject.begin() + 1, c.bad);
        gm().playerData.ListMapEditor.push_back(map);
        const size_t maps = gm().playerData.ListMapEditor.size();
        LogCapture log;
        PlayFromList(7);
        EXPECT_EQ(BuiltTraps().size(), 3u) << "the rest of the map stands";
        int lines = 0;
        for (const LogLine& l : log.Lines())
            if (l.text.find("custom map 7 \"Test Slide\", object 1") != std::string::npos) {
                ++lines;
                EXPECT_NE(l.text.find(c.why), std::string::npos) << l.text;
            }
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(CharacterController::Instance()->currentCharacter->characterType, CharacterType::StickBoxer);
        // Nothing stored changes: every map keeps all its objects, the damaged one included.
        ASSERT_EQ(gm().playerData.ListMapEditor.size(), maps);
        EXPECT_EQ(gm().playerData.ListMapEditor.back().listObject.size(), map.listObject.size());
        EXPECT_EQ(gm().playerData.ListMapEditor.back().listObject[1].trapName, c.bad.trapName);
        EXPECT_EQ(gm().playerData.ListMapEditor[1], SaveSystem::LoadEditorMap(BuiltInMapsText()).ListMapEditor[1]);
        // Back to the menu for the next row.
        UIGamePlay::Instance()->MenuBtn();
        WaitForScene(2);
        UIMainMenu::Instance()->MenuBtn();
        Frames(5);
        gm().playerData.ListMapEditor.pop_back();
    }
}

TEST_F(CustomMapsTest, AStoredMapWithoutACharacterIsNotPlayedAndSaysWhy) {
    MapEditor map = TestMap(8);
    map.listObject.back().pos.x = kNaN;  // its only character is damaged
    gm().playerData.ListMapEditor.push_back(map);
    OpenList();
    LogCapture log;
    Press(list().rows().back().Get(), "PlayBtn");
    Frames(10);
    EXPECT_TRUE(log.Contains("custom map 8 \"Test Slide\""));
    EXPECT_TRUE(log.Contains("no usable character"));
    EXPECT_FALSE(SceneManager::IsSceneLoaded(1));
    EXPECT_TRUE(builder().mapList->activeSelf()) << "the list stays for another choice";
    EXPECT_FALSE(gm().isPlayEditor);
}

TEST_F(CustomMapsTest, FiveDifferentMapsUnlockTheEditorButtonThatOpensTheList) {
    UIMainMenu* menu = UIMainMenu::Instance();
    GameObject* editor = menu->EditorBtn.Get();
    Click(editor);
    Frames(30);
    EXPECT_FALSE(builder().mapList->activeSelf()) << "the lock takes the click";
    for (MapInfo& m : GameManager::Instance()->playerData.ListMap) m.IsUnlock = m.mapNum < 5;
    for (int map = 0; map < 5; ++map) {
        menu->ShowSelectMap(true);
        Frames(60);
        // The course's own card, pressed (the later ones sit beyond the list's window).
        Press(menu->UISelectMap.Get(), ("ScrollView/Viewport/Content/Map" + std::to_string(map) + "/Content").c_str());
        WaitForScene(1);
        UIGamePlay::Instance()->MenuBtn();
        Frames(5);
        menu->ShowSelectMap(false);
        menu->MenuBtn();
        Frames(5);
        EXPECT_EQ(menu->LockEditorBtn->activeSelf(), map < 4) << "after map " << map;
    }
    EXPECT_TRUE(Find(editor, "notify")->activeSelf());
    Click(editor);
    Frames(60);
    EXPECT_TRUE(builder().mapList->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("IsUnlockEditorMode"), 2);
    EXPECT_FALSE(Find(editor, "notify")->activeSelf());
}

TEST(NewSerialTest, ANewMapTakesTheCountUnlessTakenThenOneAboveTheHighest) {
    struct Case {
        std::vector<int> stored;
        int serial;
    };
    const Case cases[] = {{{}, 0}, {{0, 1, 2}, 3}, {{0, 2}, 3}, {{5}, 1}, {{1}, 2}, {{0, 2, 3}, 4}};
    for (const Case& c : cases) {
        std::vector<MapEditor> maps;
        for (int stt : c.stored) maps.emplace_back(stt, "", 0, std::vector<ObjectPos>{});
        EXPECT_EQ(BuildMap::NewSerial(maps), c.serial) << ::testing::PrintToString(c.stored);
    }
}

class CustomMapRunsTest : public ScriptedRunTest {};

TEST_F(CustomMapRunsTest, EachBuiltInCustomMapRunsToItsEndAndRecordsItsOwnBest) {
    const char* names[] = {"Stairway Smash", "Ramp Rocket", "TNT Alley", "Turret Gauntlet"};
    for (int stt = 0; stt < 4; ++stt) {
        SCOPED_TRACE(names[stt]);
        std::string data = dir_ + "/custom" + std::to_string(stt);
        AppOptions o = Options("20", "", 0.8f, 2, data);
        o.custom = stt;
        RunReport r = Play(o);
        EXPECT_EQ(r.map, 20);
        EXPECT_EQ(r.custom, stt);
        EXPECT_EQ(r.course, names[stt]);
        EXPECT_TRUE(r.ended == "rest" || r.ended == "fell") << r.ended;
        EXPECT_GT(r.score, 0);
        PlayerData saved = SavedPlayer(data);
        const MapEditor* map = saved.FindMapEditor(stt);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->bestScore, r.score) << "the custom map keeps the best";
        EXPECT_TRUE(saved.ListHighScore.empty()) << "no built-in map's best changes";
        EXPECT_EQ(saved.AchievementInfo.BestScore, 0);
    }
}

TEST_F(CustomMapRunsTest, TheCommandLineNamesTheCustomMapOrSaysWhatIsWrong) {
    struct Case {
        const char* args;
        int status;
        const char* named;  // in the error line; null for a run
    };
    const Case cases[] = {{"--play 20 --custom 2", 0, nullptr},
                          {"--play 20", 2, "--play"},
                          {"--play 20 --custom 9", 2, "--custom"},
                          {"--play 3 --custom 1", 2, "--custom"},
                          {"--custom 1", 2, "--custom"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string command = std::string(TD_PLAY_RUN_EXE) + " --headless " + c.args + " --data-dir " + dir_ +
                              "/cli 2>&1";
        int status = -1;
        std::string out = RunCommand(command, status);
        EXPECT_EQ(status, c.status) << out;
        if (c.named) {
            EXPECT_NE(out.find(std::string(": ") + c.named), std::string::npos) << out;
        } else {
            EXPECT_NE(out.find("{\"map\":20,\"custom\":2,\"course\":\"TNT Alley\""), std::string::npos) << out;
        }
    }
}

} // namespace
} // namespace td::test
