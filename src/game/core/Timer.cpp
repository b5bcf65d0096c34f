/*
 * Formats a number of seconds for on-screen labels, as bare seconds or as minutes and seconds. The
 * display methods accept a null label, and DisplayTimeSecond plays its countdown sound even then.
 */
#include "game/core/Timer.h"

#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"

#include <cmath>

namespace td {

void Timer::DisplayTimeSecond(float timeToDisplay, Text* timerText) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::UI_TimeCountDown);
    if (timerText) timerText->SetText(FormatSecond(timeToDisplay));
}

void Timer::DisplayTimeMinute(float timeToDisplay, Text* timerText) {
    if (timerText) timerText->SetText(FormatMinute(timeToDisplay));
}

std::string Timer::FormatSecond(float timeToDisplay) {
    // Whole minutes are dropped and the rest rounded down, so 75.5 shows 15.
    int s = int(std::floor(std::fmod(timeToDisplay, 60.0f)));
    return std::to_string(s);
}

std::string Timer::FormatMinute(float timeToDisplay) {
    int m = int(std::floor(timeToDisplay / 60.0f));
    int s = int(std::floor(std::fmod(timeToDisplay, 60.0f)));
    // The odd "00:05" versus "0:15" is how the menus have always shown it.
    std::string minutes = std::to_string(m);
    if (s >= 10) return minutes + ":" + std::to_string(s);
    // For 65 s, m is 1 and s is 5, giving "1:05".
    if (m >= 1) return minutes + ":0" + std::to_string(s);
    return std::string("0") + minutes + ":0" + std::to_string(s);
}

} // namespace td
