/*
 * Puts traps on a course's numbered spots, replaces and clears them, and checks what each slot
 * holds and when a new trap turns active. A placement takes two calls, SelectSpot() and then
 * SetTrap(), and between them the manager remembers the slot number and the spawn position, so the
 * order of taps matters. Slot() looks at what a number refers to, while Standing() counts the
 * manager's children, which also exposes a trap that has lost its slot. Activation needs game
 * time, hence the waits before many checks.
 */
#include "traps/TrapsFixture.h"

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "game/tutorial/TutorialController.h"

#include <utility>

namespace td::test {
namespace {

class ClickSetTrapTest : public TrapsTest {
protected:
    /// Taps the spot as the player does: a tap, then a pick from the panel.
    void Place(int spot, TrapType type) {
        // A failed ASSERT leaves only this helper, so no trap is set but the calling test carries
        // on.
        ASSERT_TRUE(manager()->SelectSpot(*Spot(spot)));
        manager()->SetTrap(type);
    }
    // Takes the spot's number, not its index in the course; the two can differ, as where spots 0
    // and 1 both carry number 1. An emptied slot gives null.
    GameObject* Slot(int i) { return manager()->obstacleSpawn[size_t(i)].Get(); }
    /// Traps standing now: placed, not destroyed.
    int Standing() {
        int n = 0;
        for (Transform* t : manager()->transform().children()) n += !t->gameObject()->IsDestroyed();
        return n;
    }
};

TEST_F(ClickSetTrapTest, EveryTypeHasAnEntryFoundByItsTemplatesName) {
    LoadCourse(0);
    for (auto* table : {&manager()->dictTrap, &manager()->dictTrapEditor}) {
        EXPECT_EQ(table->size(), 16u);
        EXPECT_EQ(table->count(TrapType::None), 0u);
    }
    // A type without a template still has an entry, which then tests false, as Saw does. The sizes
    // are checked first because a map's operator[] would add a missing key.
    EXPECT_EQ(manager()->dictTrap[TrapType::Ramp].path, "Test/Ramp");
    EXPECT_EQ(manager()->dictTrap[TrapType::Spin].path, "Test/Spin");
    EXPECT_FALSE(manager()->dictTrap[TrapType::Saw]);
    EXPECT_FALSE(manager()->dictTrapEditor[TrapType::Ramp]);
    EXPECT_EQ(manager()->dictTrapEditor[TrapType::Spin].path, "Test/Spin");
}

TEST_F(ClickSetTrapTest, AReplacedTrapGoesAtOnceAndTheNewOneComesAliveAfterHalfASecondOfGameTime) {
    struct Case {
        float timeScale;
        float realSeconds;
        bool alive;
    };
    // What counts is real time multiplied by the scale, against half a second: 0.5 x 0.9 = 0.45 is
    // too short, 0.5 x 1.1 = 0.55 is enough, and at scale 0 even three seconds add nothing.
    const Case cases[] = {{1.0f, 0.4f, false}, {1.0f, 0.55f, true}, {0.5f, 0.9f, false},
                          {0.5f, 1.1f, true},  {0.0f, 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + " after " + std::to_string(c.realSeconds) + " s");
        Reset();
        LoadCourse(0);
        Place(1, TrapType::Ramp);
        Seconds(0.6f);
        Ref<GameObject> old = Slot(1);
        ASSERT_TRUE(old && old->activeSelf());

        // Changed only once the first trap is up, since at scale 0 that trap would never have come
        // alive.
        Time::SetTimeScale(c.timeScale);
        Place(1, TrapType::Spin);
        EXPECT_FALSE(old->activeInHierarchy()) << "the old trap leaves the course at once";
        GameObject* placed = Slot(1);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->name(), "Spin");
        EXPECT_EQ(placed->transform().position(), Spot(1)->transform().position());
        EXPECT_FALSE(placed->activeSelf());
        Seconds(c.realSeconds);
        EXPECT_FALSE(old) << "destroyed";
        EXPECT_EQ(placed->activeSelf(), c.alive);
        // Only a live trap takes part in physics, and it does so where it stands.
        RaycastHit hit;
        // The ray falls from height 10 to -10 through the spot at z = 6, and the mask 1 << 2 lets
        // it hit layer 2 alone.
        bool struck = Physics::Raycast(Ray(Vec3(0, 10, 6), Vec3(0, -1, 0)), hit, 20.0f, 1u << 2);
        EXPECT_EQ(struck, c.alive);
        EXPECT_EQ(struck ? hit.gameObject : nullptr, c.alive ? placed : nullptr);
        EXPECT_EQ(Standing(), 1);
        Time::SetTimeScale(1);
    }
}

TEST_F(ClickSetTrapTest, NoneEmptiesTheSpotAndLeavesThePointerLockToThePanel) {
    LoadCourse(0);
    Place(2, TrapType::Ramp);
    EXPECT_FALSE(camera()->isLockMouse) << "a placed trap unlocks the camera";
    // Picking the spot locks the pointer again, so the check after SetTrap() shows that None,
    // unlike a real trap, does not release it.
    ASSERT_TRUE(manager()->SelectSpot(*Spot(2)));
    EXPECT_TRUE(camera()->isLockMouse);
    manager()->SetTrap(TrapType::None);
    EXPECT_EQ(Slot(2), nullptr);
    EXPECT_TRUE(camera()->isLockMouse);
    Seconds(1);
    EXPECT_EQ(Standing(), 0);
}

TEST_F(ClickSetTrapTest, TwoSpotsWithOneNumberShareTheirSlot) {
    // Each spot is a position and a number. The first two share number 1 and the third has -1,
    // which stands for no number.
    LoadCourse(0, {{{0, 0, 0}, 1}, {{0, 0, 6}, 1}, {{0, 0, 12}, -1}});
    Place(0, TrapType::Ramp);
    Place(1, TrapType::Spin);
    Seconds(1);
    EXPECT_EQ(Standing(), 1);
    EXPECT_EQ(Slot(1)->name(), "Spin");
    EXPECT_EQ(Slot(1)->transform().position(), Vec3(0, 0, 6));
    // A spot without a number edits the slot of the tap before it.
    Place(2, TrapType::Ramp);
    Seconds(1);
    EXPECT_EQ(Standing(), 1);
    // The slot comes from the earlier tap but the position from this one, so the trap in slot 1
    // now stands at z = 12.
    EXPECT_EQ(Slot(1)->transform().position(), Vec3(0, 0, 12));
}

TEST_F(ClickSetTrapTest, ClearingRemovesEveryTrapAndIsHarmlessWithNone) {
    LoadCourse(0);
    manager()->ClearAllProps();
    for (int i = 0; i < 3; ++i) Place(i, TrapType::Ramp);
    Seconds(1);
    EXPECT_EQ(Standing(), 3);
    manager()->ClearAllProps();
    Seconds(0.1f);
    EXPECT_EQ(Standing(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i), nullptr);
    manager()->ClearAllProps();
}

TEST_F(ClickSetTrapTest, PlacingATrapOnMapTwoSetsItsMissionsProgress) {
    for (int map : {0, 2}) {
        SCOPED_TRACE("map " + std::to_string(map));
        Reset();
        LoadCourse(map);
        std::vector<MissionMap>& missions = AddMapMissions();
        manager()->SelectSpot(*Spot(0));
        manager()->SetTrap(TrapType::None);
        EXPECT_EQ(missions[2].current, 0) << "removing is no placing";
        Place(0, TrapType::Ramp);
        // Clearing comes before the check on purpose: progress earned by placing must survive the
        // trap's removal.
        manager()->ClearAllProps();
        for (const MissionMap& m : missions)
            EXPECT_EQ(m.current, map == 2 && m.mapNum == 2 ? 1 : 0) << "map mission " << m.mapNum;
    }
}

TEST_F(ClickSetTrapTest, ContentErrorsAreLoggedAndPlaceNothing) {
    LoadCourse(0, {{{0, 0, 0}, 0}, {{0, 0, 6}, 5}, {{0, 0, 12}, 2}});
    Place(0, TrapType::Ramp);
    Seconds(1);
    // Capture begins after the valid placement. The lambda below filters all lines so far by tag,
    // so its count grows from one error to two.
    LogCapture log;
    auto lines = [&log] {
        std::vector<std::string> out;
        for (const LogLine& l : log.Lines())
            if (l.tag == "traps") out.push_back(l.text);
        return out;
    };
    // A type without a template leaves the spot as it was.
    manager()->SelectSpot(*Spot(0));
    manager()->SetTrap(TrapType::Saw);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find("Saw"), std::string::npos) << lines()[0];
    EXPECT_EQ(Slot(0)->name(), "Ramp");
    // A spot whose number is no slot is refused, and the slot being edited stays.
    manager()->SelectSpot(*Spot(2));
    EXPECT_FALSE(manager()->SelectSpot(*Spot(1)));
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_NE(lines()[1].find("Spot1"), std::string::npos) << lines()[1];
    // Still the number and position of spot 2, picked just before; a refused pick must change
    // neither.
    EXPECT_EQ(manager()->obstacleSpawnNum, 2);
    EXPECT_EQ(manager()->spawnPos, Vec3(0, 0, 12));
}

TEST_F(ClickSetTrapTest, ATapOnASpotPicksItsSlotAndLocksTheCamera) {
    struct Case {
        const char* what;
        std::function<void(GameObject& spot)> change;
        bool picked;
    };
    const Case cases[] = {
        {"a spot", [](GameObject&) {}, true},
        {"a spot under a standing trap", [](GameObject&) {}, true},
        {"an object without the tag", [](GameObject& s) { s.SetTag("Untagged"); }, false},
        {"a spot on a layer taps do not reach", [](GameObject& s) { s.SetLayer(14); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // Number 2 differs from the 0 expected when nothing is picked, so a missed tap shows.
        LoadCourse(0, {{{0, 0, 0}, 2}});
        // The tap is the first step of map 0's lesson, which marks the map as started.
        GameObject::Create("Tutorial")->AddComponent<TutorialController>();
        OpenView();
        c.change(*Spot(0));
        // The row is recognised by the word "trap" in its text, so rewording a row can change its
        // set-up. The slot is set directly here, leaving the tap itself for later. As the number
        // is then already 2, the camera lock and the Map0 key are what prove this row's tap.
        if (std::string(c.what).find("trap") != std::string::npos) {
            manager()->obstacleSpawnNum = 2;
            manager()->spawnPos = Vec3(0);
            manager()->SetTrap(TrapType::Ramp);
            Seconds(1);
        }
        const Vec2 centre(640, 360);
        // Removed just before the tap, so finding the key afterwards proves that this tap wrote
        // it.
        PlayerPrefs::DeleteKey("Map0");
        Frame([centre] {
            Input::FeedMouseMove(centre);
            Input::FeedMouseButton(0, true);
        });
        Frame([] { Input::FeedMouseButton(0, false); });
        EXPECT_EQ(manager()->obstacleSpawnNum, c.picked ? 2 : 0);
        EXPECT_EQ(camera()->isLockMouse, c.picked);
        EXPECT_EQ(PlayerPrefs::HasKey("Map0"), c.picked);
    }
}

} // namespace
} // namespace td::test
