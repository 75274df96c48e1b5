#pragma once
// Where a test leaves what it writes for a look afterwards (frames, pictures): a folder under the
// build tree, whatever folder the test program runs in.

#include <filesystem>
#include <string>
#include <system_error>

#ifndef PLUMVALE_TEST_OUTPUT_DIR
#error "test programs are built with PLUMVALE_TEST_OUTPUT_DIR (tests/CMakeLists.txt)"
#endif

namespace plumvale::test {

// The path of name in the output folder, which is made on first use.
inline std::filesystem::path OutputPath(const std::string& name) {
  const std::filesystem::path dir(PLUMVALE_TEST_OUTPUT_DIR);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir / name;
}

}  // namespace plumvale::test
