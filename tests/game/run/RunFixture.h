/*
 * Builds the scenes a run needs and drives it to its end. A test calls StartMenu, then LoadCourse,
 * plays through the returned screen and closes with EndRun, which opens the summary and gives its
 * count-ups time. The order matters because the course relies on the manager made by the menu
 * scene. Choices such as the vehicle and the character live in static members that outlast a test,
 * so set-up and tear-down put them back.
 */
#pragma once
// A menu scene with the game manager, the coin counter and the main menu, and a course scene
// holding the gameplay screen, the score tally and a summary panel built from plain objects.
#include "core/GameFixture.h"

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterController.h"
#include "game/run/CountCoin.h"
#include "game/run/GamePlayController.h"
#include "game/run/RunSeams.h"
#include "game/vehicles/VehicleController.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIGamePlay.h"
#include "game/run/UISumary.h"
#include "game/ui/UIMainMenu.h"

#include <string>

namespace td::test {

// Gives nullptr when there is no such child, so a caller that uses the result at once needs the
// name to exist.
inline GameObject* Child(GameObject* parent, const std::string& name) {
    Transform* t = parent->transform().Find(name);
    return t ? t->gameObject() : nullptr;
}

// The label becomes a child of the given object, which lets a test go from coinEarnTxt to its row
// through the parent.
inline Text* AddLabel(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, &parent->transform())->AddComponent<Text>();
}

class RunTest : public GameTest {
protected:
    // LoadCourse registers the row under this key and instantiates it by the same key, so the two
    // uses have to match.
    static constexpr const char* kRowPrefab = "Test/SummaryRow";

    void SetUp() override {
        GameTest::SetUp();
        RunSeams::Clear();
        VehicleController::VehicleType = VehicleType::None;
        UIGamePlay::isHoldingMouse = false;
        // StickUgly earns no coin bonus, so by default the coins are simply the score / 35.
        CharacterController::CharacterType = CharacterType::StickUgly;
    }
    void TearDown() override {
        RunSeams::Clear();
        VehicleController::VehicleType = VehicleType::None;
        // A test may slow the clock, and the scale would carry over into the next one.
        Time::SetTimeScale(1);
        GameTest::TearDown();
    }

    /// The menu scene with the game manager, the count-up and the main menu.
    GameManager* StartMenu() {
        GameManager* gm = StartGame([] {
            GameObject* ui = GameObject::Create("MainMenu");
            ui->AddComponent<CountCoin>();
            auto* menu = ui->AddComponent<UIMainMenu>();
            menu->coinTxt = AddLabel("coinTxt", ui);
            menu->UIRating = GameObject::Create("UIRating", &ui->transform());
            // Starts hidden, so a test can tell when a summary asks for a rating.
            menu->UIRating->SetActive(false);
        });
        Frames(1);
        return gm;
    }

    /// Loads the course scene (scene 1) and runs a frame so every object is awake.
    UIGamePlay* LoadCourse() {
        // Registered before the scene loads, since the scene's builder instantiates this row.
        Resources::RegisterPrefab(kRowPrefab, [] {
            GameObject* row = GameObject::Create("Row");
            GameObject::Create("icon", &row->transform())->AddComponent<Image>();
            GameObject::Create("nameScoreTxt", &row->transform())->AddComponent<Text>();
            GameObject::Create("ScoreTxt", &row->transform())->AddComponent<Text>();
            return row;
        });
        SceneManager::Register(1, "Course", [] {
            GameObject::Create("Tally")->AddComponent<SummaryScore>();
            GameObject* screen = GameObject::Create("GamePlay");
            screen->AddComponent<GamePlayController>();
            auto* ui = screen->AddComponent<UIGamePlay>();
            for (auto [field, name] : {std::pair{&ui->dismoutBtn, "dismoutBtn"}, {&ui->resetBtn, "resetBtn"},
                                       {&ui->kitBtn, "kitBtn"}, {&ui->changePoseBtn, "changePoseBtn"},
                                       {&ui->propsBtn, "propsBtn"}, {&ui->vehicleBtn, "vehicleBtn"},
                                       {&ui->ejectBtn, "ejectBtn"}, {&ui->useKitBtn, "useKitBtn"},
                                       {&ui->characterBtn, "characterBtn"}, {&ui->MenuObBtn, "MenuObBtn"}})
                *field = GameObject::Create(name, &screen->transform());
            // The launch meter is drawn as the fill of this child, found by its name.
            GameObject::Create("Image", &ui->dismoutBtn->transform())->AddComponent<Image>();
            // Hidden at first, as it only appears some time after the launch.
            ui->resetBtn->SetActive(false);
            ui->ScoreTxt = AddLabel("ScoreTxt", screen);
            ui->BestScoreTxt = AddLabel("BestScoreTxt", screen);
            ui->TimerTxt = AddLabel("TimerTxt", screen);

            GameObject* panel = GameObject::Create("UISummary", &screen->transform());
            // Made inactive before the component is added, so the summary does not start with the
            // course but when GameOver opens the panel.
            panel->SetActive(false);
            auto* summary = panel->AddComponent<UISumary>();
            GameObject* content = GameObject::Create("Content", &panel->transform());
            summary->Content = content;
            // The template is the first child of the content, which puts the real rows at index 1
            // and up.
            summary->ItemTemplate = Instantiate(kRowPrefab, &content->transform());
            GameObject* coinRow = GameObject::Create("CoinRow", &panel->transform());
            summary->coinEarnTxt = AddLabel("coinEarnTxt", coinRow);
            summary->WatchAdsBtn = GameObject::Create("WatchAdsBtn", &panel->transform());
            summary->fxGameOver = GameObject::Create("fxGameOver", &panel->transform());
            ui->UISummary = panel;
        });
        SceneManager::LoadScene(1);
        Frames(1);
        return UIGamePlay::Instance();
    }

    GameManager* gm() { return GameManager::Instance(); }
    // Looked up on each call, because every load of the course builds a new tally.
    SummaryScore* tally() { return SummaryScore::Instance(); }

    /// Ends the run as the character's rest test does, then lets the count-ups finish.
    void EndRun(UIGamePlay* ui, float seconds = 3.5f) {
        // The state changes first, so GameOver runs with the game already marked as over.
        GameManager::gameState = GameState::GameOver;
        ui->GameOver();
        // The default 3.5 s is 210 frames; tests that don't read the count-ups pass 0.1 s, which
        // is 6.
        Frames(int(seconds * 60));
    }
};

} // namespace td::test
