#pragma once
// Timer: the two countdown label formats the screens use.
#include <string>

namespace td {

class Text;

class Timer {
public:
    /// Writes the whole seconds of the minute into `timerText` and ticks the countdown sound.
    void DisplayTimeSecond(float timeToDisplay, Text* timerText);
    /// Writes minutes and seconds into `timerText`.
    void DisplayTimeMinute(float timeToDisplay, Text* timerText);

    /// Whole seconds of the minute: 7.9 -> "7".
    static std::string FormatSecond(float timeToDisplay);
    /// Minutes and seconds: 5 -> "00:05", 15 -> "0:15", 65 -> "1:05", 615 -> "10:15".
    static std::string FormatMinute(float timeToDisplay);
};

} // namespace td
