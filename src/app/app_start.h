#pragma once
// The starts of plumvale: which scenes a command line registers and loads, and what the run
// reports when it ends.

#include "app/app_options.h"

namespace plumvale::app {

// Registers and loads the start's first scene in the open host; false when its level cannot be
// played or its popup is not known (with a line on stderr).
bool StartGame(const AppOptions& options);

// The run is over after `frames`: prints the start's result line and returns the exit status.
int FinishGame(const AppOptions& options, long frames);

}  // namespace plumvale::app
