#pragma once
// A device proves its requests with a secret of its own making; the server keeps only the
// secret's hash and compares hashes in constant time, so neither a leaked database nor a
// timing probe gives the secret away.

#include <cstddef>
#include <string>
#include <string_view>

namespace plumvale::server {

// A device's secret is long random text (the game makes 64 hex digits); shorter or longer
// ones are refused so that no guessable key gets registered.
inline constexpr std::size_t MIN_DEVICE_SECRET = 32;
inline constexpr std::size_t MAX_DEVICE_SECRET = 256;

// SHA-256 of the secret as lower-case hex.
std::string DeviceKeyHash(std::string_view secret);
// Equal length and bytes, in time that does not depend on where they differ.
bool SameText(std::string_view a, std::string_view b);

}  // namespace plumvale::server
