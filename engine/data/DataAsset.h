#pragma once
#include "engine/core/Object.h"
#include <string>

namespace engine {

// Base of authored data assets (paths, catalogues, text). A data asset lists its fields in
// `Describe` like a component and is loaded by Resources from `{ "type": ..., "fields": {...} }`.
// Resources owns loaded assets; callers hold Refs or plain pointers for the life of the cache.
class DataAsset : public Object {
public:
    DataAsset() = default;
    virtual void Describe(Fields& f) { (void)f; }

    // The resource path it was loaded from ("Paths/Level1"); empty for assets made in code.
    const std::string& assetPath() const { return path; }
    void SetAssetPath(std::string assetPath) { path = std::move(assetPath); }

private:
    std::string path;
};

} // namespace engine
