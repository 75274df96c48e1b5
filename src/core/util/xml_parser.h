#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plumvale {

class XMLNode;

// The child elements of one name, in document order.
class XMLNodeList {
 public:
  int Push(std::shared_ptr<XMLNode> node) {
    nodes_.push_back(std::move(node));
    return static_cast<int>(nodes_.size());
  }
  std::shared_ptr<XMLNode> Pop() {
    if (nodes_.empty()) return nullptr;
    auto last = nodes_.back();
    nodes_.pop_back();
    return last;
  }
  int Count() const { return static_cast<int>(nodes_.size()); }
  std::shared_ptr<XMLNode> At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return nodes_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<std::shared_ptr<XMLNode>> nodes_;
};

// One element: "_name", "_text", "@attribute" (text, or true for a bare attribute before "/>"),
// and a list per child element name.
class XMLNode {
 public:
  using Value = std::variant<std::string, bool, std::shared_ptr<XMLNodeList>>;

  std::map<std::string, Value> values;

  XMLNode() = default;
  XMLNode(const XMLNode&) = default;
  XMLNode(XMLNode&&) = default;
  XMLNode& operator=(const XMLNode&) = default;
  XMLNode& operator=(XMLNode&&) = default;
  // Frees the elements below from a work list, not down the call stack, so a document nested
  // hundreds of thousands deep is let go of like a flat one.
  ~XMLNode();

  bool Has(const std::string& key) const { return values.count(key) != 0; }
  const Value* Find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }
  // Text under a key; empty when absent or not text.
  std::string Text(const std::string& key) const;

  // Walks "key>index>key>..." and gives what it reaches: the value a key finds when it is not a
  // list, the list when the path ends on a key, the node when it ends on an index; monostate when
  // the walk leaves the document.
  using Found = std::variant<std::monostate, std::string, bool, std::shared_ptr<XMLNodeList>,
                             std::shared_ptr<const XMLNode>>;
  Found GetObject(std::string_view path) const;
  std::shared_ptr<XMLNodeList> GetNodeList(std::string_view path) const;
  std::shared_ptr<const XMLNode> GetNode(std::string_view path) const;
  // The text reached, trimmed of white space at both ends, into out; false when the path reaches
  // no text.
  bool GetValue(std::string_view path, std::string& out) const;
};

// A one-pass reader of small XML documents into nested nodes. It is forgiving, not validating:
// closing tags are not matched against their opening names, and a self-closing element needs a
// space before "/>" (without one, the slash stays part of the name).
class XMLParser {
 public:
  static constexpr char DASH = '-';
  static constexpr char EQUALS = '=';
  static constexpr char EXCLAMATION = '!';
  static constexpr char GT = '>';
  static constexpr char LT = '<';
  static constexpr char QMARK = '?';
  static constexpr char QUOTE = '"';
  static constexpr char QUOTE2 = '\'';
  static constexpr char SLASH = '/';
  static constexpr char SPACE = ' ';
  static constexpr char SQR = ']';

  static std::shared_ptr<XMLNode> Parse(std::string_view content);
};

}  // namespace plumvale
