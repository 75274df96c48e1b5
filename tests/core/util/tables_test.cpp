/*
 * Checks a dictionary that takes enum or plain int keys, and the shared comparers for int and byte
 * keys. An enum key and its number reach the same entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/dict_enum_key_generic_val.h"
#include "core/util/key_comparers.h"

namespace plumvale {
namespace {

// Sparse and negative values show that keys are not used as positions in an array.
enum class Fruit { Plum = 3, Pear = -2 };

TEST(DictEnumKeyGenericVal, AddGetAndContainment) {
  DictEnumKeyGenericVal<std::string> names;
  names.Add(Fruit::Plum, "plum");
  names.Add(static_cast<int>(Fruit::Pear), "pear");
  EXPECT_TRUE(names.ContainsKey(Fruit::Plum));
  EXPECT_FALSE(names.ContainsKey(0));
  EXPECT_EQ(names.Get(3), "plum");
  EXPECT_EQ(names.Get(Fruit::Pear), "pear");
  // A missing key throws and inserts nothing by default; a second Add of a key throws instead of
  // overwriting.
  EXPECT_THROW(names.Get(7), std::out_of_range);
  EXPECT_THROW(names.Add(Fruit::Plum, "again"), std::invalid_argument);
}

TEST(KeyComparers, SingleInstanceAndIdentityHash) {
  EXPECT_EQ(&IntKeyComparer::Instance(), &IntKeyComparer::Instance());
  EXPECT_TRUE(IntKeyComparer::Instance().Equals(-4, -4));
  EXPECT_FALSE(IntKeyComparer::Instance().Equals(1, 2));
  EXPECT_EQ(IntKeyComparer::Instance().GetHashCode(-17), -17);
  EXPECT_EQ(ByteKeyComparer::Instance().GetHashCode(255), 255);
  EXPECT_TRUE(ByteKeyComparer::Instance().Equals(7, 7));
}

}  // namespace
}  // namespace plumvale
