#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The name under which a damaged file or value is kept aside: `<name>.damaged-<UTC time>`, e.g.
// "preferences.db.damaged-20250102T030405Z", with "-2", "-3", ... added while `taken` says the
// name is in use.
std::string AsideName(std::string_view name, const std::function<bool(const std::string&)>& taken);

} // namespace engine
