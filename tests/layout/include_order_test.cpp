// The folders of src/ include each other in one direction only: the order and the pairs that
// reach each other on purpose are written once, in the README's "Layers" block, and this test
// holds every #include of src/ and server/ against them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds the includes that cross from one folder to another against rules parsed from the README.
// ReadLayers fills a Layers value, whose order the test turns into ranks. The sources are then
// scanned line by line, and FolderOf and IncludedFolder reduce the including file and the included
// one to folder names. A folder listed as a program is held to its own list, while the others may
// include a lower rank or a named pair. Breaches are gathered and reported in one failure.
const fs::path SOURCE = PLUMVALE_SOURCE_DIR;

struct Layers {
  std::vector<std::string> order;                            // lowest first
  std::set<std::pair<std::string, std::string>> pairs;       // both ways
  std::map<std::string, std::vector<std::string>> programs;  // a program and what it may use
};

// The block between "<!-- layers -->" and the next closing fence of the README:
//   order: platform level ...
//   pair: board pieces   why...
//   program: server uses platform
Layers ReadLayers(std::string& error) {
  Layers layers;
  std::ifstream in(SOURCE / "README.md");
  if (!in) {
    error = "README.md cannot be read";
    return layers;
  }
  std::string line;
  // The marker comes before the code fence, so lines count only after it: the first fence opens
  // the block and the second ends the loop.
  bool inBlock = false, seen = false;
  int fences = 0;
  while (std::getline(in, line)) {
    if (!inBlock) {
      if (line.find("<!-- layers -->") != std::string::npos) inBlock = seen = true;
      continue;
    }
    if (line.rfind("```", 0) == 0) {
      if (++fences == 2) break;
      continue;
    }
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "order:") {
      for (std::string f; words >> f;) layers.order.push_back(f);
    } else if (kind == "pair:") {
      std::string a, b;
      words >> a >> b;
      // Stored both ways round, so one lookup of {from, to} finds the pair whichever side includes
      // the other. The words after the two names are left unread.
      layers.pairs.insert({a, b});
      layers.pairs.insert({b, a});
    } else if (kind == "program:") {
      std::string name, uses;
      // The second word is read only to step over it. The map entry arises with the first folder
      // pushed, so a program line without folders adds none.
      words >> name >> uses;
      for (std::string f; words >> f;) layers.programs[name].push_back(f);
    }
  }
  if (!seen) error = "README.md has no <!-- layers --> block";
  return layers;
}

// "src/ui/popups/x.h" -> "ui"; "server/x.cpp" -> "server".
std::string FolderOf(const fs::path& relative) {
  auto it = relative.begin();
  if (it == relative.end()) return {};
  const std::string top = it->string();
  if (top != "src") return top;
  // For a file directly in src/ the second part is its own name: "src/x.cpp" gives "x.cpp".
  ++it;
  return it == relative.end() ? std::string() : it->string();
}

// Where an include names a file of ours: relative to src/, the project root or its own folder.
std::string IncludedFolder(const fs::path& includer, const std::string& target) {
  // The first match wins, so a path that exists both under src/ and beside the includer counts as
  // the one under src/.
  if (fs::exists(SOURCE / "src" / target)) return FolderOf(fs::path("src") / target);
  if (fs::exists(SOURCE / target)) return FolderOf(target);
  const fs::path beside = (SOURCE / includer).parent_path() / target;
  // relative() resolves the dots: "../board/x.h" included from src/ui/ becomes src/board/x.h and
  // gives "board".
  if (fs::exists(beside)) return FolderOf(fs::relative(beside, SOURCE));
  return {};  // a system or library header
}

TEST(IncludeOrder, EveryIncludeFollowsTheLayersOfTheReadme) {
  std::string error;
  const Layers layers = ReadLayers(error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(layers.order.empty()) << "the layers block names no order";
  std::map<std::string, int> rank;
  // The place in the list is the rank: for "order: platform level", platform gets 0 and level gets
  // 1.
  for (size_t i = 0; i < layers.order.size(); ++i) rank[layers.order[i]] = static_cast<int>(i);
  for (const auto& entry : fs::directory_iterator(SOURCE / "src")) {
    if (entry.is_directory()) {
      EXPECT_TRUE(rank.count(entry.path().filename().string()))
          << "src/" << entry.path().filename().string() << " is not in the README's layer order";
    }
  }

  std::vector<std::string> faults;
  int includes = 0;
  for (const char* root : {"src", "server"}) {
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE / root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const fs::path relative = fs::relative(entry.path(), SOURCE);
      const std::string from = FolderOf(relative);
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const auto start = line.find("#include \"");
        // Only blanks may stand before the directive, so an include behind // is skipped.
        if (start == std::string::npos || line.find_first_not_of(" \t") != start) continue;
        // The searched text, quote included, is 10 characters long, so this is the first character
        // of the path.
        const auto open = start + 10;
        const auto close = line.find('"', open);
        if (close == std::string::npos) continue;
        const std::string target = line.substr(open, close - open);
        const std::string to = IncludedFolder(relative, target);
        if (to.empty() || to == from) continue;
        ++includes;
        const std::string where = relative.string() + ":" + std::to_string(number) + ": ";
        // Programs are settled before the ranks, so their folders need no place in the order.
        if (const auto program = layers.programs.find(from); program != layers.programs.end()) {
          const auto& uses = program->second;
          if (std::find(uses.begin(), uses.end(), to) == uses.end())
            faults.push_back(where + from + " may use only its own files and the folders its " +
                             "README line names, not " + to + " (\"" + target + "\")");
          continue;
        }
        // Has to come before the rank.at() calls below, which throw for a name that is not in the
        // map.
        if (!rank.count(from) || !rank.count(to)) {
          faults.push_back(where + "folder " + (rank.count(from) ? to : from) +
                           " is not in the README's layer order");
          continue;
        }
        if (rank.at(to) < rank.at(from) || layers.pairs.count({from, to})) continue;
        faults.push_back(where + from + " includes " + to + " (\"" + target + "\"), which lies " +
                         "above it: a call up the layers is a signal declared in " + from +
                         " and connected in composition/, or the pair is named in the README");
      }
    }
  }
  // Without this floor, a scan that matched nothing would leave the fault list empty and pass.
  EXPECT_GT(includes, 1000) << "the scan found hardly any includes between folders";
  std::ostringstream all;
  for (const std::string& f : faults) all << f << "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " includes against the layer order:\n"
                              << all.str();
}

}  // namespace
