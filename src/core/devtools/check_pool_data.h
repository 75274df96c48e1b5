#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// Development scenes: a place holder the test scenes carry for pool checks; it does nothing.
class CheckPoolData : public platform::Component {};

}  // namespace plumvale
