#pragma once
// The engine logs through the app's one log.
#include "platform/log/log.h"
