/*
 * Reads pack manifests, opens zip archives from memory and keeps downloaded packs on disk by name
 * and hash. Fetch checks both with IsSafePackName because they become parts of a path, then
 * answers from the cache if it can. Otherwise it downloads, compares the SHA-256 and only then
 * writes the file.
 */
#include "platform/files/resource_pack.h"

#include <zip.h>

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/files/files.h"
#include "platform/http/http_client.h"
#include "platform/log/log.h"

namespace platform {

// icons-v2.hd passes, art/icons fails on the slash, and a..b fails on the double dot though each
// of its characters is allowed.
bool IsSafePackName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.find("..") != std::string_view::npos) return false;
  // The cast matters because isalnum is undefined for negative char values.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
      return false;
  return true;
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static const char* HEX = "0123456789abcdef";
  std::string out;
  // Two digits per byte, high half first: 0xAF gives 10 then 15, so "af", and 32 digest bytes make
  // 64 characters.
  for (unsigned int i = 0; i < length; ++i) {
    out += HEX[digest[i] >> 4];
    out += HEX[digest[i] & 15];
  }
  return out;
}

std::optional<PackManifest> PackManifest::FromJson(std::string_view text) {
  // With exceptions off, bad text gives a discarded value, which is not an object and so ends in
  // nullopt.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("packs") || !json["packs"].is_object())
    return std::nullopt;
  PackManifest manifest;
  for (const auto& [name, value] : json["packs"].items()) {
    if (!IsSafePackName(name) || !value.is_object()) return std::nullopt;
    Entry entry;
    // A missing hash stays empty, and Fetch refuses an empty hash.
    if (value.contains("hash") && value["hash"].is_string()) entry.hash = value["hash"];
    if (value.contains("dependencies") && value["dependencies"].is_array())
      for (const auto& d : value["dependencies"]) {
        if (!d.is_string() || !IsSafePackName(d.get<std::string>())) return std::nullopt;
        entry.dependencies.push_back(d.get<std::string>());
      }
    manifest.packs_[name] = std::move(entry);
  }
  // An unsafe variant is skipped, whereas an unsafe pack or dependency name rejects the whole
  // manifest.
  if (json.contains("variants") && json["variants"].is_array())
    for (const auto& v : json["variants"])
      if (v.is_string() && IsSafePackName(v.get<std::string>())) manifest.variants_.push_back(v);
  // A cycle would make the loaders wait on each other for ever.
  std::map<std::string, int> state;  // 1 visiting, 2 done
  // Walks depth first. If a needs b and b needs a, both are marked 1 and the second visit to a
  // finds that 1, which is a cycle. A pack shared by two others is already 2 on the second visit
  // and passes. A dependency without an entry counts as a leaf.
  std::function<bool(const std::string&)> acyclic = [&](const std::string& n) {
    int& s = state[n];
    if (s == 1) return false;
    if (s == 2) return true;
    s = 1;
    auto it = manifest.packs_.find(n);
    if (it != manifest.packs_.end())
      for (const auto& d : it->second.dependencies)
        if (!acyclic(d)) return false;
    state[n] = 2;
    return true;
  };
  for (const auto& [name, entry] : manifest.packs_)
    if (!acyclic(name)) {
      Log::Error("pack manifest: dependency cycle through " + name);
      return std::nullopt;
    }
  return manifest;
}

std::vector<std::string> PackManifest::GetAllDependencies(const std::string& name) const {
  auto it = packs_.find(name);
  return it == packs_.end() ? std::vector<std::string>{} : it->second.dependencies;
}

std::string PackManifest::GetAssetBundleHash(const std::string& name) const {
  auto it = packs_.find(name);
  return it == packs_.end() ? std::string{} : it->second.hash;
}

std::unique_ptr<ResourcePack> ResourcePack::FromBytes(std::string bytes) {
  std::unique_ptr<ResourcePack> pack(new ResourcePack());
  // The zip source points into this buffer without copying it, so the bytes move into the pack
  // before the source is made and must stay unchanged while the archive is open.
  pack->bytes_ = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(pack->bytes_.data(), pack->bytes_.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    return nullptr;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    // A failed open leaves the source with the caller; after success the archive owns it.
    zip_source_free(source);
    return nullptr;
  }
  pack->archive_ = archive;
  pack->source_ = source;
  return pack;
}

std::unique_ptr<ResourcePack> ResourcePack::FromFile(const std::filesystem::path& file) {
  auto bytes = Files::ReadText(file);
  if (!bytes) return nullptr;
  return FromBytes(std::move(*bytes));
}

ResourcePack::~ResourcePack() {
  // The destructor body runs before the members go, so bytes_ still exists while the archive
  // closes.
  if (archive_ != nullptr) zip_discard(static_cast<zip_t*>(archive_));  // frees the source too
}

std::vector<std::string> ResourcePack::Names() const {
  std::vector<std::string> names;
  auto* archive = static_cast<zip_t*>(archive_);
  const zip_int64_t n = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < n; ++i)
    if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0))
      names.emplace_back(name);
  return names;
}

std::optional<std::string> ResourcePack::Read(const std::string& entry) const {
  auto* archive = static_cast<zip_t*>(archive_);
  zip_stat_t st;
  if (zip_stat(archive, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return std::nullopt;
  constexpr zip_uint64_t LIMIT = 256u << 20;  // a broken header must not ask for gigabytes
  if (st.size > LIMIT) return std::nullopt;
  zip_file_t* file = zip_fopen(archive, entry.c_str(), 0);
  if (file == nullptr) return std::nullopt;
  std::string out(static_cast<std::size_t>(st.size), '\0');
  const zip_int64_t read = zip_fread(file, out.data(), st.size);
  zip_fclose(file);
  // A short read would leave zero bytes at the tail of out, so only the full size counts.
  if (read < 0 || static_cast<zip_uint64_t>(read) != st.size) return std::nullopt;
  return out;
}

std::filesystem::path PackCache::CachedPath(const std::string& name,
                                            const std::string& hash) const {
  return folder_ / name / (hash + ".zip");
}

bool PackCache::IsVersionCached(const std::string& name, const std::string& hash) const {
  if (!IsSafePackName(name) || !IsSafePackName(hash)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(CachedPath(name, hash), ec);
}

void PackCache::Fetch(const std::string& url, const std::string& name, const std::string& hash,
                      std::function<void(bool ok)> done, std::optional<std::size_t> maxBytes) {
  if (!IsSafePackName(name) || !IsSafePackName(hash)) {
    Log::Error("resource pack: refused the pack name \"" + name + "\"");
    done(false);
    return;
  }
  if (IsVersionCached(name, hash)) {
    done(true);
    return;
  }
  const std::filesystem::path target = CachedPath(name, hash);
  HttpRequest request;
  request.url = url;
  request.maxBodyBytes = maxBytes;
  // Captures copies and not this, so the reply can be handled after the PackCache is gone.
  http_.Send(std::move(request), [target, name, hash, done](const HttpResponse& r) {
    if (!r.ok()) {
      Log::Warning("resource pack " + name + ": download failed (" + r.error + ")");
      done(false);
      return;
    }
    // The comparison is exact and Sha256Hex writes lower case, so a hash with upper-case letters
    // never matches.
    if (Sha256Hex(r.body) != hash) {
      Log::Error("resource pack " + name + ": the download does not match its hash");
      done(false);
      return;
    }
    std::error_code ec;
    // A failure here needs no branch of its own: without the folder, WriteAtomic cannot create its
    // temp file and done gets false.
    std::filesystem::create_directories(target.parent_path(), ec);
    done(Files::WriteAtomic(target, r.body));
  });
}

}  // namespace platform
