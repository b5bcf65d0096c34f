/*
 * Compares lifetime counters with a constant table of steps and keeps the results in the player's
 * own records. Start first adds the records that are absent, then runs a check that sets
 * completion flags, works out the badge and refreshes the achievements screen if it is shown. A
 * claim marks the record, moves visibility along the chain, passes the coins to the main menu and
 * asks for a new check. Table and records are joined by stt, so that number must stay stable for
 * saved progress to keep its meaning.
 */
#include "game/progress/AchievementManager.h"

#include "engine/core/Assert.h"
#include "game/core/GameManager.h"
#include "game/progress/UIAchievement.h"
#include "game/ui/UIMainMenu.h"

#include <algorithm>
#include <array>

namespace td {

namespace {

using AI = AchievementInfo;
using Step = AchievementManager::Step;

// Nine chains of five, in stt order. Two chains keep older stored names than their titles.
const std::array<Step, AchievementManager::kCount> kSteps = {{
    {1, "dismount", "Complete 5 dismount", "Complete 5 dismount", 5, 2000, &AI::NumberOfDismout},
    {2, "dismount", "Complete 10 dismount", "Complete 10 dismount", 10, 5000, &AI::NumberOfDismout},
    {3, "dismount", "Complete 20 dismount", "Complete 20 dismount", 20, 10000, &AI::NumberOfDismout},
    {4, "dismount", "Complete 50 dismount", "Complete 50 dismount", 50, 15000, &AI::NumberOfDismout},
    {5, "dismount", "Complete 100 dismount", "Complete 100 dismount", 100, 25000, &AI::NumberOfDismout},
    {6, "score", "Score 50000 points", "Score 50000 points", 50000, 2000, &AI::BestScore},
    {7, "score", "Score 200000 points", "Score 200000 points", 200000, 5000, &AI::BestScore},
    {8, "score", "Score 500000 points", "Score 500000 points", 500000, 10000, &AI::BestScore},
    {9, "score", "Score 1000000 points", "Score 1000000 points", 1000000, 15000, &AI::BestScore},
    {10, "score", "Score 2000000 points", "Score 2000000 points", 2000000, 20000, &AI::BestScore},
    {11, "breakBone", "Break bone 200 times", "Break bone 20 times", 200, 2000, &AI::NumberOfBreakBone},
    {12, "breakBone", "Break bone 500 times", "Break bone 50 times", 500, 5000, &AI::NumberOfBreakBone},
    {13, "breakBone", "Break bone 2000 times", "Break bone 200 times", 2000, 10000, &AI::NumberOfBreakBone},
    {14, "breakBone", "Break bone 5000 times", "Break bone 500 times", 5000, 15000, &AI::NumberOfBreakBone},
    {15, "breakBone", "Break bone 10000 times", "Break bone 1000 times", 10000, 25000, &AI::NumberOfBreakBone},
    {16, "dismember", "Dismember 20 parts", "Dismember 20 parts", 20, 2000, &AI::NumberOfDismember},
    {17, "dismember", "Dismember 50 parts", "Dismember 50 parts", 50, 5000, &AI::NumberOfDismember},
    {18, "dismember", "Dismember 100 parts", "Dismember 100 parts", 100, 10000, &AI::NumberOfDismember},
    {19, "dismember", "Dismember 200 parts", "Dismember 200 parts", 200, 20000, &AI::NumberOfDismember},
    {20, "dismember", "Dismember 500 parts", "Dismember 500 parts", 500, 25000, &AI::NumberOfDismember},
    {21, "onAir", "On air for 150 seconds", "On air for 150 seconds", 150, 2000, &AI::TotalTimeOnAir},
    {22, "onAir", "On air for 300 seconds", "On air for 300 seconds", 300, 5000, &AI::TotalTimeOnAir},
    {23, "onAir", "On air for 600 seconds", "On air for 600 seconds", 600, 10000, &AI::TotalTimeOnAir},
    {24, "onAir", "On air for 1000 seconds", "On air for 1000 seconds", 1000, 20000, &AI::TotalTimeOnAir},
    {25, "onAir", "On air for 1800 seconds", "On air for 1800 seconds", 1800, 35000, &AI::TotalTimeOnAir},
    {26, "flips", "Do 200 flips", "Do 20 flips", 200, 2000, &AI::NumberOfFlip},
    {27, "flips", "Do 500 flips", "Do 50 flips", 500, 5000, &AI::NumberOfFlip},
    {28, "flips", "Do 1000 flips", "Do 100 flips", 1000, 10000, &AI::NumberOfFlip},
    {29, "flips", "Do 2500 flips", "Do 250 flips", 2500, 20000, &AI::NumberOfFlip},
    {30, "flips", "Do 5000 flips", "Do 500 flips", 5000, 25000, &AI::NumberOfFlip},
    {31, "breakVehicle", "Break 10 vehicle parts", "Break 10 vehicle parts", 10, 1500, &AI::NumberOfBreakVehiclePart},
    {32, "breakVehicle", "Break 50 vehicle parts", "Break 50 vehicle parts", 50, 3500, &AI::NumberOfBreakVehiclePart},
    {33, "breakVehicle", "Break 100 vehicle parts", "Break 100 vehicle parts", 100, 7500, &AI::NumberOfBreakVehiclePart},
    {34, "breakVehicle", "Break 200 vehicle parts", "Break 200 vehicle parts", 200, 18000, &AI::NumberOfBreakVehiclePart},
    {35, "breakVehicle", "Break 500 vehicle parts", "Break 500 vehicle parts", 500, 25000, &AI::NumberOfBreakVehiclePart},
    {36, "video", "Watch video 10 times", "Watch video 10 times", 10, 10000, &AI::NumberOfWatchVideo},
    {37, "video", "Watch video 20 times", "Watch video 20 times", 20, 25000, &AI::NumberOfWatchVideo},
    {38, "video", "Watch video 50 times", "Watch video 50 times", 50, 35000, &AI::NumberOfWatchVideo},
    {39, "video", "Watch video 80 times", "Watch video 80 times", 80, 55000, &AI::NumberOfWatchVideo},
    {40, "video", "Watch video 100 times", "Watch video 100 times", 100, 100000, &AI::NumberOfWatchVideo},
    {41, "earnCoin", "Earn 12000 coins", "Earn 12000 coins", 12000, 3000, &AI::TotalEarnCoin},
    {42, "earnCoin", "Earn 50000 coins", "Earn 50000 coins", 50000, 10000, &AI::TotalEarnCoin},
    {43, "earnCoin", "Earn 100000 coins", "Earn 100000 coins", 100000, 25000, &AI::TotalEarnCoin},
    {44, "earnCoin", "Earn 200000 coins", "Earn 200000 coins", 200000, 37000, &AI::TotalEarnCoin},
    {45, "earnCoin", "Earn 500000 coins", "Earn 500000 coins", 500000, 50000, &AI::TotalEarnCoin},
}};

// Numbering starts at 1, hence the subtraction: stt 6 gives (6 - 1) % 5 = 0 and opens the second
// chain, while stt 5 gives 4.
bool FirstOfChain(int stt) { return (stt - 1) % AchievementManager::kStepsPerChain == 0; }
// True for 5, 10 and so on up to 45, the steps that have no successor in their chain.
bool LastOfChain(int stt) { return stt % AchievementManager::kStepsPerChain == 0; }

// Does nothing when the main menu or its badge object is absent, so a check can run in a scene
// without the menu.
void ShowBadge(bool show) {
    UIMainMenu* menu = UIMainMenu::Instance();
    if (GameObject* badge = menu ? menu->NoticeAchievement.Get() : nullptr) badge->SetActive(show);
}

} // namespace

// The table is read by position, not searched, so its rows must stay in stt order without gaps:
// StepOf(6) reads kSteps[5], "Score 50000 points".
const Step& AchievementManager::StepOf(int stt) {
    TD_ASSERT(stt >= 1 && stt <= kCount && "achievements are numbered 1 to 45");
    return kSteps[size_t(stt - 1)];
}

// Reads the counter through the member pointer stored in the step, so the five steps of a chain
// share one number. Steps 21 to 25, for example, all read TotalTimeOnAir.
int AchievementManager::CounterOf(int stt, const AchievementInfo& info) { return info.*StepOf(stt).counter; }

// Returns a reference into the player's data, so changes made through it are changes to the
// player's progress.
std::vector<Achievement>& AchievementManager::ListAchievement() {
    static std::vector<Achievement> none;
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        // The fallback list is static and shared between calls. Emptying it here drops whatever an
        // earlier caller added while there was no game manager.
        none.clear();
        return none;
    }
    return gm->playerData.ListAchievement;
}

// Records have to exist before the check, because UpdateAchievementComplete skips a step it cannot
// find.
void AchievementManager::Start() {
    Init();
    CheckAchievement();
}

// Passes the stored name, not the title: step 11 is stored as "Break bone 20 times" but shown as
// "Break bone 200 times". New records start visible only at the head of a chain, that is at 1, 6,
// 11 and so on up to 41.
void AchievementManager::Init() {
    for (const Step& s : kSteps) AddToListQuest(s.stt, s.name, s.target, s.reward, FirstOfChain(s.stt));
}

// A record keeps the target and reward it was created with, and completion and payment use those,
// so editing the table does not alter players who already have the record. Appending may move the
// vector's storage, so do not hold a pointer from Find across this call.
void AchievementManager::AddToListQuest(int stt, const std::string& name, int target, int reward, bool IsActive) {
    if (Find(stt)) return;
    // The record takes reward before target, the reverse of this method's parameters. Both are
    // int, so a swap would compile.
    ListAchievement().emplace_back(stt, name, reward, target, IsActive, false, false);
}

// Searches by stt, so the order of the saved list does not matter. The pointer leads into the
// player's vector and lasts until that vector is changed in size or replaced.
Achievement* AchievementManager::Find(int stt) {
    auto& list = ListAchievement();
    auto it = std::find_if(list.begin(), list.end(), [&](const Achievement& a) { return a.stt == stt; });
    return it == list.end() ? nullptr : &*it;
}

void AchievementManager::CheckAchievement() {
    // The steps below can only switch the badge on, so it has to go off first or it would stay lit
    // after the last claim.
    ShowBadge(false);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (int stt = 1; stt <= kCount; ++stt) UpdateAchievementComplete(stt, CounterOf(stt, gm->playerData.AchievementInfo));
    // Comes after the loop so that the rows show the flags just set. Refresh does not start
    // another check, so the two do not call each other in circles.
    if (UIAchievement* screen = UIAchievement::Shown()) screen->Refresh();
}

// With step 1 (target 5), a counter of 4 leaves the record open and 5 completes it. Nothing here
// clears IsCompleted, so a counter that later drops does not take the completion back.
void AchievementManager::UpdateAchievementComplete(int stt, int current) {
    Achievement* a = Find(stt);
    if (!a) return;
    if (current >= a->target && !a->IsCompleted) a->IsCompleted = true;
    // A completed later step lights the badge too, though it is not visible yet.
    if (a->IsCompleted && !a->IsSearched) ShowBadge(true);
}

// IsSearched is the claimed flag. It is set before any call leaves this class, so a repeated claim
// of the same step stops at the first test.
bool AchievementManager::ClaimAchievement(int stt) {
    Achievement* a = Find(stt);
    if (!a || !a->IsCompleted || a->IsSearched) return false;
    int reward = a->reward;
    a->IsSearched = true;
    // Claiming step 7 hides 7 and shows 8. Claiming step 10 leaves it active, because step 11
    // belongs to another chain and must not be opened from here.
    if (!LastOfChain(stt)) {
        a->IsActive = false;
        if (Achievement* next = Find(stt + 1)) next->IsActive = true;
    }
    // The record is already up to date at this point, so a save made while the coins are added
    // holds the claim and the newly visible step.
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->SetCoin(reward);
    // The badge may have been lit for this step alone, so it has to be worked out again after the
    // claim.
    if (GameManager* gm = GameManager::Instance()) gm->CheckMissionAndAchievement();
    return true;
}

} // namespace td
