/*
 * Checks file access from the bottom up: plain operations and atomic replacement, the choice of
 * data and cache folders, and the lookup of packed resources by name. Failures come back as false,
 * an empty optional or empty text, so the tests compare return values throughout. All writing
 * happens in or next to a temp folder.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/files/data_locations.h"
#include "platform/files/files.h"
#include "platform/files/resources.h"
#include "support/temp_dir.h"

using platform::Files;

TEST(Files, BasicOperations) {
  plumvale::test::TempDir dir;
  auto nested = dir / "a/b";
  EXPECT_TRUE(Files::CreateDirectory(nested));
  EXPECT_TRUE(Files::CreateDirectory(nested));  // already there
  auto file = nested / "x.txt";
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_FALSE(Files::ReadText(file));
  EXPECT_TRUE(Files::WriteAtomic(file, std::string_view("one")));
  // Writing over an existing file must work as well as creating one.
  EXPECT_TRUE(Files::WriteAtomic(file, std::string_view("two")));
  EXPECT_EQ(Files::ReadText(file), "two");
  EXPECT_TRUE(Files::Append(file, "+"));
  EXPECT_EQ(Files::ReadText(file), "two+");
  EXPECT_TRUE(Files::Delete(file));
  EXPECT_TRUE(Files::Delete(file));  // gone already: still fine
  EXPECT_FALSE(Files::Exists(file));
  // WriteAtomic does not create missing parent folders; that is left to CreateDirectory.
  EXPECT_FALSE(Files::WriteAtomic(dir / "missing/folder/file", std::string_view("x")));
  // No temp files left behind.
  EXPECT_TRUE(std::filesystem::is_empty(nested));
}

// A writer killed in the middle of replacing a file never leaves a half file in its place.
TEST(Files, HalfWrittenFileNeverReplacesGoodOne) {
  plumvale::test::TempDir dir;
  auto file = dir / "LevelData.txt";
  const std::string good = "good table";
  ASSERT_TRUE(Files::WriteAtomic(file, good));
  // 16 MiB, large enough that writing takes noticeable time and a kill can land in the middle of
  // it.
  const std::string big(16 << 20, 'n');
  // The delays spread the kill from before the write has begun to possibly after it has finished;
  // both ends must leave a whole file too.
  for (int delayMs : {0, 2, 10, 40}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Files::WriteAtomic(file, big);
      // Ends the child without the exit handlers and buffered output it inherited from the test
      // program, which would otherwise run or appear twice.
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayMs * 1000));
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that nothing can still change the file while it is
    // read.
    waitpid(child, nullptr, 0);
    auto now = Files::ReadText(file);
    ASSERT_TRUE(now);
    // The old and the new content are both right; only a mixture or a part is not. The message
    // gives the size, since printing 16 MiB would bury it.
    EXPECT_TRUE(*now == good || *now == big) << "size " << now->size();
    if (*now == big) {
      // A child that finished in time has replaced the file, so the next round needs the good
      // content back.
      ASSERT_TRUE(Files::WriteAtomic(file, good));
    }
  }
}

TEST(DataLocations, ResolutionOrder) {
  using platform::DataLocations;
  // Rows go from strongest to weakest source: argument, PLUMVALE_DATA_DIR, the XDG variables, then
  // HOME. The first two keep the cache inside the data folder, the others keep them apart. A
  // relative XDG path is ignored, and empty texts count as not given.
  struct Case {
    std::optional<std::string> argument;
    std::map<std::string, std::string> env;
    std::string data;
    std::string cache;
  } cases[] = {
      {"/arg", {{"PLUMVALE_DATA_DIR", "/env"}}, "/arg", "/arg/cache"},
      {std::nullopt, {{"PLUMVALE_DATA_DIR", "/env"}, {"HOME", "/h"}}, "/env", "/env/cache"},
      {std::nullopt,
       {{"XDG_DATA_HOME", "/xd"}, {"XDG_CACHE_HOME", "/xc"}, {"HOME", "/h"}},
       "/xd/plumvale",
       "/xc/plumvale"},
      {std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/plumvale", "/h/.cache/plumvale"},
      {std::nullopt,
       {{"HOME", "/h"}, {"XDG_DATA_HOME", "relative"}},
       "/h/.local/share/plumvale",
       "/h/.cache/plumvale"},
      {"",
       {{"PLUMVALE_DATA_DIR", ""}, {"HOME", "/h"}},
       "/h/.local/share/plumvale",
       "/h/.cache/plumvale"},
  };
  for (const auto& c : cases) {
    auto env = [&](const std::string& name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    std::optional<std::filesystem::path> arg;
    // Keeps a missing argument apart from an empty one, which the last row passes on.
    if (c.argument) arg = *c.argument;
    auto loc = DataLocations::Resolve(arg, env);
    EXPECT_EQ(loc.dataFolder, c.data);
    EXPECT_EQ(loc.cacheFolder, c.cache);
  }
}

TEST(Resources, NamesWithoutExtension) {
  plumvale::test::TempDir dir;
  Files::CreateDirectory(dir / "Table");
  // Found below without its ending: .txt and .json are tried for a name, while files such as
  // revision and config.json.android are loaded by their full name.
  Files::WriteAtomic(dir / "Table/SpecCoin.txt", std::string_view("coins"));
  Files::WriteAtomic(dir / "Table/Option.json", std::string_view("options"));
  Files::WriteAtomic(dir / "revision", std::string_view("Last Changed Rev: 12\n"));
  Files::WriteAtomic(dir / "config.json.android", std::string_view("{}"));
  // Built from the temp folder's own unique name, so parallel runs do not meet in the shared
  // parent. The file really exists and ends in .txt, so the lookup with ../ comes back empty
  // because of the path and not because nothing is there.
  auto outsideName = dir.path().filename().string() + "-outside";
  auto outside = dir.path().parent_path() / (outsideName + ".txt");
  Files::WriteAtomic(outside, std::string_view("secret"));
  platform::Resources res(dir.path());
  EXPECT_EQ(res.LoadText("Table/SpecCoin"), "coins");
  EXPECT_EQ(res.LoadText("Table/Option"), "options");
  EXPECT_EQ(res.LoadText("revision"), "Last Changed Rev: 12\n");
  EXPECT_EQ(res.LoadText("config.json.android"), "{}");
  // A missing resource reads as empty text, the same answer as for a refused path, so callers
  // cannot tell the two apart.
  EXPECT_EQ(res.LoadText("Table/Missing"), "");
  EXPECT_TRUE(res.LoadBytes("Table/Missing").empty());
  EXPECT_EQ(res.LoadText("../" + outsideName), "");
  EXPECT_EQ(res.LoadText("/etc/hostname"), "");
  EXPECT_EQ(res.LoadText(""), "");
  // Lies outside the temp folder, whose removal would not take it along.
  Files::Delete(outside);
}

// Uses the default resource root instead of a temp folder and looks only for the name of the
// setting, so its value may change freely.
TEST(Resources, PackedSettingsAreFound) {
  platform::Resources res(platform::Resources::DefaultRoot());
  EXPECT_NE(res.LoadText("settings").find("table_cache_key"), std::string::npos);
}
