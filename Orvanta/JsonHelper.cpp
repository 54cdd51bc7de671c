/*
 * Does the part of array conversion that does not depend on the element type. FromJson calls
 * ParseItems before decoding and ThrowOnErrors after it; both need the original text to turn a
 * problem into a line and column.
 */
#include "Orvanta/JsonHelper.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonLocator.h"
#include <stdexcept>

namespace {

[[noreturn]] void Throw(const engine::JsonError& where) {
    throw std::runtime_error("JSON array: " + where.ToString());
}

} // namespace

std::string JsonHelper::Dump(const Json& document, bool prettyPrint) {
    if (!prettyPrint) return engine::DumpJson(document);
    // The replace handler substitutes invalid UTF-8 in strings, where the library's default would
    // throw.
    return document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

const JsonHelper::Json* JsonHelper::ParseItems(std::string_view json, Json& document) {
    engine::JsonError error;
    if (!engine::ParseJson(json, document, error)) Throw(error);
    if (!document.is_object()) {
        engine::LocateJsonPath(json, "", error);
        error.message =
            std::string("expected an object with \"") + itemsKey + "\", got " + document.type_name();
        Throw(error);
    }
    const auto found = document.find(itemsKey);
    // The pointer refers into document, so the caller must keep that object alive and unchanged
    // while using it.
    return found == document.end() ? nullptr : &*found;
}

void JsonHelper::ThrowOnErrors(std::string_view json, const engine::DataErrors& errors) {
    if (errors.empty()) return;
    const engine::DataError& first = errors.front();
    engine::JsonError where{1, 1, first.path + ": " + first.message};
    engine::LocateJsonPath(json, first.path, where);
    // Only the first error is described; three errors add "(and 2 more)".
    if (errors.size() > 1) where.message += " (and " + std::to_string(errors.size() - 1) + " more)";
    Throw(where);
}
