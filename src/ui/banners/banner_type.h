/*
 * Kinds of banner, numbered from 0, with -1 for none.
 */
#pragma once

namespace plumvale {

enum class BannerType {
  BannerNone = -1,
  BannerUpdate = 0,
  GettingToken = 1,
  CompleteQuest = 2,
  Max = 3
};

}  // namespace plumvale
