/*
 * Loads small JSON sheets into a typed row table and checks what happens to bad rows, a missing
 * row array and broken text. The row array is optional: it is unset in a new sheet, and both
 * OnEnable and LoadJson leave it set, if need be to an empty list.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/sheet_table_asset.h"

namespace plumvale {
namespace {

struct LangRow {
  std::string key;
  std::string en;
};
PLATFORM_JSON_RECORD(LangRow, key, en)

class LangSheet : public SheetTableAsset<LangRow> {};

TEST(SheetTableAsset, ReadsRowsAndSkipsBadOnes) {
  LangSheet sheet;
  // Of the three elements, the bare 7 is no record and is dropped. The last lacks a field but is
  // kept with that field empty, so two rows remain.
  ASSERT_TRUE(sheet.LoadJson(
      R"({"SheetId":"s1","WorksheetName":"Lang","dataArray":[{"key":"OK","en":"Okay"},7,{"key":"NO"}]})"));
  EXPECT_EQ(sheet.SheetId, "s1");
  EXPECT_EQ(sheet.WorksheetName, "Lang");
  ASSERT_EQ(sheet.Rows().size(), 2u);
  EXPECT_EQ(sheet.Rows()[0].en, "Okay");
  EXPECT_EQ(sheet.Rows()[1].key, "NO");
  EXPECT_EQ(sheet.Rows()[1].en, "");
}

TEST(SheetTableAsset, MissingRowsBecomeEmptyOnEnable) {
  LangSheet fresh;
  EXPECT_FALSE(fresh.dataArray.has_value());
  EXPECT_TRUE(fresh.SheetId.empty());
  fresh.OnEnable();
  ASSERT_TRUE(fresh.dataArray.has_value());
  EXPECT_TRUE(fresh.dataArray->empty());

  LangSheet noRows;
  EXPECT_TRUE(noRows.LoadJson(R"({"SheetId":"x"})"));
  ASSERT_TRUE(noRows.dataArray.has_value());
  EXPECT_TRUE(noRows.dataArray->empty());

  LangSheet broken;
  EXPECT_FALSE(broken.LoadJson("{not json"));
  ASSERT_TRUE(broken.dataArray.has_value());
  EXPECT_TRUE(broken.Rows().empty());
}

}  // namespace
}  // namespace plumvale
