// The item screens of a real run, driven with the pointer: the CHARACTER, VEHICLE and KIT
// buttons and the set-trap view's list show the player's own items, equip what is owned, sell
// what is locked, and every change is the player's saved data.
#include "BootedGame.h"

#include "engine/physics/FixedJoint.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/kits/KitController.h"
#include "game/tutorial/TutorialController.h"
#include "game/save/GameAsset.h"
#include "game/save/SaveSystem.h"
#include "game/traps/ClickSetTrap.h"
#include "game/ui/UIPopup.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleController.h"

#include <vector>

namespace td::test {
namespace {

enum class Screen { Characters, Vehicles, Traps, Kits };

// A record's unlock flag in the player's data, by screen and row name.
bool* UnlockFlag(PlayerData& d, Screen s, const std::string& row) {
    auto find = [&](auto& list, auto field, auto name) -> bool* {
        for (auto& r : list)
            if (name(r.*field) == row) return &r.IsUnlock;
        return nullptr;
    };
    switch (s) {
        case Screen::Characters: return find(d.ListCharacter, &CharacterData::characterType, CharacterTypeName);
        case Screen::Vehicles: return find(d.listVehicle, &VehicleData::vehicleType, VehicleTypeName);
        case Screen::Traps: return find(d.ListTrap, &TrapData::trapType, TrapTypeName);
        case Screen::Kits: return find(d.ListKit, &KitData::kitType, KitTypeName);
    }
    return nullptr;
}

class ItemScreensTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootedGameTest::SetUp();
        ResetSelections();
    }
    void TearDown() override {
        ResetSelections();
        BootedGameTest::TearDown();
    }
    static void ResetSelections() {
        VehicleController::VehicleType = VehicleType::None;
        CharacterController::CharacterType = CharacterType::StickUgly;
        KitController::currentKit = KitType::None;
    }
    static PlayerData& Player() { return GameManager::Instance()->playerData; }

    /// Starts the first course; `prepare` changes the player's data before the course loads.
    void Start(const std::function<void(PlayerData&)>& prepare = {}) {
        if (prepare) prepare(Player());
        ui = StartCourse();
        ASSERT_NE(ui, nullptr);
    }

    /// Opens a screen as the player does and lets its panel settle; the panel the rows are on.
    GameObject* Open(Screen s) {
        switch (s) {
            case Screen::Characters: Click(ui->characterBtn.Get()); break;
            case Screen::Vehicles: Click(ui->vehicleBtn.Get()); break;
            case Screen::Kits: Click(ui->kitBtn.Get()); break;
            case Screen::Traps:
                // As PROPS and a tap on a trap spot do (the spot tap has its own test).
                ui->PropBtn();
                Frame();
                ui->ShowUISelectTrap(true);
                break;
        }
        Frames(40);
        GameObject* panel = Panel(s);
        EXPECT_TRUE(panel && panel->activeInHierarchy()) << "screen " << int(s);
        return panel;
    }
    /// Puts the screen away at once (the trap list with its set-trap view).
    void Hide(Screen s) {
        Panel(s)->SetActive(false);
        if (s == Screen::Traps) ui->ExitUISelectTrap();
        Frames(2);
    }
    GameObject* Panel(Screen s) const {
        switch (s) {
            case Screen::Characters: return ui->uiSelectCharacterOb.Get();
            case Screen::Vehicles: return ui->uiSelectVehicleOb.Get();
            case Screen::Kits: return ui->uiSelectKitOb.Get();
            case Screen::Traps: return Find(ui->uiSelectTrapOb.Get(), "Table");
        }
        return nullptr;
    }
    GameObject* Row(Screen s, const std::string& name) const {
        return Find(Panel(s), ("Content/" + name).c_str());
    }
    static bool Shown(GameObject* row, const char* part) {
        GameObject* ob = Find(row, part);
        return ob && ob->activeInHierarchy();
    }
    static std::string TextOf(GameObject* row, const char* part) {
        GameObject* ob = Find(row, part);
        Text* t = ob ? ob->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    /// The copied rows under the screen's list, in order (the template left out).
    std::vector<GameObject*> Rows(Screen s) const {
        std::vector<GameObject*> rows;
        for (Transform* t : Find(Panel(s), "Content")->transform().children())
            if (t->gameObject()->name() != "ItemTemplate") rows.push_back(t->gameObject());
        return rows;
    }
    /// Taps row `name` and answers the purchase question with yes.
    void BuyWithYes(Screen s, const std::string& name) {
        Click(Row(s, name));
        Frames(30);  // the question scales in
        UIPopup* popup = UIPopup::Instance();
        ASSERT_TRUE(popup->questionOb->activeInHierarchy());
        Click(popup->yesBtn->gameObject());
        Frames(30);  // and away
    }

    UIGamePlay* ui = nullptr;
};

struct ListCase {
    Screen screen;
    const char* title;
    std::vector<std::string> rows;       // object names, in order
    std::vector<std::string> names;      // display names
    std::vector<int> prices;
    std::vector<std::string> newOwned;   // rows a new player sees as owned ("SelectBtn")
};

const ListCase kLists[] = {
    {Screen::Characters, "characters",
     {"StickUgly", "Stickman", "StickBoxer", "StickSanta", "StickAthlete", "StickPirate", "StickPolice", "StickFBI"},
     {"StickUgly", "Stickman", "Stick Boxer", "Stick Santa", "Stick Athlete", "Stick Pirate", "Stick Police",
      "Stick FBI"},
     {0, 10000, 30000, 50000, 75000, 100000, 125000, 200000},
     {"StickUgly"}},
    {Screen::Vehicles, "vehicles",
     {"None", "Skateboard", "Scoocter", "BikeOld", "Trolley", "Forklift", "Wheelchair", "Motorbike", "Baywatch",
      "JeepCar"},
     {"None", "Skateboard", "Scooter", "Bike", "Trolley", "Forklift", "Wheelchair", "Motorbike", "Baywatch",
      "Jeep Car"},
     {0, 2000, 5000, 15000, 20000, 30000, 40000, 50000, 100000, 125000},
     {"None"}},
    {Screen::Traps, "traps",
     {"None", "Ramp", "BrickWall", "TNT", "Boxing", "TNTs", "Fan", "Pike", "ArrowTuret", "BladeTuret"},
     {"None", "Ramp", "BrickWall", "TNT", "Boxing", "3 TNT", "Fan", "Pike", "Arrow Turet", "Blade Turet"},
     {0, 1500, 5000, 7500, 8000, 10000, 25000, 50000, 60000, 80000},
     {"None"}},
    {Screen::Kits, "kits", {"None", "C4", "PinWheel", "Missile"}, {"None", "C4", "Pin Wheel", "Missile"},
     {0, 5000, 15000, 30000}, {"None"}},
};

// What a new player sees: every item of the kind in order with its name and price, only the free
// ones owned, no marker yet. The character list also owns the free character in the data.
TEST_F(ItemScreensTest, ANewPlayerSeesEveryItemInOrderWithOnlyTheFreeOnesOwned) {
    Start();
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.title);
        Open(c.screen);
        EXPECT_EQ(ModalPanel::Top(), Panel(c.screen)) << "nothing behind the list takes the pointer";
        std::vector<GameObject*> rows = Rows(c.screen);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(c.rows[i]);
            EXPECT_EQ(rows[i]->name(), c.rows[i]);
            EXPECT_EQ(TextOf(rows[i], "Item/nameTxt"), c.names[i]);
            EXPECT_EQ(TextOf(rows[i], "Lock/priceBtn/priceTxt"), std::to_string(c.prices[i]));
            bool owned = std::find(c.newOwned.begin(), c.newOwned.end(), c.rows[i]) != c.newOwned.end();
            EXPECT_EQ(Shown(rows[i], "Lock/SelectBtn"), owned);
            EXPECT_FALSE(Shown(rows[i], "Lock/SelectedBtn"));
            EXPECT_FALSE(Shown(rows[i], "tutorial")) << "the tutorial shows its hint itself";
            // The picture, or its stand-in while the item has none.
            EXPECT_NE(Shown(rows[i], "Item/avatarImg"), Shown(rows[i], "Item/placeholder"));
        }
        Click(Find(Panel(c.screen), "CloseBtn"));
        Frames(30);
        EXPECT_FALSE(Panel(c.screen)->activeInHierarchy());
        if (c.screen == Screen::Traps) {
            Click(Find(ui->uiSelectTrapOb.Get(), "ReadyBtn"));
            EXPECT_FALSE(ui->uiSelectTrapOb->activeSelf());
        }
    }
    PlayerData& d = Player();
    EXPECT_TRUE(d.ListCharacter[0].IsUnlock);
    for (size_t i = 1; i < d.ListCharacter.size(); ++i) EXPECT_FALSE(d.ListCharacter[i].IsUnlock);
    EXPECT_FALSE(*UnlockFlag(d, Screen::Traps, "None")) << "free traps and kits stay locked in the data";
    // Only characters carry the coin-bonus badge, and only those with a bonus.
    EXPECT_FALSE(Find(Row(Screen::Characters, "Stickman"), "Item/Bonus")->activeSelf());
    EXPECT_TRUE(Find(Row(Screen::Characters, "StickBoxer"), "Item/Bonus")->activeSelf());
    EXPECT_FALSE(Find(Row(Screen::Vehicles, "Skateboard"), "Item/Bonus")->activeSelf());
    EXPECT_EQ(TextOf(Row(Screen::Characters, "StickBoxer"), "Item/Bonus/Text"), "+10%");
    EXPECT_EQ(TextOf(Row(Screen::Characters, "StickFBI"), "Item/Bonus/Text"), "+100%");
}

// A save's own unlocks show as owned, and so do the login calendar's items once their day was
// claimed: the build unlocks them in the player's data.
TEST_F(ItemScreensTest, SavedAndLoginCalendarItemsAreOwned) {
    Start([](PlayerData& d) {
        *UnlockFlag(d, Screen::Characters, "StickSanta") = true;
        *UnlockFlag(d, Screen::Vehicles, "Motorbike") = true;
        *UnlockFlag(d, Screen::Traps, "Pike") = true;
        *UnlockFlag(d, Screen::Kits, "Missile") = true;
        d.DailyLoginData.BikeUnlocked = true;
        d.DailyLoginData.StickAthleteUnlocked = true;
        d.DailyLoginData.TNTUnlocked = true;
    });
    const struct {
        Screen screen;
        const char* row;
        bool owned;
    } cases[] = {
        {Screen::Characters, "StickSanta", true},  {Screen::Characters, "StickAthlete", true},
        {Screen::Characters, "StickFBI", false},   {Screen::Vehicles, "Motorbike", true},
        {Screen::Vehicles, "BikeOld", true},       {Screen::Vehicles, "JeepCar", false},
        {Screen::Traps, "Pike", true},             {Screen::Traps, "TNT", true},
        {Screen::Traps, "ArrowTuret", false},      {Screen::Kits, "Missile", true},
        {Screen::Kits, "C4", false},
    };
    for (Screen s : {Screen::Characters, Screen::Vehicles, Screen::Traps, Screen::Kits}) {
        Open(s);
        Hide(s);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Find(Row(c.screen, c.row), "Lock/SelectBtn")->activeSelf(), c.owned);
        EXPECT_EQ(*UnlockFlag(Player(), c.screen, c.row), c.owned);
    }
}

struct BuyCase {
    Screen screen;
    const char* row;
    const char* question;
    int price;
};

const BuyCase kBuys[] = {
    {Screen::Characters, "StickBoxer", "Do you want buy Stick Boxer ?", 30000},
    {Screen::Vehicles, "Scoocter", "Do you want buy Scooter ?", 5000},
    {Screen::Traps, "TNTs", "Do you want buy 3 TNT ?", 10000},
    {Screen::Kits, "PinWheel", "Do you want buy Pin Wheel ?", 15000},
};

// With exactly the price the item is bought: the coins go through the coin gateway (lifetime
// earnings fall too), the item is owned but not yet equipped, and the save holds both.
TEST_F(ItemScreensTest, BuyingWithEnoughCoinsSpendsThePriceAndSavesTheItem) {
    for (const BuyCase& c : kBuys) {
        SCOPED_TRACE(c.row);
        if (!ui) Start();
        PlayerData& d = Player();
        d.coin = c.price;
        d.AchievementInfo.TotalEarnCoin = c.price;
        GameObject* panel = Open(c.screen);
        GameObject* row = Row(c.screen, c.row);
        Click(row);
        Frames(30);
        UIPopup* popup = UIPopup::Instance();
        ASSERT_TRUE(popup->questionOb->activeInHierarchy());
        EXPECT_EQ(popup->contentTxt->text(), c.question);
        EXPECT_EQ(ModalPanel::Top(), popup->questionOb.Get()) << "the question takes the pointer from the list";
        // Yes, and a second hasty yes while the question closes: sold once.
        Click(popup->yesBtn->gameObject());
        Click(popup->yesBtn->gameObject());
        Frames(30);
        EXPECT_FALSE(popup->questionOb->activeSelf());
        EXPECT_EQ(d.coin, 0);
        EXPECT_EQ(d.AchievementInfo.TotalEarnCoin, 0);
        EXPECT_TRUE(*UnlockFlag(d, c.screen, c.row));
        EXPECT_TRUE(Shown(row, "Lock/SelectBtn"));
        EXPECT_FALSE(Shown(row, "Lock/SelectedBtn")) << "bought, not yet equipped";
        EXPECT_TRUE(panel->activeInHierarchy());
        PlayerData saved = SaveSystem::LoadPlayer();
        EXPECT_EQ(saved.coin, 0);
        EXPECT_TRUE(*UnlockFlag(saved, c.screen, c.row));
        Hide(c.screen);
    }
    EXPECT_TRUE(Find(Row(Screen::Characters, "StickBoxer"), "Lock/SelectBtn")->activeSelf());
    EXPECT_FALSE(Find(Row(Screen::Characters, "StickBoxer"), "Lock/priceBtn")->activeSelf())
        << "the character's price goes once it is owned";
}

// One coin short: the coin shop opens, the question closes, and nothing changes.
TEST_F(ItemScreensTest, BuyingWithTooFewCoinsOpensTheCoinShopAndSpendsNothing) {
    Start();
    GameObject* shop = GameObject::Create("UIShop");
    shop->SetActive(false);
    GameManager::Instance()->UIShop = shop;
    for (const BuyCase& c : kBuys) {
        SCOPED_TRACE(c.row);
        PlayerData& d = Player();
        d.coin = c.price - 1;
        shop->SetActive(false);
        Open(c.screen);
        BuyWithYes(c.screen, c.row);
        EXPECT_TRUE(shop->activeSelf());
        EXPECT_FALSE(UIPopup::Instance()->questionOb->activeSelf());
        EXPECT_EQ(d.coin, c.price - 1);
        EXPECT_FALSE(*UnlockFlag(d, c.screen, c.row));
        PlayerData saved = SaveSystem::LoadPlayer();
        EXPECT_FALSE(*UnlockFlag(saved, c.screen, c.row));
        EXPECT_FALSE(Shown(Row(c.screen, c.row), "Lock/SelectBtn"));
        Hide(c.screen);
    }
}

// The no button closes the question and sells nothing.
TEST_F(ItemScreensTest, NoClosesTheQuestion) {
    Start([](PlayerData& d) { d.coin = 100000; });
    Open(Screen::Kits);
    Click(Row(Screen::Kits, "C4"));
    Frames(30);
    Click(UIPopup::Instance()->noBtn->gameObject());
    Frames(30);
    EXPECT_FALSE(UIPopup::Instance()->questionOb->activeSelf());
    EXPECT_EQ(Player().coin, 100000);
    EXPECT_FALSE(*UnlockFlag(Player(), Screen::Kits, "C4"));
}

// A free trap or kit is bought for nothing the first time, then equips like any owned one.
TEST_F(ItemScreensTest, AFreeItemStillLockedInTheDataIsTakenForNothing) {
    Start([](PlayerData& d) { d.coin = 50; });
    Open(Screen::Kits);
    BuyWithYes(Screen::Kits, "None");
    EXPECT_EQ(Player().coin, 50);
    EXPECT_TRUE(*UnlockFlag(Player(), Screen::Kits, "None"));
}

// Tapping an owned item equips it and closes the screen; the marker follows the last choice.
TEST_F(ItemScreensTest, AnOwnedItemEquipsAndClosesAndTheMarkerFollows) {
    Start([](PlayerData& d) {
        for (Screen s : {Screen::Characters, Screen::Vehicles, Screen::Traps, Screen::Kits})
            for (const char* row : {"StickSanta", "StickPirate", "Skateboard", "Motorbike", "Ramp", "BrickWall", "C4",
                                    "Missile"})
                if (bool* flag = UnlockFlag(d, s, row)) *flag = true;
    });
    const struct {
        Screen screen;
        const char* first;
        const char* second;
        std::function<std::string()> equipped;
    } cases[] = {
        {Screen::Characters, "StickSanta", "StickPirate",
         [] {
             PlayerController* pc = CharacterController::Instance()->currentCharacter.Get();
             EXPECT_EQ(std::string(CharacterTypeName(pc->characterType)),
                       std::string(CharacterTypeName(CharacterController::CharacterType)));
             return std::string(CharacterTypeName(pc->characterType));
         }},
        {Screen::Vehicles, "Skateboard", "Motorbike",
         [] {
             Vehicle* v = VehicleController::Instance()->currentVehicle.Get();
             EXPECT_EQ(v ? v->vehicleType : VehicleType::None, VehicleController::VehicleType);
             return std::string(VehicleTypeName(VehicleController::VehicleType));
         }},
        {Screen::Traps, "Ramp", "BrickWall",
         [] {
             GameObject* trap = ClickSetTrap::Instance()->obstacleSpawn[0].Get();
             return trap ? trap->name() : std::string("nothing");
         }},
        {Screen::Kits, "C4", "Missile", [] { return std::string(KitTypeName(KitController::currentKit)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        for (const char* pick : {c.first, c.second, c.second}) {
            SCOPED_TRACE(pick);
            GameObject* panel = Open(c.screen);
            Click(Row(c.screen, pick));
            Frames(40);  // it shrinks away
            EXPECT_FALSE(panel->activeSelf());
            EXPECT_FALSE(UIPopup::Instance()->questionOb->activeSelf());
            EXPECT_EQ(c.equipped(), pick);
            EXPECT_TRUE(Find(Row(c.screen, pick), "Lock/SelectedBtn")->activeSelf());
        }
        EXPECT_FALSE(Find(Row(c.screen, c.first), "Lock/SelectedBtn")->activeSelf()) << "one marker per screen";
        if (c.screen == Screen::Traps) ui->ExitUISelectTrap();
        Frames(2);
    }
}

// Choosing a vehicle seats the character on it; no vehicle takes it away again.
TEST_F(ItemScreensTest, AVehicleSeatsTheCharacterAndNoneTakesItAway) {
    Start([](PlayerData& d) {
        for (VehicleData& v : d.listVehicle) v.IsUnlock = true;
    });
    auto seatingJoints = [] {
        PlayerController* pc = CharacterController::Instance()->currentCharacter.Get();
        int n = 0;
        for (FixedJoint* j : pc->gameObject()->GetComponentsInChildren<FixedJoint>(true))
            if (j->connectedBody()) ++n;
        return n;
    };
    for (VehicleType type : {VehicleType::Motorbike, VehicleType::Trolley, VehicleType::None}) {
        const std::string name(VehicleTypeName(type));
        SCOPED_TRACE(name);
        Open(Screen::Vehicles);
        Click(Row(Screen::Vehicles, name));
        Frames(60);  // the seating joints come half a second after the pose
        Vehicle* vehicle = VehicleController::Instance()->currentVehicle.Get();
        if (type == VehicleType::None) {
            EXPECT_EQ(vehicle, nullptr);
            EXPECT_EQ(seatingJoints(), 0);
            continue;
        }
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->vehicleType, type);
        EXPECT_GT(seatingJoints(), 0);
        EXPECT_EQ(VehicleController::Instance()->transform().childCount(), 10) << "the vehicle before is gone";
    }
}

// Pictures come from the item slots each time a screen is shown: a slot filled after the list
// was built shows at the next showing, in place of the stand-in.
TEST_F(ItemScreensTest, RowsShowTheirSlotsPictureOrAStandInWhileItHasNone) {
    Start();
    GameAsset* assets = GameAsset::Instance();
    assets->Stickman = nullptr;
    GameObject* panel = Open(Screen::Characters);
    GameObject* row = Row(Screen::Characters, "Stickman");
    EXPECT_FALSE(Shown(row, "Item/avatarImg"));
    EXPECT_TRUE(Shown(row, "Item/placeholder"));

    // A large picture arrives: it shows, kept inside the row's picture room.
    assets->Stickman = Sprite::FromTexture(UITexture::FromPixels(1024, 512, std::vector<uint8_t>(1024 * 512 * 4, 255)));
    panel->SetActive(false);
    Open(Screen::Characters);
    ASSERT_TRUE(Shown(row, "Item/avatarImg"));
    EXPECT_FALSE(Shown(row, "Item/placeholder"));
    Image* image = Find(row, "Item/avatarImg")->GetComponent<Image>();
    EXPECT_EQ(image->sprite, assets->Stickman);
    Vec2 size = image->GetComponent<RectTransform>()->sizeDelta();
    EXPECT_LE(size.x, row->GetComponent<RectTransform>()->sizeDelta().x);
    EXPECT_NEAR(size.x / size.y, 2.0f, 1e-3f) << "its shape is kept";
    assets->Stickman = nullptr;

    // The card grows a little under the pointer and shrinks back when it leaves.
    Vec2 at = Centre(row);
    Frame([at] { Input::FeedMouseMove(at); });
    Frames(39);
    EXPECT_NEAR(row->transform().localScale().x, 1.15f, 1e-3f);
    Frame([] { Input::FeedMouseMove(Vec2(2, 2)); });
    Frames(39);
    EXPECT_NEAR(row->transform().localScale().x, 1.0f, 1e-3f);
}

// A save that lacks some records gets them as the list is built, locked, so every row can sell
// its item; the trap list too, though the catalogue normally seeds every trap.
TEST_F(ItemScreensTest, RecordsASaveLacksAreAddedLockedAndCanBeBought) {
    Start([](PlayerData& d) {
        d.coin = 25000;
        d.ListTrap = {{TrapType::Ramp, "Ramp", true}};
        d.ListCharacter = {{CharacterType::StickFBI, "Stick FBI", true}};
    });
    Open(Screen::Traps);
    PlayerData& d = Player();
    ASSERT_EQ(d.ListTrap.size(), 10u);
    EXPECT_EQ(d.ListTrap[0], TrapData(TrapType::Ramp, "Ramp", true)) << "the saved record is kept as it was";
    EXPECT_EQ(d.ListTrap[1].trapType, TrapType::None);
    EXPECT_EQ(d.ListTrap[6], TrapData(TrapType::Fan, "Fan", false));
    BuyWithYes(Screen::Traps, "Fan");
    EXPECT_EQ(d.coin, 0);
    EXPECT_TRUE(*UnlockFlag(d, Screen::Traps, "Fan"));
    Hide(Screen::Traps);

    Open(Screen::Characters);
    ASSERT_EQ(d.ListCharacter.size(), 8u);
    EXPECT_EQ(d.ListCharacter[0], CharacterData(CharacterType::StickFBI, "Stick FBI", true));
    EXPECT_EQ(d.ListCharacter[1], CharacterData(CharacterType::StickUgly, "StickUgly", true)) << "free: unlocked";
    EXPECT_EQ(d.ListCharacter[2], CharacterData(CharacterType::Stickman, "Stickman", false));
}

// The screens hand the tutorial its hints: the row each one points at, the vehicle list's next
// hint once it is built, the hand next to READY after a trap, and no hand after a kit.
TEST_F(ItemScreensTest, TheScreensGiveTheTutorialItsTargets) {
    Start([](PlayerData& d) {
        *UnlockFlag(d, Screen::Traps, "Ramp") = true;
        *UnlockFlag(d, Screen::Kits, "C4") = true;
    });
    TutorialController* tutorial = TutorialController::Instance();
    ASSERT_NE(tutorial, nullptr);
    auto targetName = [&] {
        GameObject* hint = tutorial->target.Get();
        return hint ? hint->transform().parent()->gameObject()->name() + "/" + hint->name() : std::string("none");
    };
    std::vector<std::string> targets;
    for (Screen s : {Screen::Characters, Screen::Vehicles, Screen::Kits}) {
        Open(s);
        targets.push_back(targetName());
        Hide(s);
    }
    Open(Screen::Traps);
    targets.push_back(targetName());
    EXPECT_EQ(targets, (std::vector<std::string>{"StickBoxer/tutorial", "Scoocter/tutorial", "C4/tutorial",
                                                 "TNT/tutorial"}));

    // After a trap the hand shows next to READY and the trap's hint goes; after a kit the hand
    // is gone.
    tutorial->ShowTarget(true);
    ASSERT_TRUE(Shown(Row(Screen::Traps, "TNT"), "tutorial"));
    Click(Row(Screen::Traps, "Ramp"));
    ASSERT_TRUE(tutorial->hand.Get());
    EXPECT_TRUE(tutorial->hand->activeSelf());
    EXPECT_FALSE(Find(Row(Screen::Traps, "TNT"), "tutorial")->activeSelf());
    Hide(Screen::Traps);
    Open(Screen::Kits);
    Click(Row(Screen::Kits, "C4"));
    EXPECT_FALSE(tutorial->hand->activeSelf());
}

} // namespace
} // namespace td::test
