/*
 * Checks that GamePlayInit fills a player's empty lists with the built-in rows, leaves lists that
 * came from a save as they are, and hands out the player's own lists rather than copies. Most
 * tests go through Start(), which loads the save, if there is one, and then lets the catalogue
 * work on the manager's playerData, so a test that wants a saved player must write it before
 * calling Start(). The last test stands apart and looks up picture slots by name on two asset
 * components.
 */
#include "core/GameFixture.h"

#include "game/save/GameAsset.h"
#include "game/save/GamePlayInit.h"
#include "game/save/MainMenuAsset.h"
#include "game/save/SaveSystem.h"

namespace td::test {
namespace {

class CatalogueTest : public GameTest {
protected:
    /// Starts the game with the catalogue next to the manager and runs its first frame.
    PlayerData& Start() {
        // The catalogue is created inside the callback so that it belongs to the game being
        // started. The returned reference is the manager's own playerData, so what the catalogue
        // changes later shows through it.
        GameManager* gm = StartGame([] { GameObject::Create("Catalogue")->AddComponent<GamePlayInit>(); });
        Frames(1);
        return gm->playerData;
    }
};

TEST_F(CatalogueTest, ANewPlayerGetsTheWholeCatalogue) {
    PlayerData& d = Start();
    using C = CharacterType;
    // Vector equality also checks the order of the rows. StickUgly is the one character that
    // starts unlocked, and it is also what SelectCharacter falls back to.
    EXPECT_EQ(d.ListCharacter,
              (std::vector<CharacterData>{{C::StickUgly, "StickUgly", true}, {C::Stickman, "Stickman", false},
                                          {C::StickBoxer, "Stick Boxer", false}, {C::StickSanta, "Stick Santa", false},
                                          {C::StickAthlete, "Stick Athlete", false},
                                          {C::StickPirate, "Stick Pirate", false},
                                          {C::StickPolice, "Stick Police", false}, {C::StickFBI, "Stick FBI", false}}));
    EXPECT_EQ(d.ListKit, (std::vector<KitData>{{KitType::None, "None", false}, {KitType::C4, "C4", false},
                                               {KitType::PinWheel, "Pin Wheel", false},
                                               {KitType::Missile, "Missile", false}}));
    using T = TrapType;
    EXPECT_EQ(d.ListTrap,
              (std::vector<TrapData>{{T::None, "None", false}, {T::Ramp, "Ramp", false},
                                     {T::BrickWall, "BrickWall", false}, {T::TNT, "TNT", false},
                                     {T::Boxing, "Boxing", false}, {T::TNTs, "3 TNT", false}, {T::Fan, "Fan", false},
                                     {T::Pike, "Pike", false}, {T::ArrowTuret, "Arrow Turet", false},
                                     {T::BladeTuret, "Blade Turet", false}}));
    using V = VehicleType;
    EXPECT_EQ(d.listVehicle,
              (std::vector<VehicleData>{{"None", V::None, true, false}, {"Skateboard", V::Skateboard, false, false},
                                        {"Scoocter", V::Scoocter, false, false}, {"Bike", V::BikeOld, false, false},
                                        {"Trolley", V::Trolley, false, false}, {"Forklift", V::Forklift, false, false},
                                        {"Wheelchair", V::Wheelchair, false, false},
                                        {"Motorbike", V::Motorbike, false, false},
                                        {"Baywatch", V::Baywatch, false, false}, {"Jeep Car", V::JeepCar, false, false}}));
}

TEST_F(CatalogueTest, TheCatalogueListsAreThePlayersOwn) {
    PlayerData& d = Start();
    GamePlayInit* catalogue = GamePlayInit::Instance();
    // Addresses are compared, not contents: a copy with equal rows would pass an ordinary
    // comparison, yet unlocks made through it would be lost to the player.
    EXPECT_EQ(&catalogue->ListCharacter(), &d.ListCharacter);
    EXPECT_EQ(&catalogue->ListKit(), &d.ListKit);
    EXPECT_EQ(&catalogue->ListTrap(), &d.ListTrap);
    EXPECT_EQ(&catalogue->listVehicle(), &d.listVehicle);
    catalogue->ListTrap()[1].IsUnlock = true;
    EXPECT_TRUE(d.ListTrap[1].IsUnlock) << "a change through the catalogue is the player's";
}

// The None kit and trap rows are the catalogue's own: a save of a new player reads back whole.
TEST_F(CatalogueTest, ANewPlayersCatalogueReadsBackWholeFromItsSave) {
    PlayerData& d = Start();
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    // Capturing starts after the save, so only lines from loading count. A row the reader dropped
    // or repaired would show up here as well as in the lists below.
    LogCapture log;
    PlayerData back = SaveSystem::LoadPlayer();
    // The message after << is evaluated only when the check fails, which is when Lines() has a
    // front element to read.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(back.ListKit, d.ListKit);
    EXPECT_EQ(back.ListTrap, d.ListTrap);
    EXPECT_EQ(back.ListCharacter, d.ListCharacter);
    EXPECT_EQ(back.listVehicle, d.listVehicle);
}

TEST_F(CatalogueTest, ASavedListIsNeverMerged) {
    PlayerData saved;
    saved.ListCharacter = {{CharacterType::StickUgly, "StickUgly", true}, {CharacterType::StickFBI, "Stick FBI", true}};
    saved.ListTrap = {{TrapType::Ramp, "Ramp", true}};
    // The save must exist before Start(). Its two characters and one trap have to survive as they
    // are, instead of growing to the catalogue's 8 and 10 rows.
    ASSERT_TRUE(SaveSystem::SavePlayer(saved));
    PlayerData& d = Start();
    EXPECT_EQ(d.ListCharacter, saved.ListCharacter);
    EXPECT_EQ(d.ListTrap, saved.ListTrap);
    EXPECT_EQ(d.ListKit.size(), 4u) << "only the empty lists receive the catalogue";
    EXPECT_EQ(d.listVehicle.size(), 10u);
}

TEST_F(CatalogueTest, StartPositions) {
    Start();
    GamePlayInit* catalogue = GamePlayInit::Instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->dictPlayerStartPos.size(), 20u);
    EXPECT_EQ(catalogue->dictVehicleStartPos.size(), 20u);
    // At map 14 player and vehicle share the height 9.456 and stand 4 units apart in z. at()
    // throws on an absent key, so a lost entry fails the test instead of comparing a default.
    EXPECT_EQ(catalogue->dictPlayerStartPos.at(14), Vec3(0, 9.456f, 21));
    EXPECT_EQ(catalogue->dictVehicleStartPos.at(14), Vec3(0, 9.456f, 17));
    EXPECT_EQ(catalogue->dictPlayerStartPos.at(0), Vec3(0.38f, -18.552f, -21.97f));
    EXPECT_EQ(catalogue->dictVehicleStartPos.at(10), Vec3(0, 94.75f, -4.63f));
    EXPECT_EQ(catalogue->dictPlayerStartPos.count(20), 0u) << "custom maps take their stored position";
}

TEST(PictureSlotTest, SlotsAreFoundByTheirItemNames) {
    EXPECT_EQ(GameAsset::SlotNames().size(), 17u + 9u + 3u + 6u + 9u);
    EXPECT_EQ(MainMenuAsset::SlotNames().size(), 20u + 14u + 8u + 7u + 10u);
    GameObject* holder = GameObject::Create("Assets");
    auto* game = holder->AddComponent<GameAsset>();
    auto* menu = holder->AddComponent<MainMenuAsset>();
    // Comparing addresses proves that the name leads to that very member, which two empty pictures
    // compared by value could not show.
    EXPECT_EQ(game->Slot("FlipScore"), &game->FlipScore);
    EXPECT_EQ(game->Slot("RocketTurret"), &game->RocketTurret);
    EXPECT_EQ(game->Slot("Nothing"), nullptr);
    EXPECT_EQ(menu->MapPreview(19), &menu->Map19);
    EXPECT_EQ(menu->MapPreview(20), nullptr);
    EXPECT_EQ(menu->Slot("ArrowTurred"), &menu->ArrowTurred);
    // This test has no GameTest fixture around it, so it resets the engine itself to keep its
    // holder object out of the tests that follow.
    Engine::Reset();
}

} // namespace
} // namespace td::test
