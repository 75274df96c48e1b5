#pragma once
// What the server's folder-backed pages (fixture pages, the promotion list and media) share: a
// name from a request is only ever a plain file name, and a file is read whole.

#include <cstddef>
#include <filesystem>
#include <string>

namespace plumvale::server {

// Letters, digits, '.', '_' and '-' only, no "..", at most maxLength characters: such a name
// never reaches outside the folder it is looked up in.
bool PlainFileName(const std::string& name, std::size_t maxLength);
// The whole file, as bytes; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace plumvale::server
