#include "Kestrion/HelicopterPlayer.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace Orvanta::Kestrion {

void HelicopterPlayer::Describe(engine::Fields& f) {
    PlayerManager::Describe(f);
    f("helicopterModel", helicopterModel);
}

void HelicopterPlayer::SetActiveWeapon(Weapon* weapon) {
    engine::Transform* model = helicopterModel.Get();
    // Out from under the old weapon first, or hiding that weapon would hide the body too.
    if (model) model->SetParent(&transform(), true);
    PlayerManager::SetActiveWeapon(weapon);
    if (model && activeWeapon) model->SetParent(&activeWeapon->transform(), true);
}

} // namespace Orvanta::Kestrion
