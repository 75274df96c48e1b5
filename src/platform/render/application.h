#pragma once
// The app lifecycle lives with the scene runtime; this header stays for the presentation code.
#include "platform/runtime/application.h"
