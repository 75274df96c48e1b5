#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// Development scenes: a place holder the test scenes carry for table saves; it does nothing.
class SaveLocalTable : public platform::Component {};

}  // namespace plumvale
