#pragma once

namespace plumvale {
const char* GameName();
}  // namespace plumvale
