#pragma once
#include "engine/storage/Json.h"
#include <cstddef>
#include <string_view>

namespace engine {

// Sets `where.line` and `where.column` (from 1; columns count UTF-8 code points) to those of the
// byte at `offset` of `text` (clamped to its end).
void LocateJsonOffset(std::string_view text, std::size_t offset, JsonError& where);

// Finds where the value at `path` ("Items[2].name", as data errors name places; "" for the whole
// document) begins in the JSON `text`, which must parse, and sets the line and column of `where`.
// False, with `where` unchanged, when the text holds no such value.
bool LocateJsonPath(std::string_view text, std::string_view path, JsonError& where);

} // namespace engine
