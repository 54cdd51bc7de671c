/*
 * Triggers App's first-use initialisation by calling Levels and dropping the result.
 */
#include "Kestrion/AppEvent.h"
#include "Kestrion/App.h"

namespace Orvanta::Kestrion {

void AppEvent::InitializeApp() {
    App::Levels();
}

} // namespace Orvanta::Kestrion
