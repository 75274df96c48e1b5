#pragma once
// The shared shape of the three spawn-name tables: every kind answers with its template name, a
// kind without a listed row answers with its own member name (a template registered under that
// name is found), and anything out of range answers with the empty name. Built at compile
// time, so the tables are filled before any first use.

#include <array>
#include <cstddef>
#include <string_view>

namespace plumvale {

template <typename Kind, std::size_t N>
class SpawnNameTable {
 public:
  struct Row {
    Kind kind;
    std::string_view name;
  };

  template <std::size_t R>
  constexpr SpawnNameTable(const std::array<std::string_view, N>& members, const Row (&rows)[R])
      : members_(members), names_(members) {
    for (const Row& row : rows) {
      names_[static_cast<std::size_t>(row.kind)] = row.name;
      listed_[static_cast<std::size_t>(row.kind)] = true;
    }
  }

  constexpr std::string_view Get(Kind kind) const {
    const int v = static_cast<int>(kind);
    return InRange(v) ? names_[static_cast<std::size_t>(v)] : std::string_view{};
  }
  constexpr bool HasRow(Kind kind) const {
    const int v = static_cast<int>(kind);
    return InRange(v) && listed_[static_cast<std::size_t>(v)];
  }
  // Colour variants follow their red base kind in colour order; a colour outside 0 to 5 never
  // borrows a neighbouring kind's name.
  constexpr std::string_view GetColored(Kind base, int chipID) const {
    if (chipID < 0 || chipID > 5) return {};
    return Get(static_cast<Kind>(static_cast<int>(base) + chipID));
  }
  constexpr std::string_view MemberName(Kind kind) const {
    const int v = static_cast<int>(kind);
    return InRange(v) ? members_[static_cast<std::size_t>(v)] : std::string_view{};
  }

 private:
  static constexpr bool InRange(int v) { return v >= 0 && v < static_cast<int>(N); }

  std::array<std::string_view, N> members_{};
  std::array<std::string_view, N> names_{};
  std::array<bool, N> listed_{};
};

}  // namespace plumvale
