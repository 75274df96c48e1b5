#include "core/util/xml_parser.h"

#include <gtest/gtest.h>

#include "core/util/string_data_table.h"

namespace plumvale {
namespace {

std::string TextAt(const XMLNode& node, std::string_view path) {
  std::string out;
  EXPECT_TRUE(node.GetValue(path, out)) << path;
  return out;
}

TEST(XMLParserTest, ElementWithAttributesTextAndSlashQuirk) {
  // The child has no space before "/>", so its name keeps the slash and the parent's closing
  // tag closes the child instead.
  auto root = XMLParser::Parse(R"(<item id="7" kind='big'>hello<child/></item><after/>)");
  auto item = root->GetNode("item>0");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Text("_name"), "item");
  EXPECT_EQ(item->Text("@id"), "7");
  EXPECT_EQ(item->Text("@kind"), "big");
  EXPECT_EQ(item->Text("_text"), "hello");
  auto child = item->GetNode("child/>0");
  ASSERT_TRUE(child);
  EXPECT_EQ(child->Text("_name"), "child/");
  // "</item>" closed the child, so "<after/>" opens inside item.
  EXPECT_TRUE(item->GetNode("after/>0"));
  EXPECT_FALSE(root->GetNode("after/>0"));
}

TEST(XMLParserTest, BareAttributes) {
  auto root = XMLParser::Parse("<a><b flag /><c flag></c></a>");
  auto b = root->GetNode("a>0>b>0");
  auto c = root->GetNode("a>0>c>0");
  ASSERT_TRUE(b && c);
  ASSERT_TRUE(b->Has("@flag"));
  EXPECT_TRUE(std::get<bool>(*b->Find("@flag")));
  EXPECT_EQ(c->Text("@flag"), "");
  EXPECT_TRUE(std::holds_alternative<std::string>(*c->Find("@flag")));
}

TEST(XMLParserTest, SplitTextCdataDoctypeAndInstructions) {
  auto root = XMLParser::Parse(
      "<?xml version=\"1.0\"?><!DOCTYPE note SYSTEM \"x\" --><!-- a comment -->"
      "<n>one<i /> two<![CDATA[ <raw> & ]]></n>");
  auto n = root->GetNode("n>0");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->Text("_text"), "one two <raw> & ");
  EXPECT_EQ(TextAt(*root, "n>0>_text"), "one two <raw> &");
  EXPECT_FALSE(root->Has("DOCTYPE"));
}

TEST(XMLParserTest, PathWalks) {
  auto root = XMLParser::Parse("<t><r>a</r><r>b</r></t>");
  ASSERT_TRUE(root->GetNodeList("t>0>r"));
  EXPECT_EQ(root->GetNodeList("t>0>r")->Count(), 2);
  EXPECT_EQ(TextAt(*root, "t>0>r>1>_text"), "b");
  std::string out;
  EXPECT_FALSE(root->GetValue("t>0>r", out));  // a list is no value
  EXPECT_FALSE(root->GetNode("t>0>r>2"));      // past the end
  EXPECT_FALSE(root->GetNode("t>x"));          // not an index
  EXPECT_FALSE(root->GetNode("missing>0"));
  EXPECT_FALSE(root->GetNodeList("t>0>r>0"));  // a node is no list
  // Unclosed elements stay in the tree; text after the last tag belongs to no element.
  auto open = XMLParser::Parse("<a><b>text");
  ASSERT_TRUE(open->GetNode("a>0>b>0"));
  EXPECT_EQ(open->GetNode("a>0>b>0")->Text("_text"), "");
}

TEST(XMLParserTest, DeepNestingParsesAndFreesWithoutRecursion) {
  // Freed element by element down the call stack, this depth overflowed it.
  constexpr int DEPTH = 200000;
  std::string deep;
  for (int i = 0; i < DEPTH; ++i) deep += "<a>";
  deep += "end";
  auto root = XMLParser::Parse(deep);
  std::string path = "a";
  for (int i = 1; i < 50; ++i) path += ">0>a";
  ASSERT_NE(root->GetNodeList(path), nullptr);
  // A node kept past the root's end outlives it with its own subtree.
  std::shared_ptr<const XMLNode> kept = root->GetNode(path + ">0");
  root.reset();
  ASSERT_NE(kept, nullptr);
  std::string text;
  EXPECT_TRUE(kept->GetValue("a>0>a>0>_text", text));
  EXPECT_EQ(text, "");
}

TEST(StringDataTableTest, LoadsOneLanguageAndRefusesDuplicateKeys) {
  const char* xml =
      "<table><StrIndex><Index>HELLO</Index><en> Hello </en><kr>Annyeong</kr></StrIndex>"
      "<StrIndex><Index>BYE</Index><en>Bye</en></StrIndex></table>";
  StringDataTable table;
  ASSERT_TRUE(table.LoadXML(xml, LanguageCode::kr));
  StringData row;
  ASSERT_TRUE(table.LookupData("HELLO", row));
  EXPECT_EQ(row.m_strData, "Annyeong");
  ASSERT_TRUE(table.LookupData("BYE", row));
  EXPECT_EQ(row.m_strData, "");
  EXPECT_FALSE(table.LookupData("NONE", row));

  StringDataTable english;
  ASSERT_TRUE(english.LoadXML(xml, LanguageCode::en));
  ASSERT_TRUE(english.LookupData("HELLO", row));
  EXPECT_EQ(row.m_strData, "Hello");

  EXPECT_FALSE(StringDataTable().LoadXML("", LanguageCode::en));
  StringDataTable dup;
  EXPECT_FALSE(
      dup.LoadXML("<table><StrIndex><Index>K</Index></StrIndex>"
                  "<StrIndex><Index>K</Index></StrIndex></table>",
                  LanguageCode::en));
  EXPECT_EQ(dup.m_Table.size(), 1u);
}

}  // namespace
}  // namespace plumvale
