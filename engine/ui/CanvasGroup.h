#pragma once
#include "engine/core/Component.h"

namespace engine {

// Settings for a UI subtree: its opacity, whether it takes pointer events and whether its controls
// respond. Groups combine down the hierarchy (alphas multiply; any group that does not block or
// interact wins) up to and including a group that ignores its parents. Disabled groups count for
// nothing.
class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha() const { return alphaValue; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    // False: the subtree's graphics are not raycast targets (pointer events pass through).
    bool blocksRaycasts() const { return blocksRaycastsValue; }
    void SetBlocksRaycasts(bool value) { blocksRaycastsValue = value; }
    // False: controls in the subtree should not respond (they consult IsInteractable).
    bool interactable() const { return interactableValue; }
    void SetInteractable(bool value) { interactableValue = value; }
    bool ignoreParentGroups() const { return ignoreParentGroupsValue; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroupsValue = value; }

    void Describe(Fields& f) override;

    // The product of the alphas of the groups over `object` (1 with none).
    static float GetAlpha(const SceneObject& object);
    // False when a group over `object` does not block raycasts.
    static bool BlocksRaycasts(const SceneObject& object);
    // False when a group over `object` is not interactable.
    static bool IsInteractable(const SceneObject& object);
    // True when an enabled group is on `object` or above it.
    static bool AnyOver(const SceneObject& object);

protected:
    // Which graphics sit under a group is part of the raycast targets (see UiChanges).
    void OnEnable() override;
    void OnDisable() override;

private:
    float alphaValue = 1;
    bool blocksRaycastsValue = true;
    bool interactableValue = true;
    bool ignoreParentGroupsValue = false;
};

} // namespace engine
