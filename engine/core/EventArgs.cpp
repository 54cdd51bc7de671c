/*
 * Defines the virtual destructor and the one shared Empty instance.
 */
#include "engine/core/EventArgs.h"

namespace engine {

EventArgs::~EventArgs() = default;

const EventArgs EventArgs::Empty;

} // namespace engine
