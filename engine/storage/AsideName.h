#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The name under which a damaged file or value is kept aside: `<name>.damaged-<UTC time>`, e.g.
// "preferences.db.damaged-20250102T030405Z", with "-002", "-003", ... added while `taken` says the
// name is in use.
std::string AsideName(std::string_view name, const std::function<bool(const std::string&)>& taken);

// The name a copy was kept aside from ("dataStorer" for "dataStorer.damaged-20250102T030405Z"), or
// `name` itself when it is no such copy.
std::string_view AsideOrigin(std::string_view name);

// The infix of names kept aside: "<name>.damaged-".
inline constexpr std::string_view kAsideInfix = ".damaged-";

} // namespace engine
