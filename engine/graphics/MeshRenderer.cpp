#include "engine/graphics/MeshRenderer.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

std::vector<MeshRenderer*>& Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

} // namespace

MeshRenderer::MeshRenderer() {
    SetTicks(false, false);
}

MeshRenderer::~MeshRenderer() {
    // Objects freed without hooks (engine reset) never run OnDisable.
    Unlist();
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    return Enabled();
}

void MeshRenderer::Describe(Fields& f) {
    f("mesh", meshKind);
    f.Property("color", &MeshRenderer::color, &MeshRenderer::SetColor);
    f.Property("emission", &MeshRenderer::emission, &MeshRenderer::SetEmission);
}

void MeshRenderer::OnEnable() {
    if (listIndex >= 0) return;
    listIndex = static_cast<int>(Enabled().size());
    Enabled().push_back(this);
}

void MeshRenderer::OnDisable() {
    Unlist();
}

void MeshRenderer::Unlist() {
    if (listIndex < 0) return;
    // Swap-remove keeps disabling O(1); draw order of opaque meshes does not matter.
    auto& list = Enabled();
    MeshRenderer* last = list.back();
    list[static_cast<std::size_t>(listIndex)] = last;
    last->listIndex = listIndex;
    list.pop_back();
    listIndex = -1;
}

} // namespace engine
