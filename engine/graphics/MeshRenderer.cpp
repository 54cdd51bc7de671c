#include "engine/graphics/MeshRenderer.h"
#include "engine/data/Fields.h"
#include "engine/graphics/EnabledList.h"

namespace engine {

using Enabled = EnabledList<MeshRenderer>;

MeshRenderer::MeshRenderer() {
    SetTicks(false, false);
}

MeshRenderer::~MeshRenderer() {
    // Objects freed without hooks (engine reset) never run OnDisable.
    Unlist();
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    return Enabled::Items();
}

void MeshRenderer::Describe(Fields& f) {
    f("mesh", meshKind);
    f.Property("color", &MeshRenderer::color, &MeshRenderer::SetColor);
    f.Property("emission", &MeshRenderer::emission, &MeshRenderer::SetEmission);
}

void MeshRenderer::OnEnable() {
    Enabled::Add(this, listIndex);
}

void MeshRenderer::OnDisable() {
    Unlist();
}

void MeshRenderer::Unlist() {
    // Draw order of opaque meshes does not matter.
    Enabled::Remove(listIndex, [](MeshRenderer& r) -> int& { return r.listIndex; });
}

} // namespace engine
