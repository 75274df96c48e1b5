/*
 * Loads the packed tables, installs the level and registers the templates in that order, returning
 * false at the first failed step, before InstallMain is reached.
 */
#include "app/packed_level.h"

#include <memory>

#include "board/board_templates.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "pieces/crush_templates.h"

namespace plumvale::app {

bool InstallPackedLevel(int gid) {
  if (!LoadPackedLevelTables(SourceTableDir())) return false;
  std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
  if (!level) return false;
  MapData::InstallMain(std::move(level));
  BoardTemplates::RegisterAll();
  CrushTemplates::RegisterAll();
  return true;
}

}  // namespace plumvale::app
