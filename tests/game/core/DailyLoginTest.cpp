/*
 * Starts the game with preferences and a save prepared for a given day, and checks whether the
 * daily-login panel opens and how the login day and the pass count move on. Preferences, save and
 * test day have to be in place before StartGame(), because the manager does its check during that
 * load. The last test goes through a restart to show that a second start on the same day stays
 * quiet.
 */
#include "core/GameFixture.h"

#include "game/save/SaveSystem.h"

namespace td::test {
namespace {

struct LoginCase {
    const char* name;
    int storedDay;        // "DayLogin" before the start; 0: no key
    int storedPass;       // "CountDayLogin" before the start; 0: no key
    int savedDailyLogin;  // PlayerData.DailyLogin in the save; -1: no save
    int today;
    bool panelShown;
    int dailyLogin;
    int pass;             // "CountDayLogin" after the start
    bool taoKey;
};

void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

// A saved day of 8 means that the seven days are over: on a new day it returns to 1 and the pass
// goes from 1 to 2 or from 2 to 3, then stays at 3. Without a stored pass the count starts at 1.
// Days compare by number alone, so a 10 in a later month counts as the same day.
const LoginCase kLoginCases[] = {
    {"FirstStart", 0, 0, -1, 10, true, 1, 1, false},
    {"SameDay", 10, 1, 3, 10, false, 3, 1, false},
    {"NewDayInsideTheWeek", 10, 1, 4, 11, true, 4, 1, false},
    {"NewDayAfterDay7InPass1", 10, 1, 8, 11, true, 1, 2, true},
    {"NewDayAfterDay7InPass2", 10, 2, 8, 11, true, 1, 3, true},
    {"NewDayAfterDay7InPass3", 10, 3, 8, 11, true, 1, 3, true},
    {"NewDayAfterDay7WithoutPassKey", 10, 0, 8, 11, true, 1, 1, false},
    {"SameDayOfALaterMonth", 10, 2, 8, 10, false, 8, 2, false},
};

class DailyLoginTest : public GameTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(DailyLoginTest, Start) {
    const LoginCase& c = GetParam();
    if (c.storedDay) PlayerPrefs::SetInt("DayLogin", c.storedDay);
    if (c.storedPass) PlayerPrefs::SetInt("CountDayLogin", c.storedPass);
    if (c.savedDailyLogin >= 0) {
        PlayerData saved;
        saved.DailyLogin = c.savedDailyLogin;
        // Dated today, so that the manager's reset of the daily counters stays out of the way.
        saved.dailyMission.currentDay = c.today;
        ASSERT_TRUE(SaveSystem::SavePlayer(saved));
    }
    LocalDate::SetDayForTest(c.today);

    LogCapture log;
    UIMainMenu* menu = nullptr;
    // The menu is built after the manager: the check must still reach its panel.
    GameManager* gm = StartGame([&] { menu = AddMenu(); });
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(menu->UIDailyLogin->activeSelf(), c.panelShown);
    EXPECT_EQ(gm->playerData.DailyLogin, c.dailyLogin);
    EXPECT_EQ(PlayerPrefs::GetInt("CountDayLogin", -1), c.pass);
    EXPECT_EQ(PlayerPrefs::GetInt("DayLogin"), c.today);
    EXPECT_EQ(log.Count("tao key"), c.taoKey ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyLoginTest, ::testing::ValuesIn(kLoginCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DailyLoginRestartTest = GameTest;

TEST_F(DailyLoginRestartTest, SecondStartOnTheSameDayShowsNoPanel) {
    UIMainMenu* menu = nullptr;
    StartGame([&] { menu = AddMenu(); });
    EXPECT_TRUE(menu->UIDailyLogin->activeSelf());
    // DailyLogin lives in the save and the last login day in the preferences, which Restart()
    // writes; the second start needs both to know about the first.
    GameManager::Instance()->SaveGame();
    Restart();
    StartGame([&] { menu = AddMenu(); });
    EXPECT_FALSE(menu->UIDailyLogin->activeSelf());
    EXPECT_EQ(GameManager::Instance()->playerData.DailyLogin, 1);
}

} // namespace
} // namespace td::test
