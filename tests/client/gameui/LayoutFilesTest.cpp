// Checks the packaged layouts against the format in data/README.md, the art and the code that names them.

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "engine/base/Text.h"
#include "native/FileUtils.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using Faults = std::vector<std::string>;

// The fields of each type: "#" marks a number, "@" an atlas frame, and a trailing "!" one that must be there.
const std::map<std::string, std::string> FIELDS = {
    {"layout", "#w! #h!"},
    {"btn", "@pn! txt #tfs #r #g #b"},
    {"btn2", "@pn! @ps! txt #tfs #r #g #b"},
    {"btn3", "@pn! @ps! @pd! txt #tfs #r #g #b"},
    {"toggle", "@pn! @ps! txt #tfs"},
    {"img", "@p! #sx #sy"},
    {"img9", "@p! #w! #h! #cx #cy #cw #ch"},
    {"text", "#w! #h! txt #tfs #ta #r #g #b"},
    {"rich", "#w! #h!"},
    {"check", "@normal1! @normal2! @select1 @disable1 @disable2"},
    {"scroll", "#w! #h! #dir"},
    {"list", "#w! #h!"},
    {"page", "#w! #h!"},
    {"prog", "@progress! @bg"},
    {"prog9", "@progress! #w! #h! #cx #cy #cw #ch"},
    {"slider", "@ball! @progress! @bar!"},
    {"edit", "@p! #w! #h! #ifg #imd"},
    {"ph", ""},
};

// An empty frame name means no picture.
bool Fits(const Json& value, char kind) {
  // A field marked with neither sign passes its own first letter as `kind`, so it falls through to
  // the string check, which then accepts whatever text it holds.
  if (kind == '#') return value.IsNumber();
  return value.IsString() &&
         (kind != '@' || value.AsString().empty() || XUI::GetSpriteFrame(value.AsString()));
}

// Records each fault and goes on, so one run reports a whole tree. `where` is the path that the
// messages start with, such as "root/a" for the child "a" of "root".
void CheckNode(const Json& node, const std::string& where, Faults& faults) {
  const auto type = FIELDS.find(node["t"].AsString());
  if (type == FIELDS.end()) {
    faults.push_back(where + ": unknown type");
    // Without rules for the type there is nothing to hold the node against, so its children are
    // not visited either.
    return;
  }
  // Known fields are erased from this copy as they are checked; what is left at the end is
  // unknown.
  Json unread = node;
  // The type's own rules may repeat a common field: a layout has both "#w" and "#w!". Trimming
  // matters for "ph", whose own rules are empty, since front() below must not meet the empty field
  // that a trailing space could yield.
  const std::string rules = "t! n #x #y #w #h " + type->second;
  for (std::string_view field : SplitText(TrimText(rules), " ")) {
    // The marks are read before they are cut off: "@pn!" gives the kind '@' and a required field,
    // and leaves the name "pn".
    const char kind = field.front();
    const bool is_required = field.ends_with('!');
    if (kind == '#' || kind == '@') field.remove_prefix(1);
    if (is_required) field.remove_suffix(1);
    // A field that is present must fit even when it is optional; an absent one is a fault only
    // when it is required.
    if (node.Has(field) ? !Fits(node[field], kind) : is_required) {
      faults.push_back(fmt::format("{}: bad or missing {}", where, field));
    }
    unread.Erase(field);
  }
  // A "c" that is not an array stays in the copy and is reported as unknown. A "ph" node may carry
  // extra fields.
  if (node["c"].IsArray()) unread.Erase("c");
  if (type->first != "ph" && unread.Size() > 0) faults.push_back(where + ": unknown fields " + unread.Dump());
  for (const Json& child : node["c"].Items()) CheckNode(child, where + "/" + child["n"].AsString(), faults);
}

// Windows find their roots by name, so each root needs one that no other root of its module has.
void CheckRootNames(const Json& module, const std::string& name, Faults& faults) {
  std::set<std::string> seen;
  int position = 0;
  for (const Json& root : module.Items()) {
    const std::string root_name = root["n"].AsString();
    ++position;
    // The first root of a name passes and the later ones are reported, by one-based position
    // because the name cannot tell them apart.
    if (root_name.empty() || !seen.insert(root_name).second) {
      faults.push_back(fmt::format("{} {}: a root without a name of its own", name, position));
    }
  }
}

// The layout roots that a source file names: "x_cfg", "root" or CONSTANT, "root" where CONSTANT = "x_cfg" in
// that file.
std::vector<std::pair<std::string, std::string>> FindNamedRoots(std::string source) {
  // Group 2 keeps its quotes, so it can stand in for the constant as a complete literal.
  static const std::regex constant(R"re((\w+)(?:\[\])? = ("\w+_ui_cfg"))re");
  static const std::regex root(R"re("(\w+_ui_cfg)",\s*"(\w+)")re");
  if (source.find("_ui_cfg") == std::string::npos) return {};
  source = std::regex_replace(source, std::regex("//.*"), "");
  // Regex iterators point into the string they search, so the constants are looked up in a copy
  // while `source` is rewritten.
  const std::string original = source;
  for (std::sregex_iterator it(original.begin(), original.end(), constant), end; it != end; ++it) {
    // With OWN = "a_ui_cfg", `{OWN, "x"` turns into `{"a_ui_cfg", "x"`, which the second pattern
    // can match. The comma leaves the definition itself alone.
    source = ReplaceAll(source, (*it)[1].str() + ",", (*it)[2].str() + ",");
  }
  std::vector<std::pair<std::string, std::string>> roots;
  for (std::sregex_iterator it(source.begin(), source.end(), root), end; it != end; ++it) {
    roots.emplace_back((*it)[1], (*it)[2]);
  }
  return roots;
}

class LayoutFilesTest : public testing::Test {
 protected:
  static std::vector<std::filesystem::path> FilesBelow(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    // Passing an error code turns a missing folder into an empty list instead of an exception.
    std::error_code missing_folder;
    const std::string root = FileUtils::Instance->getPackageRoot() + folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, missing_folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
  }

  test::TestUi ui_;
};

TEST_F(LayoutFilesTest, EveryModuleFollowsTheFormat) {
  Faults faults;
  for (const auto& file : FilesBelow("data/ui")) {
    const std::string name = file.stem();
    const Json module = ConfigManager::Instance->GetUiConfig(name);
    EXPECT_TRUE(module.IsArray()) << name;
    int position = 0;
    for (const Json& root : module.Items()) CheckNode(root, fmt::format("{} {}", name, ++position), faults);
    CheckRootNames(module, name, faults);
  }
  EXPECT_EQ(faults, Faults());
}

// Reads the sources as text, so a root is checked without running the code that opens it.
TEST_F(LayoutFilesTest, EveryRootThatTheCodeNamesExists) {
  for (const auto& file : FilesBelow("src/client")) {
    for (const auto& [module, root] : FindNamedRoots(FileUtils::Instance->getStringFromFile(file.string()))) {
      EXPECT_NE(LoadLayout(module, root), nullptr) << file << " names " << module << " " << root;
    }
  }
}

TEST_F(LayoutFilesTest, TheChecksThemselvesFindFaults) {
  Faults faults;
  CheckNode(*Json::Parse(R"({"t": "layout", "w": "wide", "c": [
              {"t": "img", "n": "a", "p": "res/xui/common/no_such_frame.png", "scale": 2}, {"n": "b"}]})"),
            "root", faults);
  // The width "wide" breaks both the optional and the required rule for w and is reported twice,
  // which a superset match allows.
  EXPECT_THAT(faults, testing::IsSupersetOf(
                          {"root: bad or missing w", "root: bad or missing h", "root/a: bad or missing p",
                           R"(root/a: unknown fields {"scale":2})", "root/b: unknown type"}));
  faults.clear();
  CheckRootNames(*Json::Parse(R"([{"n": "a"}, {"t": "layout"}, {"n": "a"}, {"n": "b"}])"), "m", faults);
  EXPECT_EQ(faults,
            Faults({"m 2: a root without a name of its own", "m 3: a root without a name of its own"}));
  EXPECT_THAT(FindNamedRoots(R"(char OWN[] = "a_ui_cfg"; rows = {{OWN, "x", {0}}, {"b_ui_cfg", "y"}};)"),
              testing::ElementsAre(testing::Pair("a_ui_cfg", "x"), testing::Pair("b_ui_cfg", "y")));
}

}  // namespace
}  // namespace ostrel
