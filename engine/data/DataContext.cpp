/*
 * Keeps the JSON path in one string that nested scopes grow and cut back, so an error carries its
 * place, and finds clones by binary search.
 */
#include "engine/data/DataContext.h"
#include <algorithm>
#include <functional>

namespace engine {

void DataContext::Error(std::string message) {
    ErrorAt(path_, std::move(message));
}

void DataContext::ErrorAt(std::string path, std::string message) {
    errors_.push_back(DataError{file_, std::move(path), std::move(message)});
}

// `length_` is taken before the key is added, so the destructor restores the parent path:
// "objects[3]" grows to "objects[3].name" and shrinks again.
DataContext::Scope::Scope(DataContext& context, std::string_view key)
    : context_(context), length_(context.path_.size()) {
    if (!context_.path_.empty()) context_.path_ += '.';
    context_.path_ += key;
}

DataContext::Scope::Scope(DataContext& context, std::size_t index)
    : context_(context), length_(context.path_.size()) {
    context_.path_ += '[';
    context_.path_ += std::to_string(index);
    context_.path_ += ']';
}

Object* CopyContext::Map(Object* original) const {
    // Sorts once after the last Add; std::less orders unrelated pointers, which a plain < does not
    // promise.
    if (!sorted_) {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const auto& a, const auto& b) { return std::less<const Object*>()(a.first, b.first); });
        sorted_ = true;
    }
    auto it =
        std::lower_bound(pairs_.begin(), pairs_.end(), original, [](const auto& pair, const Object* key) {
            return std::less<const Object*>()(pair.first, key);
        });
    return it != pairs_.end() && it->first == original ? it->second : original;
}

} // namespace engine
