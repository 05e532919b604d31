/*
 * Checks how Language, Lang and the numbered text functions look texts up in the packaged tables:
 * by key, by list position, with values filled in, and with a fallback. The fixture supplies the
 * packaged files, the log capture and WriteModule, which puts other content in a module's place. A
 * loaded module stays in the registry, so a test that replaces one must do so before the first
 * read or empty the registry afterwards.
 */
#include "client/config/Language.h"

#include <filesystem>
#include <regex>

#include "client/config/TextTables.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

using LanguageTest = test::DataFixture;

TEST_F(LanguageTest, ReadsTextsRecordsListsAndMapsByNumber) {
  EXPECT_EQ(Language::Text("Common", "MaxGrade"), "满\u3000阶");
  EXPECT_EQ(Language::Text("Common", "TimeList", "d"), "天");
  // Entries count from 1: entry 1 is the element the list below holds first.
  EXPECT_EQ(Language::Text("Common", "GameName", 1), "Tharnwyld");
  EXPECT_THAT(Language::List("Common", "GameName"), testing::ElementsAre("Tharnwyld", "Selvaine"));
  EXPECT_EQ(Language::Text("LinkOpenViewType", 1), "GuildBossOpenTeamView");
  EXPECT_EQ(Language::Format("Common", "LoginRoleLvLab", 2, 80), "2转80级");
  EXPECT_EQ(Lang::Text("SceneName", "a00001"), "安全复活区");
}

TEST_F(LanguageTest, AMissingTextIsLoggedUnlessTheReaderExpectsIt) {
  EXPECT_FALSE(Language::Find("Common", "Nothing"));
  // GameName holds two entries, so these try a negative number, zero and one past the end.
  for (const int entry : {-1, 0, 3}) EXPECT_FALSE(Language::Find("Common", "GameName", entry));
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());

  // Unlike Find, Text answers an empty string and logs the group and the key with a tab between
  // them.
  EXPECT_EQ(Language::Text("Common", "Nothing"), "");
  EXPECT_EQ(Language::Text("NoGroup", "Confirm"), "");
  EXPECT_TRUE(log_.Contains("Common\tNothing"));
  EXPECT_TRUE(log_.Contains("NoGroup\tConfirm"));
}

TEST_F(LanguageTest, TakesUpdatedTextsOnceTheRegistryIsEmptied) {
  EXPECT_EQ(Language::Text("Common", "Wan"), "万");
  WriteModule("config/language/Common", R"({"Wan": "w"})");
  // The module is already loaded, so the new file goes unnoticed until the registry is emptied.
  EXPECT_EQ(Language::Text("Common", "Wan"), "万");
  ModuleRegistry::RemoveAll();
  EXPECT_EQ(Language::Text("Common", "Wan"), "w");
}

TEST_F(LanguageTest, NumberedTextsFallBackOnlyWithoutARow) {
  EXPECT_EQ(ErrorInfo(110), "背包空间不足");
  EXPECT_EQ(ErrorInfo(99), "99");
  // A row that is there but empty reads empty, not the fallback; every shipped item has a text, so the
  // descriptions are ours here.
  WriteModule("config/language/itemdesc", R"({"1": ""})");
  EXPECT_EQ(ItemDesc(1), "");
  EXPECT_EQ(ItemDesc(0), "空！");
  EXPECT_EQ(ItemGetWay(363), "[获得途径]  首充奖励");
  EXPECT_EQ(ItemGetWay(0), "空!!");
}

TEST_F(LanguageTest, EveryTextThatTheCodeNamesExists) {
  const std::regex call(R"re(^(Language|Lang)::(?:Text|Format|List)\(\s*"(\w+)",\s*"(\w+)"\s*[,)])re");
  int calls = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(files_.getPackageRoot() + "src")) {
    if (!file.is_regular_file()) continue;
    const std::string code = files_.getStringFromFile(file.path().string());
    // "Lang" also begins "Language", so one search finds the calls of both classes.
    for (size_t at = code.find("Lang"); at != std::string::npos; at = code.find("Lang", at + 1)) {
      std::cmatch match;
      // The match must begin at this very "Lang"; a later call gets its own turn in the loop and
      // is counted once.
      if (!std::regex_search(&code[at], match, call, std::regex_constants::match_continuous)) continue;
      ++calls;
      const std::string folder = match[1] == "Lang" ? "config/server/language/Zh-CN/" : "config/language/";
      EXPECT_TRUE(ModuleRegistry::Load(folder + match.str(2)).Has(match.str(3)))
          << file.path() << " names " << match[3] << ", which data/" << folder << match[2] << ".json lacks";
    }
  }
  // Without this, a scan that matched no call at all would pass.
  EXPECT_GT(calls, 0);
}

}  // namespace
}  // namespace ostrel
