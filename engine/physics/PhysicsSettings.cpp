/*
 * Turns the layer names of a settings asset into pairs kept apart in the LayerCollisionMatrix.
 * ApplyProject loads the asset and hands it to Apply, which looks up both names of each entry. The
 * matrix is global, so the latest call decides it.
 */
#include "engine/physics/PhysicsSettings.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/LayerMask.h"
#include <filesystem>

namespace engine {

void PhysicsSettings::LayerPair::Describe(Fields& f) {
    f("a", a);
    f("b", b);
}

void PhysicsSettings::Describe(Fields& f) {
    f("ignoredLayerPairs", ignoredLayerPairs);
}

bool PhysicsSettings::Apply() const {
    LayerCollisionMatrix::Reset();
    bool ok = true;
    for (std::size_t i = 0; i < ignoredLayerPairs.size(); ++i) {
        const LayerPair& pair = ignoredLayerPairs[i];
        const int a = LayerMask::NameToLayer(pair.a);
        const int b = LayerMask::NameToLayer(pair.b);
        // With both names unknown, the error gives only the first.
        if (a < 0 || b < 0) {
            Log::Error(assetPath() + ": ignoredLayerPairs[" + std::to_string(i) +
                       "] names the unknown layer '" + (a < 0 ? pair.a : pair.b) + "'");
            ok = false;
            continue;
        }
        LayerCollisionMatrix::SetMeet(a, b, false);
    }
    return ok;
}

bool PhysicsSettings::ApplyProject() {
    // Reset before the file check, so that a missing file or failed load leaves no pairs from
    // earlier settings.
    LayerCollisionMatrix::Reset();
    if (!std::filesystem::exists(Resources::root() + "/" + kProjectPath + ".json")) return true;
    const auto* settings = Resources::Load<PhysicsSettings>(kProjectPath);
    return settings && settings->Apply();
}

} // namespace engine
