#pragma once
#include "engine/data/DataAsset.h"
#include <string>
#include <vector>

namespace engine {

// The project's physics settings, a data asset (Settings/Physics): the pairs of layers, by name,
// that never meet (see LayerCollisionMatrix).
//   { "type": "PhysicsSettings", "fields": { "ignoredLayerPairs": [ { "a": "Bullet", "b": "Bullet" } ] } }
class PhysicsSettings : public DataAsset {
public:
    static constexpr const char* kProjectPath = "Settings/Physics";

    struct LayerPair {
        std::string a;
        std::string b;
        void Describe(Fields& f);
    };

    void Describe(Fields& f) override;

    // Sets the layer collision matrix from these settings (every other pair meets). False, with an
    // error naming the asset and the entry, when a layer name is unknown; the other pairs still apply.
    bool Apply() const;
    // Loads the project's settings from the resource root and applies them; without the file every
    // pair of layers meets. False when the file is damaged or names an unknown layer (logged).
    static bool ApplyProject();

    std::vector<LayerPair> ignoredLayerPairs;
};

} // namespace engine
