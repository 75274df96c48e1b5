#include <cstdio>

#include "core/game_info.h"
#include "platform/build_info.h"

int main() {
  std::printf("%s (%s)\n", plumvale::GameName(), platform::EngineName());
  return 0;
}
