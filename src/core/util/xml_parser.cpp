/*
 * Builds a node tree from XML text in one pass over the characters and answers path queries on it.
 * A node is a keyed map: child elements sit in lists under their name, attributes under "@" plus
 * the name, and the element's own name and text under "_name" and "_text". Parse holds the open
 * element in current and its ancestors in parents, gathering text until a tag shows whose it is.
 * The typed getters all go through GetObject and keep only the kind of result they want.
 */
#include "core/util/xml_parser.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace plumvale {

// Frees the tree with a work list instead of nested destructor calls, so a deeply nested document
// cannot exhaust the stack. Child lists are moved out of each node before it dies, which leaves
// its own destructor nothing to descend into.
XMLNode::~XMLNode() {
  std::vector<std::shared_ptr<XMLNodeList>> pending;
  auto takeLists = [&pending](XMLNode& node) {
    for (auto& entry : node.values)
      if (auto* list = std::get_if<std::shared_ptr<XMLNodeList>>(&entry.second); list && *list)
        pending.push_back(std::move(*list));
  };
  takeLists(*this);
  while (!pending.empty()) {
    std::shared_ptr<XMLNodeList> list = std::move(pending.back());
    pending.pop_back();
    // A list someone else still holds is freed by its last holder.
    if (list.use_count() != 1) continue;
    while (std::shared_ptr<XMLNode> node = list->Pop())
      if (node.use_count() == 1) takeLists(*node);
  }
}

// A missing key and a value that is not a string, such as a child list or a bare attribute's true,
// both give an empty text.
std::string XMLNode::Text(const std::string& key) const {
  const Value* v = Find(key);
  if (v == nullptr) return {};
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  return {};
}

// Path parts alternate between a key and an index into the list found there. For "a>0>@id", part 0
// finds the list of a elements, part 1 takes its first node, and part 2 returns that node's
// attribute. A missing key, an index that is not a whole number or an absent node gives monostate.
XMLNode::Found XMLNode::GetObject(std::string_view path) const {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t cut = path.find('>', start);
    parts.push_back(path.substr(start, cut == std::string_view::npos ? path.npos : cut - start));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  std::shared_ptr<const XMLNode> node;
  const XMLNode* current = this;
  std::shared_ptr<XMLNodeList> list;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i % 2 == 0) {
      const Value* v = current->Find(std::string(parts[i]));
      if (v == nullptr) return std::monostate{};
      if (const auto* l = std::get_if<std::shared_ptr<XMLNodeList>>(v)) {
        list = *l;
        continue;
      }
      // A string or bool ends the walk at once, and any parts after it are not looked at.
      if (const auto* s = std::get_if<std::string>(v)) return *s;
      return std::get<bool>(*v);
    }
    int index = 0;
    auto [p, ec] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), index);
    if (ec != std::errc() || p != parts[i].data() + parts[i].size() || !list)
      return std::monostate{};
    node = list->At(index);
    if (!node) return std::monostate{};
    current = node.get();
  }
  // An odd number of parts stopped on a key, so the result is a list; an even number stopped on an
  // index, so it is a node.
  if (parts.size() % 2 == 1) return list;
  return node;
}

std::shared_ptr<XMLNodeList> XMLNode::GetNodeList(std::string_view path) const {
  Found f = GetObject(path);
  if (auto* l = std::get_if<std::shared_ptr<XMLNodeList>>(&f)) return *l;
  return nullptr;
}

std::shared_ptr<const XMLNode> XMLNode::GetNode(std::string_view path) const {
  Found f = GetObject(path);
  if (auto* n = std::get_if<std::shared_ptr<const XMLNode>>(&f)) return *n;
  return nullptr;
}

// On failure out is left untouched. A text of only whitespace succeeds and gives an empty string;
// an attribute stored as true is not a string and fails.
bool XMLNode::GetValue(std::string_view path, std::string& out) const {
  Found f = GetObject(path);
  const auto* s = std::get_if<std::string>(&f);
  if (s == nullptr) return false;
  std::size_t b = 0, e = s->size();
  while (b < e && std::isspace(static_cast<unsigned char>((*s)[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>((*s)[e - 1]))) --e;
  out = s->substr(b, e - b);
  return true;
}

namespace {

// The text entry exists from the start, so an element without text still answers with an empty
// string.
std::shared_ptr<XMLNode> NewNode() {
  auto node = std::make_shared<XMLNode>();
  node->values["_text"] = std::string();
  return node;
}

// Adds to the text already there, so pieces split by child elements are joined: in
// <a>x<b>y</b>z</a>, a ends with "xz" and b with "y". Clearing pending keeps a piece from being
// added twice.
void AppendText(XMLNode& node, std::string& pending) {
  if (pending.empty()) return;
  auto& text = node.values["_text"];
  if (auto* s = std::get_if<std::string>(&text))
    *s += pending;
  else
    text = pending;
  pending.clear();
}

}  // namespace

std::shared_ptr<XMLNode> XMLParser::Parse(std::string_view content) {
  auto root = NewNode();
  std::shared_ptr<XMLNode> current = root;
  std::vector<std::shared_ptr<XMLNode>> parents;
  std::string text, nodeName, attrName, attrValue;
  bool inElement = false, collectNodeName = false, collectAttributeName = false,
       collectAttributeValue = false, quoted = false, inMetaTag = false, inComment = false,
       inCDATA = false;

  auto storeAttribute = [&](bool bareIsTrue) {
    // A name without a value just before "/>" is stored as true; the other callers store the empty
    // string.
    if (bareIsTrue && attrValue.empty())
      current->values["@" + attrName] = true;
    else
      current->values["@" + attrName] = attrValue;
  };
  auto popParent = [&]() {
    // A closing tag with no open element is ignored, so current never becomes null.
    if (!parents.empty()) {
      current = parents.back();
      parents.pop_back();
    }
  };

  const std::size_t n = content.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = content[i];
    // Past either end of the text a '~' is used, which matches none of the markup tests below and
    // saves a bounds check in each.
    const char cn = i + 1 < n ? content[i + 1] : '~';
    const char cnn = i + 2 < n ? content[i + 2] : '~';
    const char cp = i > 0 ? content[i - 1] : '~';

    if (inMetaTag) {
      if (c == QMARK && cn == GT) {
        inMetaTag = false;
        ++i;
      }
      continue;
    }
    if (!quoted && c == LT && cn == QMARK) {
      inMetaTag = true;
      continue;
    }
    if (inComment) {
      if (cp == DASH && c == DASH && cn == GT) {
        inComment = false;
        ++i;
      }
      continue;
    }
    if (!quoted && c == LT && cn == EXCLAMATION) {
      if (n > i + 9 && content.substr(i, 9) == "<![CDATA[") {
        inCDATA = true;
        // Skips eight characters here and the ninth through the loop's own step, so reading
        // resumes just after the opening marker.
        i += 8;
      } else {
        inComment = true;
      }
      continue;
    }
    if (inCDATA) {
      if (c == SQR && cn == SQR && cnn == GT) {
        inCDATA = false;
        i += 2;
        continue;
      }
      // Characters here join the ordinary text unexamined by the tag handling below, so a lone ">"
      // is kept as written.
      text += c;
      continue;
    }
    if (!inElement) {
      if (c == LT) {
        inElement = true;
        collectNodeName = true;
      } else {
        text += c;
      }
      continue;
    }
    if (collectNodeName) {
      if (c == SPACE || c == GT) {
        if (nodeName.empty()) {
          nodeName += c;
          continue;
        }
        collectNodeName = false;
        if (c == GT) inElement = false;
        if (nodeName[0] == SLASH) {
          // Pending text belongs to the element being closed, so it is stored before current moves
          // to the parent. The name after the slash is not compared with the open element's.
          AppendText(*current, text);
          nodeName.clear();
          popParent();
        } else {
          // Text read before an opening tag belongs to the parent, so it is stored while current
          // still points there.
          AppendText(*current, text);
          auto node = NewNode();
          node->values["_name"] = nodeName;
          auto& slot = current->values[nodeName];
          auto* list = std::get_if<std::shared_ptr<XMLNodeList>>(&slot);
          // Siblings with the same name share one list, created at the first of them. After the
          // slot is assigned, the pointer must be fetched again, because the earlier one did not
          // refer to this list.
          if (list == nullptr || !*list) {
            slot = std::make_shared<XMLNodeList>();
            list = std::get_if<std::shared_ptr<XMLNodeList>>(&slot);
          }
          (*list)->Push(node);
          parents.push_back(current);
          current = node;
          nodeName.clear();
        }
      } else {
        nodeName += c;
      }
      continue;
    }
    // The quoted test lets "/>" stand inside an attribute value. No closing tag will follow this
    // form, so the parent becomes current again here.
    if (!quoted && c == SLASH && cn == GT) {
      if (!attrName.empty()) storeAttribute(true);
      popParent();
      inElement = false;
      collectAttributeName = false;
      collectAttributeValue = false;
      attrName.clear();
      attrValue.clear();
      ++i;
      continue;
    }
    // Only the tag ends here; the element stays current and receives the text and children that
    // follow.
    if (!quoted && c == GT) {
      if (!attrName.empty()) storeAttribute(false);
      inElement = false;
      collectAttributeName = false;
      collectAttributeValue = false;
      attrName.clear();
      attrValue.clear();
      continue;
    }
    if (collectAttributeName) {
      if (c == SPACE || c == EQUALS) {
        collectAttributeName = false;
        collectAttributeValue = true;
      } else {
        attrName += c;
      }
      continue;
    }
    if (collectAttributeValue) {
      if (c == QUOTE || c == QUOTE2) {
        if (quoted) {
          collectAttributeValue = false;
          storeAttribute(false);
          attrName.clear();
          attrValue.clear();
          quoted = false;
        } else {
          quoted = true;
        }
      } else if (quoted) {
        attrValue += c;
      } else if (c == SPACE) {
        collectAttributeValue = false;
        storeAttribute(false);
        attrName.clear();
        attrValue.clear();
      }
      continue;
    }
    if (c == SPACE) continue;
    collectAttributeName = true;
    // This character is already the first of the name, so it is stored now and the next pass
    // carries on from the second.
    attrName = c;
    attrValue.clear();
    quoted = false;
  }
  // The root is a nameless container above the document's own top element, so paths begin with
  // that element's name, as in "a>0".
  return root;
}

}  // namespace plumvale
