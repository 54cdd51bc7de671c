/*
 * Counts each call of its initialiser and logs a fixed notice.
 */
#include "Kestrion/PublisherServices.h"
#include "engine/core/Log.h"

namespace Orvanta::Kestrion {

void PublisherServices::Initialize() {
    ++initializations;
    engine::Log::Info(kStandInNotice);
}

} // namespace Orvanta::Kestrion
