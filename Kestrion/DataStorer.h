#pragma once
#include <climits>
#include <string>
#include <string_view>

namespace Orvanta::Kestrion {

// The player's progress record: level index, coins and the two shop upgrade levels. A new record
// has all four at 0. Saved as compact JSON with the keys in field order:
// {"currentLevel":2,"coins":145,"rateOnFire":1,"health":0}.
class DataStorer {
public:
    // The highest level index: its level number (index + 1) is still an int. The catalogue repeats
    // after its last entry, so stopping there changes which levels come only after two billion.
    static constexpr int kMaxCurrentLevel = INT_MAX - 1;
    // Coins stop at this count instead of overflowing.
    static constexpr int kMaxCoins = INT_MAX;

    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int value) { currentLevel = value; }
    int Coins() const { return coins; }
    void SetCoins(int value) { coins = value; }
    int RateOnFire() const { return rateOnFire; }
    void SetRateOnFire(int value) { rateOnFire = value; }
    int Health() const { return health; }
    void SetHealth(int value) { health = value; }

    // The saved form.
    std::string ToJson() const;

    // Reads a saved form. An absent key leaves its field 0; unknown keys are ignored. Text that is
    // not a JSON object gives a new record; a value that is not a whole number from 0 to its maximum
    // (kMaxCurrentLevel for the level, the int maximum for the others) reads as 0. Both return false with
    // `problem` saying what was wrong and where.
    static bool FromJson(std::string_view text, DataStorer& out, std::string& problem);

private:
    int currentLevel = 0;
    int coins = 0;
    int rateOnFire = 0;
    int health = 0;
};

} // namespace Orvanta::Kestrion
