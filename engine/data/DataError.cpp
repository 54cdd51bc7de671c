/*
 * Joins file, path and message with ": " and leaves out empty parts, so an error with neither is
 * its bare message.
 */
#include "engine/data/DataError.h"
#include "engine/core/Log.h"

namespace engine {

std::string DataError::ToString() const {
    std::string text = file;
    if (!path.empty()) text += (text.empty() ? "" : ": ") + path;
    if (!text.empty()) text += ": ";
    return text + message;
}

void LogErrors(const DataErrors& errors) {
    for (const DataError& error : errors)
        Log::Error(error.ToString());
}

} // namespace engine
