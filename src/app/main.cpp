// The plumvale executable: reads the command line, opens the host and starts the game there (a
// level to play, a level's board, or the scene flow).
#include <cstdio>
#include <functional>

#include "app/app_host.h"
#include "app/app_options.h"
#include "app/app_start.h"
#include "app/play_start.h"
#include "level/map_data.h"
#include "ui/localisation/localizing_string_manager.h"

int main(int argc, char** argv) {
  plumvale::app::AppOptions opt;
  switch (plumvale::app::ParseAppOptions(argc, argv, opt)) {
    case plumvale::app::ParseResult::Help:
      plumvale::app::PrintUsage(stdout);
      return 0;
    case plumvale::app::ParseResult::Error:
      plumvale::app::PrintUsage(stderr);
      return 2;
    case plumvale::app::ParseResult::Run:
      break;
  }
  if (!opt.lang.empty()) plumvale::LocalizingStringManager::languageOverride = opt.lang;

  plumvale::app::AppHost host(opt);
  if (!host.Open(argv[0])) return 1;
  int status = 1;
  if (plumvale::app::StartGame(opt)) {
    const bool selfPlay = opt.play > 0 && opt.autoplay;
    const long frames = host.Run(selfPlay ? plumvale::app::PlayFinished : std::function<bool()>{});
    status = plumvale::app::FinishGame(opt, frames);
    if (!host.WriteScreenshot()) status = 1;
  }
  plumvale::MapData::InstallMain(nullptr);
  return status;
}
