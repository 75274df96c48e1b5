// A pack host: the game server's pack route over a temporary folder, on an ephemeral loopback
// port, and the zip packs it holds with their manifest.
#pragma once

#include <zip.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/files/files.h"
#include "platform/files/resource_pack.h"
#include "server/game_server.h"
#include "server/sqlite_storage.h"
#include "support/temp_dir.h"

namespace plumvale::test {

// Builds the archive in a memory buffer, with no file on disk, and returns its bytes.
inline std::string MakeZip(const std::map<std::string, std::string>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive drops its reference to the buffer. This extra one keeps the buffer alive
  // for reading afterwards, and zip_source_free below gives it up.
  zip_source_keep(out);
  zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  for (const auto& [name, text] : entries) {
    // The final 0 means libzip neither copies nor frees the text. It is read when zip_close writes
    // the archive, so entries must stay unchanged until then.
    zip_source_t* s = zip_source_buffer(archive, text.data(), text.size(), 0);
    zip_file_add(archive, name.c_str(), s, ZIP_FL_OVERWRITE);
  }
  zip_close(archive);
  zip_source_open(out);
  // Seeking to the end gives the archive's size for the string; the second seek goes back to read
  // from the start.
  zip_source_seek(out, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(out);
  zip_source_seek(out, 0, SEEK_SET);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  zip_source_read(out, bytes.data(), static_cast<zip_uint64_t>(size));
  zip_source_close(out);
  zip_source_free(out);
  zip_error_fini(&error);
  return bytes;
}

// dir_ is declared first, so the folder outlasts the database in it and the server that uses both.
class PackHost {
 public:
  PackHost() : storage_((dir_.path() / "server.sqlite").string()) {
    std::filesystem::create_directories(Folder());
    server::GameServerOptions o;
    o.packsDir = (dir_.path() / "packs").string();
    server_ = std::make_unique<server::GameServer>(storage_, o);
    // EXPECT, because ASSERT cannot be used in a constructor.
    EXPECT_TRUE(server_->Start()) << server_->Error();
  }
  std::filesystem::path Folder() const { return dir_.path() / "packs" / "Linux"; }
  std::string Url() const {
    return "http://127.0.0.1:" + std::to_string(server_->Port()) + "/packs/";
  }

  // Adds a pack with one text asset ("content of <name>" unless given); its manifest entry
  // carries the archive's hash (or a wrong one).
  void Add(const std::string& name, std::vector<std::string> dependencies = {},
           bool wrongHash = false, const std::string& content = {}) {
    const std::string bytes =
        MakeZip({{"asset.txt", content.empty() ? "content of " + name : content}});
    platform::Files::WriteAtomic(Folder() / name, bytes);
    auto& entry = manifest_["packs"][name];
    // The wrong hash is a well-formed SHA-256 of other text, so a mismatch comes from comparing
    // it, not from its format.
    entry["hash"] = wrongHash ? platform::Sha256Hex("other") : platform::Sha256Hex(bytes);
    entry["dependencies"] = dependencies;
  }
  void Variants(std::vector<std::string> names) { manifest_["variants"] = names; }
  // Add and Variants change just the manifest in memory; call this after them to write it out.
  void Publish() {
    platform::Files::WriteAtomic(Folder() / "Linux",
                                 MakeZip({{"manifest.json", manifest_.dump()}}));
  }
  // Deletes the archive but keeps its manifest entry, so a published manifest still lists the
  // pack.
  void Remove(const std::string& name) { std::filesystem::remove(Folder() / name); }

 private:
  TempDir dir_;
  server::SqliteStorage storage_;
  std::unique_ptr<server::GameServer> server_;
  nlohmann::json manifest_ = {{"packs", nlohmann::json::object()}};
};

}  // namespace plumvale::test
