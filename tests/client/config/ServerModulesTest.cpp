/*
 * Checks how server tables and language sheets are loaded, linked and kept. A table read through
 * the manager is answered with its "$lang" references replaced by texts from the sheets and is
 * held for two minutes, while globals, sheets and modules loaded by their full path last longer.
 * Most tests write a small module, load it, and then look at the answer, the globals or the log.
 * What a test replaces must be written before its first load, or removed from the registry before
 * the next one.
 */
#include "client/config/ServerModules.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/config/TextRefs.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

constexpr std::string_view SHEETS = "config/server/language/Zh-CN/";
constexpr std::string_view TABLES = "config/server/config/";

class ServerModulesTest : public test::DataFixture {
 protected:
  void WriteSheet(std::string_view module, std::string_view text) {
    WriteModule(fmt::format("{}{}", SHEETS, module), text);
  }
  void WriteTable(std::string_view path, std::string_view text) {
    WriteModule(fmt::format("{}{}", TABLES, path), text);
  }
  Json LoadSheet(std::string_view module) {
    return ModuleRegistry::Load(fmt::format("{}{}", SHEETS, module));
  }
  void Wait(int seconds) { kernel_.RunFor(seconds, 1); }
};

TEST_F(ServerModulesTest, TellsTheFormsByTheirShape) {
  using enum ServerModules::Form;
  // A list is a return form even when empty, and an object with "$globals" as its sole member is a
  // global form whatever its globals hold. The fifth case has another member beside "$globals" and
  // is therefore a plain record.
  const struct {
    std::string_view text;
    ServerModules::Form form;
  } cases[] = {
      {R"([{"id": 1}])", RETURN},
      {"[]", RETURN},
      {R"({"$globals": {"SecKill": []}})", GLOBAL},
      {R"({"$globals": {"Achieves": {}, "AchieveParam": {"max": 108}}})", GLOBAL},
      {R"({"$globals": [], "x": 1})", RECORD},
      {R"({"npcId": 82})", RECORD},
  };
  for (const auto& [text, form] : cases) EXPECT_EQ(ServerModules::FormOf(*Json::Parse(text)), form) << text;
}

TEST_F(ServerModulesTest, AReturnFormModuleWithAProvenanceNoteAnswersItsRows) {
  WriteTable(
      "activity/activity/noted",
      R"({"$rows": [{"level": 1, "name": {"$lang": "AchieveName/name0000"}}], "$provenance": ["/$rows/0/level"]})");
  // The answer is the list under "$rows" itself, with the note gone, so callers index the rows as
  // in any other return-form module.
  const Json rows = manager_.GetServerConfig("activity/activity/noted");
  ASSERT_EQ(ServerModules::FormOf(rows), ServerModules::Form::RETURN);
  EXPECT_EQ(rows.At(0)["level"].AsInt(), 1);
  EXPECT_EQ(rows.At(0)["name"].AsString(), "初次组队");
  // Without a note the member is no form of rows: the module is a record.
  Json plain = *Json::Parse(R"({"$rows": [{"level": 1}]})");
  ServerModules::StripProvenance(plain);
  EXPECT_EQ(ServerModules::FormOf(plain), ServerModules::Form::RECORD);
}

TEST_F(ServerModulesTest, AReturnFormModuleIsSharedForTwoMinutesThenReadAnew) {
  WriteTable("achieve/achieves/achieve0", R"([{"id": 0, "name": {"$lang": "AchieveName/name0000"}}])");
  const Json first = manager_.GetServerConfig("achieve/achieves/achieve0");
  EXPECT_EQ(first.At(0)["name"].AsString(), "初次组队");

  // 119 seconds lie within the two minutes. The 122 seconds that follow exceed them even when
  // counted from the read in between.
  Wait(119);
  EXPECT_EQ(manager_.GetServerConfig("achieve/achieves/achieve0"), first);
  Wait(122);
  const Json again = manager_.GetServerConfig("achieve/achieves/achieve0");
  EXPECT_EQ(again, first);                                  // The same content, with its texts copied again,
  EXPECT_EQ(again.At(0)["name"].AsString(), "初次组队");  // in a new table.
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

TEST_F(ServerModulesTest, AGlobalFormModuleAnswersOnlyAMarkerAndItsGlobalsOutliveTheDrop) {
  EXPECT_TRUE(ModuleRegistry::Global("SecKill").IsNull());
  const Json answer = manager_.GetServerConfig("activity/seckill");
  // The rows of a global-form module are not in its answer. A caller has to load the module first
  // and then read the global.
  EXPECT_TRUE(ServerModules::IsRanMarker(answer));
  EXPECT_FALSE(answer.IsArray());
  const Json seckill = ModuleRegistry::Global("SecKill");
  EXPECT_EQ(seckill.At(0)["consume"]["yb"].AsInt(), 5);

  // 130 seconds would drop a shared return-form table, but the global stays.
  Wait(130);
  EXPECT_EQ(ModuleRegistry::Global("SecKill"), seckill);
  // One module can assign several globals, here a filled AchieveParam and an Achieves without
  // entries.
  ModuleRegistry::Load(fmt::format("{}achieve/Achieves", TABLES));
  EXPECT_EQ(ModuleRegistry::Global("AchieveParam")["max"].AsInt(), 108);
  EXPECT_EQ(ModuleRegistry::Global("Achieves").Size(), 0U);
}

TEST_F(ServerModulesTest, AModuleLoadedByItsFullPathStaysForTheRun) {
  // GetServerConfig takes a path below TABLES, whereas Load takes the full path. A module loaded
  // the second way is not swept, so the content written over it goes unseen even after 300
  // seconds.
  const std::string path = fmt::format("{}rank/headTitle/headTitle1", TABLES);
  const Json kept = ModuleRegistry::Load(path);
  WriteModule(path, "[]");
  Wait(300);
  EXPECT_EQ(ModuleRegistry::Load(path), kept);
}

TEST_F(ServerModulesTest, AReferenceToAMissingSheetFailsTheLoadAndCachesNothing) {
  // Field "a" needs no sheet, yet the whole table is refused: one reference to a sheet that does
  // not exist is enough.
  WriteTable("x/broken", R"([{"a": 1, "b": {"$lang": "NoSuchSheet/k1"}}])");
  EXPECT_TRUE(manager_.GetServerConfig("x/broken").IsNull());
  EXPECT_TRUE(log_.Contains("NoSuchSheet"));
  // The log names both the missing sheet and the table that refers to it.
  EXPECT_TRUE(log_.Contains("x/broken"));

  // Since the failed load left nothing behind, the next request reads the table again with no wait
  // and no removal in between.
  WriteSheet("NoSuchSheet", R"({"k1": "v"})");
  EXPECT_EQ(manager_.GetServerConfig("x/broken").At(0)["b"].AsString(), "v");
}

TEST_F(ServerModulesTest, AStartUpTableThatNamesAMissingSheetAssignsNoGlobalAndHoldsNothing) {
  const std::string path = fmt::format("{}x/named", TABLES);
  // The references are resolved before the global is assigned; otherwise Named would exist here
  // with its tip unresolved.
  WriteModule(path, R"({"$globals": {"Named": {"tip": {"$lang": "Later/k1"}}}})");
  EXPECT_TRUE(ModuleRegistry::Load(path).IsNull());
  EXPECT_TRUE(ModuleRegistry::Global("Named").IsNull());

  WriteSheet("Later", R"({"k1": "v"})");
  // The same path loads as soon as the sheet exists, so the failure was not remembered.
  EXPECT_FALSE(ModuleRegistry::Load(path).IsNull());
  EXPECT_EQ(ModuleRegistry::Global("Named")["tip"].AsString(), "v");
}

TEST_F(ServerModulesTest, AMissingKeyLeavesItsFieldAbsentAndListsKeepTheirPositions) {
  // Here the sheets exist and only keys are missing, which does not fail the load. The list refers
  // to MailTitle 12, 7 and 8, of which 12 has no text, and so becomes null, the text of 7, the
  // text of 8.
  WriteTable("x/partly", R"({"name": {"$lang": "ScriptTips/nothing"}, "desc": {"$lang": "ScriptTips/coin000"},
                              "list": [{"$lang": "MailTitle/12"}, {"$lang": "MailTitle/7"}, {"$lang": "MailTitle/8"}],
                              "fragments": {"$lang": "NoticeStr/n082"}})");
  const Json table = manager_.GetServerConfig("x/partly");
  EXPECT_FALSE(table.Has("name"));
  EXPECT_EQ(table["desc"].AsString(), "金币");
  // A null holds the place. Were the element dropped, the texts of 7 and 8 would move to positions
  // 0 and 1.
  EXPECT_TRUE(table["list"].At(0).IsNull());
  EXPECT_EQ(table["list"].At(1).AsString(), "合服活动");
  EXPECT_EQ(table["list"].At(2).AsString(), "新功能预告");
  // A reference may name a whole record of texts, which is then copied with its keys.
  EXPECT_EQ(table["fragments"]["30"].AsString(), "30点碎片值");
  // A missing key, unlike a missing sheet, is not logged as an error.
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());
}

TEST_F(ServerModulesTest, AnEmptySheetLetsItsIndexersLoadWithoutTheirTexts) {
  // An empty sheet still counts as existing, so the row loads and merely lacks its tip. It has to
  // be written before anything loads Talk.
  WriteSheet("Talk", "{}");
  WriteTable("x/talk", R"([{"id": 1, "tip": {"$lang": "Talk/t02502"}}])");
  const Json rows = manager_.GetServerConfig("x/talk");
  EXPECT_EQ(rows.At(0)["id"].AsInt(), 1);
  EXPECT_FALSE(rows.At(0).Has("tip"));
}

TEST_F(ServerModulesTest, TheTablesThatNamedTheirTextsByNameNowCarryTheTexts) {
  EXPECT_EQ(manager_.GetServerConfig("camp/CampWarConfig")["broadStrTable"].At(1).AsString(),
            "%s在阵营战中连续击杀%s人，势不可挡！");
  // Read through the table and read through the sheet, the text must be the same.
  EXPECT_EQ(manager_.GetServerConfig("fuben/FubenAwardCfg").At(0)["Desc"].AsString(),
            Lang::Text("ScriptTips", "fb00006"));
  EXPECT_EQ(manager_.GetServerConfig("fuben/GameFubenCfg")["fubenList"].At(0)["desc"].AsString(),
            "击败副本首领可获得丰厚奖励");
}

TEST_F(ServerModulesTest, NumbersAreWholeAcrossTheirFullRange) {
  // This number is 2^53 + 1, the first whole number a double cannot hold. Had it passed through a
  // double, it would come back as 9007199254740992.
  WriteTable("x/big", R"([{"9007199254740993": {"count": 9007199254740993}}])");
  EXPECT_EQ(manager_.GetServerConfig("x/big").At(0)["9007199254740993"]["count"].AsInt64(), 9007199254740993);
}

TEST_F(ServerModulesTest, TheModuleGuildYieldsGuildLangAndNoSheetGuild) {
  // A sheet's name need not be its module's name. The module Guild fills the sheet GuildLang, so a
  // reference to "Guild/t002" names a sheet that does not exist and fails its table's load.
  LoadSheet("Guild");
  EXPECT_TRUE(ModuleRegistry::Sheet("Guild").IsNull());
  EXPECT_EQ(Lang::Text("GuildLang", "t002"), "升级行会");
  WriteTable("x/guild", R"([{"a": {"$lang": "Guild/t002"}}])");
  EXPECT_TRUE(manager_.GetServerConfig("x/guild").IsNull());

  // The same holds for case: the module Dayactivity fills the sheet dayactivity.
  LoadSheet("Dayactivity");
  EXPECT_EQ(Lang::Text("dayactivity", "title0001"), "武林争霸");
}

TEST_F(ServerModulesTest, ALaterModuleReplacesTheWholeSheetAndKeepsTheOtherSheets) {
  LoadSheet("ScriptTips");
  LoadSheet("SceneName");
  WriteSheet("ScriptTips", R"({"coin000": "钱"})");
  // Without the removal the next load would be answered from the registry and the new text would
  // not arrive.
  ModuleRegistry::Remove(fmt::format("{}ScriptTips", SHEETS));
  LoadSheet("ScriptTips");
  EXPECT_EQ(Lang::Text("ScriptTips", "coin000"), "钱");
  // The new content has no coin003, so the old entry must be gone: a sheet is replaced as a whole,
  // not merged.
  EXPECT_TRUE(SheetEntry(ModuleRegistry::Sheet("ScriptTips"), "coin003").IsNull());
  EXPECT_EQ(Lang::Text("SceneName", "s00002"), Lang::Text("SceneName", "s00002"));
  EXPECT_FALSE(ModuleRegistry::Sheet("SceneName").IsNull());

  // Nothing drops a sheet: not the sweep, not an update that empties the module registry.
  Wait(300);
  ModuleRegistry::RemoveAll();
  EXPECT_EQ(Lang::Text("ScriptTips", "coin000"), "钱");
}

TEST_F(ServerModulesTest, SheetsHoldTheirQuotedTexts) {
  EXPECT_EQ(Lang::Text("MailTitle", "7"), "合服活动");
  EXPECT_EQ(Lang::Text("MailTitle", "8"), "新功能预告");
  // Key 12 has no text, which is what makes it useful as the missing key in the list test above.
  EXPECT_TRUE(SheetEntry(ModuleRegistry::Sheet("MailTitle"), "12").IsNull());
  EXPECT_EQ(ModuleRegistry::Sheet("NoticeStr")["n082"].Size(), 4U);
  EXPECT_TRUE(ModuleRegistry::Sheet("NoticeStr")["n082"]["33"].IsString());
  // Placeholders and link markup are kept as written; filling them in is left to FormatText.
  EXPECT_EQ(Lang::Text("NoticeStr", "n025"),
            "秘宝精灵的依附者正在地宫(%d,%d)处，快去抢夺吧!&<立即前往/M%s:%d:%d>$");
  EXPECT_EQ(Lang::Text("Buff", "buff74"), "<(c0xFFfec157)VIP1攻击加成>");
  for (const int buff : {71, 73, 86, 203}) {
    EXPECT_TRUE(SheetEntry(ModuleRegistry::Sheet("Buff"), fmt::format("buff{}", buff)).IsNull()) << buff;
  }
  EXPECT_EQ(Lang::Text("MapTips", "m00012"), "(86-90级)");
  EXPECT_EQ(Lang::Text("NewZoneActivity", "endTime00001"), "开区第1天23:00");
  EXPECT_EQ(FormatText(Lang::Text("NoticeStr", "nn15"), 2, 80), "等级不足2转80级无法进入");
}

// A text that only names its kind and a number ("公告2", "目标1") says nothing of what it is for.
bool IsGenericPlaceholder(std::string_view text) {
  // One to four Chinese characters (three bytes each in UTF-8), then only digits.
  size_t characters = 0;
  // Lead bytes 0xE4 to 0xE9 cover U+4000 to U+9FFF, where the common Chinese characters lie. The
  // cast matters because a plain char may be signed, and such bytes would then compare as
  // negative.
  while (text.size() >= 3 && static_cast<unsigned char>(text[0]) >= 0xE4 &&
         static_cast<unsigned char>(text[0]) <= 0xE9) {
    text.remove_prefix(3);
    ++characters;
  }
  // "公告2" leaves two characters and "2", so it is generic; "获得经验%d" leaves "%d", which is not all
  // digits. The check for an empty rest is needed because all_of holds for an empty range, and
  // "公告" alone would otherwise count as generic.
  return characters >= 1 && characters <= 4 && !text.empty() &&
         std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

TEST_F(ServerModulesTest, TheNoticeAndGuideSheetsSayWhatEachTextIsFor) {
  EXPECT_TRUE(IsGenericPlaceholder("公告2"));
  EXPECT_TRUE(IsGenericPlaceholder("活动标题12"));
  EXPECT_FALSE(IsGenericPlaceholder("获得经验%d"));
  for (const std::string_view sheet :
       {"NoticeStr", "XiaoMiShu", "Secretary", "dayactivity", "ActivityName", "WorldBook", "EntityName",
        "AchieveName"}) {
    const Json texts = ModuleRegistry::Sheet(sheet);
    // A sheet that failed to load would have no members, and the loop below would pass without
    // checking a text.
    ASSERT_TRUE(texts.IsObject()) << sheet;
    for (const auto& [key, text] : texts.Members()) {
      // An entry may itself be a record of texts, as n082 in NoticeStr is, so the check goes one
      // level deeper.
      if (text.IsObject()) {
        for (const auto& [code, inner] : text.Members())
          EXPECT_FALSE(IsGenericPlaceholder(inner.AsString())) << sheet << " " << key << "/" << code;
      } else {
        EXPECT_FALSE(IsGenericPlaceholder(text.AsString())) << sheet << " " << key << ": " << text.AsString();
      }
    }
  }
  // The assistant's first goal with its slogans and entries, as the guide tables name them.
  const std::pair<std::string_view, std::string_view> guide[] = {
      {"name0001", "我要升级"}, {"desc0001", "经验日常,轻松升级"}, {"tips0001", "升级必做,海量经验"},
      {"title0001", "主线任务"}, {"title0002", "每日经验(30级开放)"}, {"item0002", "经验"},
      {"cao0001", "前往"},       {"cao0002", "详情"},
  };
  for (const auto& [key, text] : guide) EXPECT_EQ(Lang::Text("XiaoMiShu", key), text) << key;
  // The activities by the names the schedule tables give them.
  EXPECT_EQ(Lang::Text("ActivityName", "name00008"), "武林争霸");
  EXPECT_EQ(Lang::Text("ActivityName", "name00010"), "沙巴克城战");
}

// A day activity's talk sends the player to the NPC its place names ("找武林盟主雕像参加武林争霸"), so the
// NPC's name in EntityName must be the one the talk gives.
TEST_F(ServerModulesTest, EveryDayActivityTalkNamesTheNpcOfItsPlace) {
  ModuleRegistry::Load(fmt::format("{}activity/dayactivity", TABLES));
  const Json days = ModuleRegistry::Global("DayActivity");
  // The exact number keeps the loop from passing on a table that is empty or cut short.
  ASSERT_EQ(days.Size(), 7U);
  for (const Json& day : days.Items()) {
    const Json content = day["content"];
    const std::string npc = content["pos"]["entityName"].AsString();
    EXPECT_FALSE(npc.empty()) << content["typeTitle"].AsString();
    // The sentence is rebuilt from the NPC's name and the activity's title, so changing either
    // text alone breaks the match.
    EXPECT_EQ(content["desc"].AsString(), fmt::format("找{}参加{}", npc, content["typeTitle"].AsString()));
  }
}

}  // namespace
}  // namespace ostrel
