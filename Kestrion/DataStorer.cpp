/*
 * Turns the progress record into JSON and back. Reading starts from a new record and fills it
 * field by field through ReadCount, so the result is usable even when FromJson returns false.
 */
#include "Kestrion/DataStorer.h"
#include "engine/storage/Json.h"
#include <climits>

namespace Orvanta::Kestrion {

namespace {

// One saved number; false when it is present but not a count the game can use.
bool ReadCount(const nlohmann::ordered_json& object, const char* key, int& field, std::string& problem,
               int max = INT_MAX) {
    const auto found = object.find(key);
    if (found == object.end()) return true;
    const nlohmann::ordered_json& value = *found;
    // Negative numbers, fractions and strings fail the type test. The range is compared before
    // narrowing, so coins of 3000000000 are refused instead of wrapping in the cast to int.
    if (value.is_number_unsigned() &&
        value.get<unsigned long long>() <= static_cast<unsigned long long>(max)) {
        field = static_cast<int>(value.get<unsigned long long>());
        return true;
    }
    // Problems are appended, so one message can name several bad fields.
    if (!problem.empty()) problem += "; ";
    problem += std::string("'") + key + "' is " + value.dump() + ", expected a whole number from 0 to " +
               std::to_string(max);
    return false;
}

} // namespace

std::string DataStorer::ToJson() const {
    nlohmann::ordered_json json;
    json["currentLevel"] = currentLevel;
    json["coins"] = coins;
    json["rateOnFire"] = rateOnFire;
    json["health"] = health;
    return engine::DumpJson(json);
}

bool DataStorer::FromJson(std::string_view text, DataStorer& out, std::string& problem) {
    out = DataStorer();
    problem.clear();
    nlohmann::ordered_json json;
    std::string parseError;
    if (!engine::ParseJson(text, json, parseError)) {
        problem = "not valid JSON: " + parseError;
        return false;
    }
    if (!json.is_object()) {
        problem = "expected a JSON object, got " + std::string(json.type_name());
        return false;
    }
    bool valid = ReadCount(json, "currentLevel", out.currentLevel, problem, kMaxCurrentLevel);
    // `&=` does not short-circuit as && would, so later fields are still read after a bad one.
    valid &= ReadCount(json, "coins", out.coins, problem);
    valid &= ReadCount(json, "rateOnFire", out.rateOnFire, problem);
    valid &= ReadCount(json, "health", out.health, problem);
    return valid;
}

} // namespace Orvanta::Kestrion
