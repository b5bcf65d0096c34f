#pragma once
// CountCoin: animates a number label from one value to another (the summary's rows and
// coins, the menu's balance).
#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"

namespace td {

class Text;

class CountCoin : public MonoSingleton<CountCoin> {
public:
    /// Counts `text` up from `from` to `to` over `time` seconds in 100 steps. Steps wait real
    /// time while progress follows game time, so a slowed game can end short of `to`.
    /// Several count-ups may run at once; on one label the last writer wins.
    void CountFxCoin(int from, int to, float time, Text* text);
    /// The same count written as "Score: <n>". No caller in the game.
    void CountFxScore(int from, int to, float time, Text* text);

    /// The value a count-up shows at progress `t` (clamped to 0..1).
    static int ValueAt(int from, int to, float t);

private:
    Routine CountRoutine(int from, int to, float time, Ref<Text> text, bool scoreForm);
};

} // namespace td
