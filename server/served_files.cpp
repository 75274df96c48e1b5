/*
 * Checks names taken from requests and reads files whole into memory for the folder-backed pages.
 */
#include "served_files.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace plumvale::server {

bool PlainFileName(const std::string& name, std::size_t maxLength) {
  if (name.empty() || name.size() > maxLength || name.find("..") != std::string::npos) return false;
  // The cast matters: isalnum is undefined for a negative char.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
      return false;
  return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  // out is left untouched when the file does not open.
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

}  // namespace plumvale::server
