#include "app/PlayRun.h"

#include "content/characters/CharacterDefs.h"
#include "content/courses/CourseDef.h"
#include "content/courses/Courses.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/character/CharacterCollie.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/LevelLoader.h"
#include "game/editor/BuildMap.h"
#include "game/kits/KitController.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIGamePlay.h"
#include "game/traps/ClickSetTrap.h"
#include "game/traps/SetTrapCamera.h"
#include "game/traps/TrapNumber.h"
#include "game/ui/UIMainMenu.h"
#include "game/vehicles/VehicleController.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

namespace td {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMaxRunSeconds = 240.0f;
constexpr int kMaxLoadFrames = 120;
constexpr int kSeatFrames = 45;  // 0.75 s: the rider is seated and tied on
constexpr float kDefaultPower = 0.8f;
constexpr float kOutOfCourseHeight = -100.0f;
constexpr double kFlightMoment = 1.0;   // seconds after the launch
constexpr float kSummarySeconds = 2.5f;  // the rows count up over 2 s
constexpr double kCrashMoment = 0.25;    // seconds after the first seating joint breaks
// On foot the launch reads the meter three times; the push takes the last reading. A vehicle
// is driven off with the second.
constexpr int kFootReadings = 3;
constexpr int kVehicleReadings = 2;

// With traps: the set-trap view settles on the spots while the traps come alive.
constexpr float kTrapViewSeconds = 1.0f;
// A scripted run fires its kit this long after the launch, in flight; the pin wheel again after
// each of its spins. The kit pictures come a moment after the press and after the missile's burn.
constexpr double kKitFireMoment = 0.8;     // s after the launch
constexpr double kKitRefireSeconds = 1.6;  // s between pin-wheel presses
constexpr double kKitShownAfter = 0.15;    // s
constexpr double kKitBlastShownAfter = 3.1;  // s after the missile's press

// "Spin,None,Saw": one trap type per spot, spots 0 to 2 in order ("None" leaves a spot empty).
std::optional<std::vector<TrapType>> ParseTraps(const std::string& text, std::string& bad) {
    std::vector<TrapType> list;
    std::stringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        std::optional<TrapType> found;
        for (int v = int(TrapType::None); v <= int(TrapType::RocketTurret); ++v)
            if (TrapTypeName(TrapType(v)) == name) found = TrapType(v);
        if (!found) {
            bad = "unknown trap '" + name + "'";
            return std::nullopt;
        }
        list.push_back(*found);
    }
    if (list.empty() || list.size() > size_t(ClickSetTrap::kSlots) || text.back() == ',') {
        bad = "one to three traps, comma separated: '" + text + "'";
        return std::nullopt;
    }
    return list;
}

// The course's spot for slot `slot` in the set-trap camera's spot group of `map`.
GameObject* SpotFor(SetTrapCamera& camera, int map, int slot) {
    if (map < 0 || map >= int(camera.listTarget.size())) return nullptr;
    GameObject* group = camera.listTarget[size_t(map)].Get();
    if (!group) return nullptr;
    for (Transform* child : group->transform().children())
        if (TrapNumber* number = child->gameObject()->GetComponent<TrapNumber>(); number && number->trapNum == slot)
            return child->gameObject();
    return nullptr;
}

std::optional<int> ParseMap(const std::string& text) {
    int map = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), map);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!Resources::HasPrefab("Maps/" + std::to_string(map))) return std::nullopt;
    return map;
}

std::optional<CharacterType> ParseCharacter(const std::string& text) {
    for (int v = int(CharacterType::Stickman); v <= int(CharacterType::Ironman); ++v)
        if (CharacterTypeName(CharacterType(v)) == text) return CharacterType(v);
    return std::nullopt;
}

std::optional<VehicleType> ParseVehicle(const std::string& text) {
    for (int v = int(VehicleType::None); v <= int(VehicleType::Wheelchair); ++v)
        if (VehicleTypeName(VehicleType(v)) == text) return VehicleType(v);
    return std::nullopt;
}

std::optional<KitType> ParseKit(const std::string& text) {
    for (int k = int(KitType::None); k <= int(KitType::PinWheel); ++k)
        if (KitTypeName(KitType(k)) == text) return KitType(k);
    return std::nullopt;
}

std::string BuiltMaps() {
    // Every course that did load, even when one before it did not.
    std::string list;
    for (int map = 0; map < kBuiltCourses; ++map)
        if (Resources::HasPrefab("Maps/" + std::to_string(map))) list += (list.empty() ? "" : ", ") + std::to_string(map);
    return list.empty() ? "none" : list;
}

void Frames(int n) {
    for (int i = 0; i < n && !Engine::QuitRequested(); ++i) Engine::RunFrame(kFrame);
}

GameObject* MainBody() {
    CharacterController* cc = CharacterController::Instance();
    PlayerController* pc = cc ? cc->currentCharacter.Get() : nullptr;
    if (!pc) return nullptr;
    auto* body = pc->gameObject()->GetComponentInChildren<CharacterCollie>(true);
    return body ? body->gameObject() : nullptr;
}

// The character's seating joints that hold it to a vehicle now.
int SeatingJoints() {
    CharacterController* cc = CharacterController::Instance();
    PlayerController* pc = cc ? cc->currentCharacter.Get() : nullptr;
    if (!pc) return 0;
    int count = 0;
    for (FixedJoint* joint : pc->gameObject()->GetComponentsInChildren<FixedJoint>(true))
        if (joint->connectedBody()) ++count;
    return count;
}

bool LoadingScreenShown() {
    LevelLoader* loader = LevelLoader::Instance();
    GameObject* screen = loader ? loader->loadingScreen.Get() : nullptr;
    return screen && screen->activeSelf();
}

// The stored serial numbers of the custom maps, for an error line.
std::string StoredCustomMaps(const PlayerData& player) {
    std::string list;
    for (const MapEditor& m : player.ListMapEditor) list += (list.empty() ? "" : ", ") + std::to_string(m.stt);
    return list.empty() ? "none" : list;
}

// Starts custom map `stt` as the custom-map list's play button does. False, with `error`, when
// the save has no such map or the map cannot be played.
bool StartCustomMap(int stt, std::string& error) {
    GameManager* gm = GameManager::Instance();
    BuildMap* builder = BuildMap::Instance();
    if (!gm || !builder) {
        error = "--custom: the game has no custom-map builder";
        return false;
    }
    const MapEditor* map = gm->playerData.FindMapEditor(stt);
    if (!map) {
        error = "--custom: no custom map " + std::to_string(stt) + " in the save (stored: " +
                StoredCustomMaps(gm->playerData) + ")";
        return false;
    }
    if (!builder->PlayEditorBtn(stt, map->nameMap)) {
        error = "--custom: custom map " + std::to_string(stt) + " has no usable character";
        return false;
    }
    return true;
}

// Starts the course the way the map screen does, or loads it directly without a menu.
void StartCourse(int map) {
    if (UIMainMenu* menu = UIMainMenu::Instance()) {
        // As the Play button and the course list do: the background goes, the map counts as
        // started, the course loads.
        if (Image* bg = menu->bg.Get()) bg->gameObject()->SetActive(false);
        menu->ShowSelectMap(false);
        // Past the login calendar a new day opens, as a player closes it.
        if (GameObject* calendar = menu->UIDailyLogin.Get()) calendar->SetActive(false);
        if (GameManager* gm = GameManager::Instance()) gm->playerData.UpdateListMapPlayer(map);
        menu->PlayBtn(map);
        return;
    }
    GameManager::MapNumber = map;
    GameManager::gameState = GameState::Menu;
    SceneManager::LoadSceneAsync(1);
}

} // namespace

std::string RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["map"] = map;
    if (custom >= 0) j["custom"] = custom;
    j["course"] = course;
    j["character"] = character;
    j["vehicle"] = vehicle;
    j["kit"] = kit;
    j["kitUses"] = kitUses;
    j["power"] = power;
    j["seed"] = seed;
    j["scores"] = {{"DamageScore", DamageScore},           {"AirTimeScore", AirTimeScore},
                   {"FlipScore", FlipScore},               {"BoneBreakingScore", BoneBreakingScore},
                   {"VehicleBreakingScore", VehicleBreakingScore}, {"DismemberScore", DismemberScore}};
    j["seatingJointsTorn"] = seatingJointsTorn;
    j["score"] = score;
    j["coins"] = coins;
    j["simulatedSeconds"] = simulatedSeconds;
    j["frames"] = frames;
    j["ended"] = ended;
    return j.dump();
}

bool CheckRunOptions(const AppOptions& o, std::string& error) {
    if (!ParseMap(o.play)) {
        error = "--play: unknown map '" + o.play + "' (built courses: " + BuiltMaps() + ")";
        return false;
    }
    if (!o.character.empty() && !ParseCharacter(o.character)) {
        error = "--character: unknown character '" + o.character + "'";
        return false;
    }
    if (!o.vehicle.empty() && !ParseVehicle(o.vehicle)) {
        error = "--vehicle: unknown vehicle '" + o.vehicle + "'";
        return false;
    }
    if (!o.kit.empty() && !ParseKit(o.kit)) {
        error = "--kit: unknown kit '" + o.kit + "' (C4, Missile, PinWheel or None)";
        return false;
    }
    if (std::string bad; !o.traps.empty() && !ParseTraps(o.traps, bad)) {
        error = "--traps: " + bad;
        return false;
    }
    const bool custom = *ParseMap(o.play) == BuildMap::numMapEditor;
    if (custom && o.custom < 0) {
        error = "--play " + o.play + ": a custom map needs --custom N (its serial number)";
        return false;
    }
    if (!custom && o.custom >= 0) {
        error = "--custom: only works with --play " + std::to_string(BuildMap::numMapEditor);
        return false;
    }
    return true;
}

bool PlayRun(const AppOptions& o, RunReport& report, std::string& error,
             const std::function<void(const std::string& moment)>& onMoment) {
    auto moment = [&](const char* name) {
        if (onMoment) onMoment(name);
    };
    if (!CheckRunOptions(o, error)) return false;
    const int map = *ParseMap(o.play);
    const bool custom = map == BuildMap::numMapEditor;
    // A custom map brings its own character; --character overrides it.
    const bool ownCharacter = custom && o.character.empty();
    CharacterType character = o.character.empty() ? CharacterType::StickUgly : *ParseCharacter(o.character);
    const float power = o.power >= 0 ? o.power : kDefaultPower;
    const VehicleType vehicle = o.vehicle.empty() ? VehicleType::None : *ParseVehicle(o.vehicle);

    // Without its characters no course can load; the table at fault says why.
    if (const std::string& bad = CharacterTablesError(); !bad.empty()) {
        error = "--play: the characters did not load: " + bad;
        return false;
    }
    const KitType kit = o.kit.empty() ? KitType::None : *ParseKit(o.kit);
    if (!ownCharacter) CharacterController::CharacterType = character;
    VehicleController::VehicleType = vehicle;
    // The character's kit mount shows the selection when it comes alive.
    KitController::currentKit = kit;
    if (!custom) StartCourse(map);
    else if (!StartCustomMap(o.custom, error)) return false;
    UIGamePlay* ui = nullptr;
    for (int i = 0; i < kMaxLoadFrames && !(ui = UIGamePlay::Instance()); ++i) Frames(1);
    CharacterController* cc = CharacterController::Instance();
    if (!ui || !cc) {
        error = "--play: the course scene of map " + std::to_string(map) + " did not load";
        return false;
    }
    // The loading screen goes a moment after the course is in.
    for (int i = 0; i < kMaxLoadFrames && LoadingScreenShown(); ++i) Frames(1);
    // A scripted run plays the asked character whether or not the save owns it.
    if (!ownCharacter) cc->SetUpCurrentCharacter(character);
    Frames(2);  // the character settles into its pose
    PlayerController* pc = cc->currentCharacter.Get();
    if (ownCharacter && pc) character = pc->characterType;
    if (!pc || pc->characterType != character) {
        error = "--character: no template for '" + std::string(CharacterTypeName(character)) + "'";
        return false;
    }
    if (vehicle != VehicleType::None) {
        VehicleController* vc = VehicleController::Instance();
        if (!vc || !vc->currentVehicle) {
            error = "--vehicle: no template for '" + o.vehicle + "'";
            return false;
        }
        // The seating joints come half a second after the pose; the player launches later.
        Frames(kSeatFrames);
    }
    const int seatedJoints = SeatingJoints();
    moment("ready");

    // Nothing points at the screen in a scripted run: the pointer hit tests can rest.
    EventSystem* events = EventSystem::current();
    if (events) events->SetEnabled(false);

    if (!o.traps.empty()) {
        // As a player would: PROPS, then on each spot a tap and a pick from the list.
        std::string bad;
        const std::vector<TrapType> traps = *ParseTraps(o.traps, bad);
        SetTrapCamera* camera = SetTrapCamera::Current();
        ClickSetTrap* manager = ClickSetTrap::Instance();
        if (!camera || !manager) {
            error = "--traps: the course scene has no trap placement";
            return false;
        }
        camera->ObstacleBtn();
        Frames(1);
        for (size_t slot = 0; slot < traps.size(); ++slot) {
            GameObject* spot = SpotFor(*camera, map, int(slot));
            if (!spot) {
                error = "--traps: map " + std::to_string(map) + " has no trap spot " + std::to_string(slot);
                return false;
            }
            manager->SelectSpot(*spot);
            manager->SetTrap(traps[slot]);
        }
        Frames(int(kTrapViewSeconds / kFrame));
        moment("traps");
        ui->ExitUISelectTrap();
        Frames(1);
    }

    ui->DismoutingBtnDown();
    Frames(1);
    ui->dismoutingBtn.PresetFor(power, vehicle == VehicleType::None ? kFootReadings : kVehicleReadings,
                                Time::deltaTime());
    ui->DismoutingBtnUp();
    const double launchTime = Time::timeDouble();
    const int launchFrame = Time::frameCount();
    const auto wallStart = std::chrono::steady_clock::now();
    bool flightShown = false, crashShown = false, kitShown = false, blastShown = false;
    double crashTime = -1, firstKitTime = -1;
    int kitUses = 0, kitTries = 0;
    const int kitPresses = kit == KitType::PinWheel ? 3 : kit == KitType::None ? 0 : 1;
    Frames(1);
    moment("launch");
    while (GameManager::gameState == GameState::Playing && Time::timeDouble() - launchTime < kMaxRunSeconds &&
           !Engine::QuitRequested()) {
        Frames(1);
        const double sinceLaunch = Time::timeDouble() - launchTime;
        if (kitTries < kitPresses && sinceLaunch >= kKitFireMoment + kKitRefireSeconds * kitTries) {
            ++kitTries;
            // As the player would: the fire-kit button, while it shows.
            if (ui->useKitBtn && ui->useKitBtn->activeSelf()) {
                ui->UseKitBtn();
                if (kitUses++ == 0) firstKitTime = Time::timeDouble();
            }
        }
        if (firstKitTime >= 0 && !kitShown && Time::timeDouble() - firstKitTime >= kKitShownAfter) {
            kitShown = true;
            moment("kit");
        }
        if (kit == KitType::Missile && firstKitTime >= 0 && !blastShown &&
            Time::timeDouble() - firstKitTime >= kKitBlastShownAfter) {
            blastShown = true;
            moment("kitblast");
        }
        if (!flightShown && Time::timeDouble() - launchTime >= kFlightMoment) {
            flightShown = true;
            moment("flight");
        }
        // Only a run that is pictured looks for the crash: the count walks the character.
        if (onMoment && !crashShown) {
            if (crashTime < 0 && SeatingJoints() < seatedJoints) crashTime = Time::timeDouble();
            if (crashTime >= 0 && Time::timeDouble() - crashTime >= kCrashMoment) {
                crashShown = true;
                moment("crash");
            }
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const bool ended = GameManager::gameState == GameState::GameOver;
    if (events) events->SetEnabled(true);
    GameObject* body = MainBody();
    const bool fell = body && body->transform().position().y < kOutOfCourseHeight;

    report = RunReport{};
    report.map = map;
    if (custom) {
        report.custom = o.custom;
        if (GameManager* gm = GameManager::Instance())
            if (const MapEditor* m = gm->playerData.FindMapEditor(o.custom)) report.course = m->nameMap;
    } else if (CourseDef def; LoadCourseDef(map, def)) {
        report.course = def.name;
    }
    report.character = std::string(CharacterTypeName(character));
    report.vehicle = std::string(VehicleTypeName(vehicle));
    report.kit = std::string(KitTypeName(kit));
    report.kitUses = kitUses;
    report.seatingJointsTorn = seatedJoints - SeatingJoints();
    report.power = power;
    report.seed = o.seed;
    report.simulatedSeconds = float(Time::timeDouble() - launchTime);
    report.frames = Time::frameCount() - launchFrame;
    report.ended = !ended ? "timeout" : fell ? "fell" : "rest";
    report.wallSeconds = wall;
    if (SummaryScore* tally = SummaryScore::Instance()) {
        report.DamageScore = tally->DamageScore;
        report.AirTimeScore = tally->AirTimeScore;
        report.FlipScore = tally->FlipScore;
        report.BoneBreakingScore = tally->BoneBreakingScore;
        report.VehicleBreakingScore = tally->VehicleBreakingScore;
        report.DismemberScore = tally->DismemberScore;
    }
    report.score = ui->score;
    report.coins = ended ? ui->GetCoin() : 0;
    // Let the summary count up and its progress check run, as they would on screen.
    if (ended) {
        Frames(int(kSummarySeconds / kFrame));
        moment("summary");
    }
    return true;
}

int PlayScriptedRun(const AppOptions& options) {
    RunReport report;
    std::string error;
    if (!CheckRunOptions(options, error)) {
        std::fprintf(stderr, "tumbledown: %s\n", error.c_str());
        return 2;
    }
    if (!PlayRun(options, report, error)) {
        std::fprintf(stderr, "tumbledown: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", report.ToJson().c_str());
    std::fflush(stdout);
    return report.ended == "timeout" ? 1 : 0;
}

} // namespace td
