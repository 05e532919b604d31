// The stated values and edge cases of the server tables, transcribed by hand from the game's rules and read
// back from the packaged modules by path. Values that the rules leave open are not checked here.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include "client/config/ModuleRegistry.h"
#include "client/config/ServerTableFacts.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

// The value at a JSON pointer ("/mapdata/1/8/3"; list positions from 0), null where there is none.
Json At(const Json& root, std::string_view pointer) {
  // Starts past the leading slash and replaces the value by what each token leads to:
  // "/mapdata/1/8/3" takes the member mapdata, then positions 1, 8 and 3. An empty pointer never
  // enters the loop and gives the root itself.
  Json value = root;
  size_t start = 1;
  // A null ends the walk early, so a path that breaks off halfway gives null like one whose last
  // step is missing.
  while (start <= pointer.size() && !value.IsNull()) {
    // No slash follows the last token, so find answers npos and min brings it back to the end of
    // the pointer.
    const size_t end = std::min(pointer.find('/', start), pointer.size());
    const std::string token(pointer.substr(start, end - start));
    // The kind of the current value decides how the token is read. In a list it must be a number,
    // since stoul throws on anything else; in a record even a token of digits is a member name.
    value = value.IsArray() ? value.At(static_cast<size_t>(std::stoul(token))) : value[token];
    start = end + 1;
  }
  return value;
}

using table_facts::EVENT_FACTS;
using table_facts::Fact;
using table_facts::FACTS;
using table_facts::GLOBAL_FACTS;
using table_facts::SCHEDULE_FACTS;

class ServerTableFactsTest : public test::DataFixture {
 protected:
  // A global-form table by its global, or a return-form module's rows when `global` is empty.
  static Json Table(std::string_view module, std::string_view global) {
    // The load is needed even when a global is asked for, because loading the module is what
    // assigns it. The module's own answer is then left unused.
    const Json loaded = ModuleRegistry::Load(fmt::format("config/server/config/{}", module));
    return global.empty() ? loaded : ModuleRegistry::Global(global);
  }

  static void ExpectFacts(std::span<const Fact> facts, std::string_view folder) {
    // The trace adds module, global and pointer to each failure; without it a failed comparison
    // would not tell which fact it belongs to.
    for (const Fact& fact : facts) {
      SCOPED_TRACE(fmt::format("{} {} {}", fact.module, fact.global, fact.pointer));
      const Json value = At(Table(fmt::format("{}{}", folder, fact.module), fact.global), fact.pointer);
      // A failed ASSERT returns from this function only. The remaining facts of the same list go
      // unchecked, while the caller still goes on to its next list.
      ASSERT_FALSE(value.IsNull());
      if (fact.is_size) {
        // For a size fact, the expected value is the number of entries at the pointer and not the
        // content there.
        EXPECT_EQ(value.Size(), static_cast<size_t>(fact.expected.AsInt()));
      } else {
        EXPECT_EQ(value, fact.expected);
      }
    }
  }
};

TEST_F(ServerTableFactsTest, EveryStatedValueStandsAtItsPath) {
  ExpectFacts(FACTS, "");
  ExpectFacts(GLOBAL_FACTS, "");
  ExpectFacts(EVENT_FACTS, "");
  // The schedule facts name their modules without this folder, so it is put in front here; the
  // other lists carry their full path below config/server/config/.
  ExpectFacts(SCHEDULE_FACTS, "activity/activity/");
}

TEST_F(ServerTableFactsTest, ATeleporterDestinationIsGatedByLevelOrByCircleNeverBoth) {
  int rows = 0;
  // The table is a list of areas, each a list of rows, and each row a list of six values read by
  // position.
  for (const Json& area : Table("NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg")["mapdata"].Items()) {
    for (const Json& row : area.Items()) {
      SCOPED_TRACE(row.At(4).AsString());
      ++rows;
      EXPECT_EQ(row.Size(), 6u);
      // Comparing the two conditions for inequality is an exclusive or: a row fails when both
      // limits are set and also when neither is.
      EXPECT_NE(row.At(2).AsInt() > 0, row.At(3).AsInt() > 0);
    }
  }
  // The total keeps the loops from passing on an empty table and notices a row added or lost.
  EXPECT_EQ(rows, 25);
}

TEST_F(ServerTableFactsTest, TheExpRuneStepsFormOneChainAndCopyTheirTextsFromTalk) {
  const Json options = Table("NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg")["Options"];
  ASSERT_EQ(options.Size(), 5u);
  // Each step must end where the next one starts, so five options give four links. Writing i + 1 <
  // Size() avoids Size() - 1, which would wrap around on an empty list.
  for (size_t i = 0; i + 1 < options.Size(); ++i)
    EXPECT_EQ(options.At(i)["destId"], options.At(i + 1)["srcId"]) << "step " << i + 1;
  const Json talk = ModuleRegistry::Load("config/server/language/Zh-CN/Talk");
  // The first step has a tip of its own; the other four share t02503, and all five share one menu
  // text.
  EXPECT_EQ(options.At(0)["tip"], talk["t02502"]);
  for (size_t i = 1; i < options.Size(); ++i) EXPECT_EQ(options.At(i)["tip"], talk["t02503"]);
  for (const Json& option : options.Items()) EXPECT_EQ(option["menu"], talk["t02504"]);
}

TEST_F(ServerTableFactsTest, TheNewServerContestsAreNamedAsTheirTableNamesThem) {
  const Json contests = Table("activity/newZoneActivity", "NewZoneActivityCfg");
  const Json sheet = ModuleRegistry::Load("config/server/language/Zh-CN/NewZoneActivity");
  const char* const names[] = {"练级达人", "第一神器", "第一坐骑", "第一翅膀", "王城城主"};
  for (size_t day = 0; day < std::size(names); ++day) {
    // The number is padded to five digits and counts from 1, so position 0 is checked against
    // name00001. The sheet and the table are each compared with the same literal.
    EXPECT_EQ(sheet[fmt::format("name{:05d}", day + 1)], Json(names[day])) << "day " << day + 1;
    EXPECT_EQ(contests.At(day)["name"], Json(names[day])) << "day " << day + 1;
  }
}

TEST_F(ServerTableFactsTest, TheMailTableDefinesItsLowerCaseGlobalAndNoneAfterItsModule) {
  // Called only to load the module; the global is looked up directly below. Names of globals are
  // case-sensitive, so mailInfoCfg and MailInfoCfg are two different ones.
  Table("ActorEvent/MailInfoCfg", "mailInfoCfg");
  EXPECT_FALSE(ModuleRegistry::Global("mailInfoCfg").IsNull());
  EXPECT_TRUE(ModuleRegistry::Global("MailInfoCfg").IsNull());
}

TEST_F(ServerTableFactsTest, TheProvenanceNoteIsNoPartOfTheLoadedModule) {
  const Json module = ModuleRegistry::Load("config/server/config/NpcMiscCfg/WeiZhiAnDianCfg");
  EXPECT_FALSE(module.Has("$provenance"));
  // One member is left after the note is removed, so nothing else came along with the table.
  EXPECT_EQ(module.Size(), 1u);
}

TEST_F(ServerTableFactsTest, FieldsThatSomeSchedulesLack) {
  // An empty global makes Table answer the module's rows, of which this takes the first.
  const auto row = [](std::string_view module) {
    return Table(fmt::format("activity/activity/{}", module), "").At(0);
  };
  // Has tells an absent field from an empty one: this schedule has no npc at all, while its desc
  // is there and empty.
  EXPECT_FALSE(row("LingShouXianRui").Has("npc"));
  EXPECT_EQ(row("LingShouXianRui")["desc"], Json(""));
  EXPECT_FALSE(row("ZiYuanHuangDi").Has("index"));
  EXPECT_FALSE(row("simple").Has("index"));
  EXPECT_FALSE(row("WuLinZhengBa").Has("timeDesc"));
  EXPECT_FALSE(row("GuaiWuGongCheng").Has("timeDesc"));
  for (const Json& award : row("HuoLongYongYan1")["awards"].Items()) EXPECT_FALSE(award.Has("bind"));
  for (const Json& award : row("KuaFuBOSS")["awards"].Items()) EXPECT_FALSE(award.Has("bind"));
  // The pairs of a timed and an all-day form share their NPC.
  for (const auto& [timed, all_day] : {std::pair{"DaTiHuoDong", "DaTiHuoDongQuanTian"},
                                       std::pair{"HuSongMeiNvDingShi", "HuSongMeiNvQuanTian"},
                                       std::pair{"TaiXuLingQuan", "TaiXuLingQuanQuanTian"}}) {
    EXPECT_EQ(row(timed)["npc"], row(all_day)["npc"]) << timed;
    // Type 2 is checked on the all-day form alone; the timed form is only held to the same NPC
    // list.
    EXPECT_EQ(row(all_day)["type"], Json(2));
  }
  // The ten-day events: icon N, name and desc keys 10 + N, the rule of day N.
  const Json names = ModuleRegistry::Load("config/server/language/Zh-CN/ActivityName");
  // The order matters: position day - 1 must hold the schedule of that day, because icon, text
  // keys and opening day are all worked out from it.
  const char* const ten_days[] = {"TenDay1Level", "TenDay2sbkcz", "TenDay3hhzdz", "TenDay4ycdt",
                                  "TenDay5xfphb", "TenDay6wlzb",  "TenDay7boss",  "TenDay8jdzs",
                                  "TenDay9zbds",  "TenDay10zlbp"};
  for (int day = 1; day <= 10; ++day) {
    const Json event = row(ten_days[day - 1]);
    SCOPED_TRACE(ten_days[day - 1]);
    EXPECT_EQ(event["icon"], Json(day));
    EXPECT_EQ(event["type"], Json(3));
    // Day 1 takes name00011 and desc00011, day 10 name00020 and desc00020. The time texts follow
    // another count: day 1 takes timeDesc00002.
    EXPECT_EQ(event["name"], names[fmt::format("name{:05d}", 10 + day)]);
    EXPECT_EQ(event["desc"], names[fmt::format("desc{:05d}", 10 + day)]);
    EXPECT_EQ(event["timeDesc"], names[fmt::format("timeDesc{:05d}", day + 1)]);
    EXPECT_EQ(event["mainAwardDesc"], names["mainAward005"]);
    // The whole list is compared, so the event may open on its own day and no other.
    EXPECT_EQ(event["openTimes"].At(0)["opensererday"], Json::Array({Json(day)}));
  }
  const Json rewards = Table("activity/activity/TenDayAllGetawrads", "");
  for (int day = 1; day <= 10; ++day) {
    // All ten rewards stand in one module, one row a day. Their descriptions follow those of the
    // events: day 1 takes desc00021 and day 10 desc00030, while the name and the main award text
    // are shared.
    const Json reward = rewards.At(static_cast<size_t>(day - 1));
    EXPECT_EQ(reward["desc"], names[fmt::format("desc{:05d}", 20 + day)]) << day;
    EXPECT_EQ(reward["name"], names["name00023"]) << day;
    EXPECT_EQ(reward["mainAwardDesc"], names["mainAward010"]) << day;
  }
  EXPECT_EQ(row("testWeek")["desc"], row("TenDay1Level")["desc"]);
  EXPECT_EQ(row("XunHuanRenWuJinBi")["mainAwardDesc"], names["mainAward003"]);
  EXPECT_EQ(row("XunHuanRenWuRongYu")["mainAwardDesc"], names["mainAward001"]);
}

// How many of the 74 schedule rows carry each field, and of which kind they are.
TEST_F(ServerTableFactsTest, TheScheduleFieldsStandInAsManyRowsAsTheRulesCount) {
  std::vector<Json> rows;
  ModuleRegistry::Load("config/server/language/Zh-CN/ActivityName");
  for (const char* module : {"BuLuoZhanZheng",
                             "DaTiHuoDong",
                             "DuoBaoQiBing",
                             "FoGuangPuZhao",
                             "GuaiWuGongCheng",
                             "HangHuiZhengDuoZhan",
                             "HuSongMeiNvDingShi",
                             "HuoLongYongYan1",
                             "HuoLongYongYan2",
                             "LingShouXianRui",
                             "MoHuanXingGong",
                             "PkTiaoZhanHuoDong",
                             "QuanShuiYongXian",
                             "ReXueSaiMa",
                             "ShaBaKeChengZhan",
                             "ShaChengGuaiWu",
                             "ShuangBeiMoBai",
                             "TaiXuLingQuan",
                             "TianJiangCaiBao",
                             "TianPengCiFu",
                             "TuChengKangMo1",
                             "TuChengKangMo2",
                             "TuChengKangMo3",
                             "WuLinZhengBa",
                             "YongShiJueDouChang",
                             "ZiYuanHuangDi",
                             "DaTiHuoDongQuanTian",
                             "DiaoXiangMoBai",
                             "FaCaiDaJiaFa",
                             "GouHuoZhengDuo",
                             "GuaJiDiTu",
                             "HangHuiMeiNvHuSong",
                             "HuSongMeiNvQuanTian",
                             "JiuTianBinGong",
                             "MeiRiOuYu",
                             "MeiRiXingShan",
                             "ShenYuanLieYu",
                             "TaiXuLingQuanQuanTian",
                             "TianShuRenWu",
                             "WaKuangHuoDong",
                             "XunHuanRenWuJinBi",
                             "XunHuanRenWuJingyan",
                             "XunHuanRenWuRongYu",
                             "ZhuMoJieZhen",
                             "simple",
                             "TenDay1Level",
                             "TenDay2sbkcz",
                             "TenDay3hhzdz",
                             "TenDay4ycdt",
                             "TenDay5xfphb",
                             "TenDay6wlzb",
                             "TenDay7boss",
                             "TenDay8jdzs",
                             "TenDay9zbds",
                             "TenDay10zlbp",
                             "ShouShaSanTian",
                             "TenDayAllGetawrads",
                             "ZhanDuiJingJi",
                             "WuYiZhanChang",
                             "ShouLieHuoDong",
                             "KuaFuBOSS",
                             "KuaFuSBK",
                             "TianXiaDiYi",
                             "ShaHuangGongYuanBao",
                             "testWeek"}) {
    const Json schedule = Table(fmt::format("activity/activity/{}", module), "");
    ASSERT_FALSE(schedule.IsNull()) << module;
    // A module may hold several rows: TenDayAllGetawrads has one for each of the ten days, which
    // is how 65 modules come to 74 rows.
    for (const Json& row : schedule.Items()) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 74u);
  // Counts the collected rows for which the condition holds, so each line below states one total
  // over the same 74 rows.
  const auto count = [&](const std::function<bool(const Json&)>& holds) {
    return std::ranges::count_if(rows, holds);
  };
  EXPECT_EQ(count([](const Json& row) { return row.Has("index"); }), 72);
  EXPECT_EQ(count([](const Json& row) { return row.Has("seckillId"); }), 13);
  // Of the 13 rows that carry the field, 11 have an id other than 0, so two hold an explicit 0. A
  // row without the field reads as 0 and is not counted.
  EXPECT_EQ(count([](const Json& row) { return row["seckillId"].AsInt() != 0; }), 11);
  EXPECT_EQ(count([](const Json& row) { return row.Has("activityId"); }), 9);
  EXPECT_EQ(count([](const Json& row) { return row.Has("activeType"); }), 3);
  EXPECT_EQ(count([](const Json& row) { return row.Has("nonopensererday"); }), 10);
  EXPECT_EQ(count([](const Json& row) { return row.Has("opensererday"); }), 9);
  // This looks into the first opening time, whereas the line above counts the field on the row
  // itself.
  EXPECT_EQ(count([](const Json& row) { return row["openTimes"].At(0).Has("opensererday"); }), 27);
  // Having no awards field and having an empty list both count here.
  EXPECT_EQ(count([](const Json& row) { return row["awards"].Size() == 0; }), 11);
  EXPECT_EQ(count([](const Json& row) { return !row.Has("npc"); }), 1);
  // A list of one empty record is the tables' way of naming no NPC. The line above counts the row
  // that lacks the list altogether.
  EXPECT_EQ(count([](const Json& row) { return row["npc"].Size() == 1 && row["npc"].At(0).Size() == 0; }),
            25);
  EXPECT_EQ(count([](const Json& row) { return row["desc"] == Json(""); }), 10);
  EXPECT_EQ(count([](const Json& row) { return !row.Has("timeDesc"); }), 9);
  // The totals add up to 26 + 19 + 11 + 10 + 8 = 74, so no row can be of a kind outside 1 to 5.
  for (const auto& [kind, rows_of_kind] : {std::pair{1, 26}, {2, 19}, {3, 11}, {4, 10}, {5, 8}})
    EXPECT_EQ(count([kind](const Json& row) { return row["type"].AsInt() == kind; }), rows_of_kind) << kind;
  for (const Json& row : rows) {
    // A missing level or icon would read as 0, so the lower bounds also catch rows that lack the
    // field.
    EXPECT_GE(row["level"].AsInt(), 1);
    EXPECT_LE(row["level"].AsInt(), 53);
    EXPECT_GE(row["icon"].AsInt(), 1);
    EXPECT_LE(row["icon"].AsInt(), 64);
  }
}

TEST_F(ServerTableFactsTest, SecKillRowsStandAtTheirIdsAndPayThreeHundredAnItem) {
  const Json rows = Table("activity/seckill", "SecKill");
  ASSERT_EQ(rows.Size(), 27u);
  for (size_t i = 0; i < rows.Size(); ++i) {
    const Json row = rows.At(i);
    SCOPED_TRACE(i + 1);
    // Readers can find a row by position id - 1 only as long as the ids run from 1 without a gap.
    EXPECT_EQ(row["id"].AsInt(), static_cast<int>(i + 1));
    EXPECT_EQ(row["consume"]["itemId"], Json(817));
    const Json awards = row["awards"];
    // A row that asks for no items must also cost no yb and hold exactly one award, of type 7 and
    // count 0.
    if (row["consume"]["count"].AsInt() == 0) {
      EXPECT_EQ(row["consume"]["yb"], Json(0));
      ASSERT_EQ(awards.Size(), 1u);
      EXPECT_EQ(awards.At(0)["type"], Json(7));
      EXPECT_EQ(awards.At(0)["count"], Json(0));
    } else if (awards.Size() == 1 && awards.At(0)["type"].AsInt() == 20) {
      EXPECT_EQ(awards.At(0)["id"], Json(2));
      // The rate applies to rows whose sole award is of type 20: five items, for example, must pay
      // 1500. Rows with other or several awards pass through neither branch.
      EXPECT_EQ(awards.At(0)["count"].AsInt(), 300 * row["consume"]["count"].AsInt());
    }
  }
  // These are ids, not positions, hence the - 1.
  for (const int empty : {2, 7, 8, 11, 16})
    EXPECT_EQ(rows.At(empty - 1)["consume"]["count"], Json(0)) << empty;
}

TEST_F(ServerTableFactsTest, SpiritTitlesCountOneToThirtyByGroupAndLevel) {
  const Json groups = Table("SpiritTitle", "SpiritTitles");
  ASSERT_EQ(groups.Size(), 3u);
  for (size_t g = 0; g < 3; ++g) {
    ASSERT_EQ(groups.At(g).Size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(groups.At(g).At(i)["mercenlevel"].AsInt(), static_cast<int>(i + 1));
      // The level restarts in each group while the id runs on: the first group has ids 1 to 10,
      // the second 11 to 20, and the last entry of the third is 10 * 2 + 9 + 1 = 30.
      EXPECT_EQ(groups.At(g).At(i)["id"].AsInt(), static_cast<int>(10 * g + i + 1));
    }
  }
}

TEST_F(ServerTableFactsTest, TheThirdEventListHoldsEachEventAtItsIdAndTheGridMeetsWithoutGaps) {
  const Json events = Table("achieve/achieves/achieveEvent3", "");
  ASSERT_EQ(events.Size(), 38u);
  // The list starts at id 219, so its 38 events run to 256.
  for (size_t i = 0; i < events.Size(); ++i) EXPECT_EQ(events.At(i)["id"].AsInt(), static_cast<int>(219 + i));
  // Turns an id into a position. An id below 219 would wrap around to a huge position in the cast,
  // so only 219 to 256 may be asked for.
  const auto event = [&](int id) { return events.At(static_cast<size_t>(id - 219)); };
  // Column c, row r at 225 + 4 (r - 1) + (c - 1).
  EXPECT_EQ(event(225)["conds"].At(0)["params"], Json::Array({Json(7), Json(13)}));
  EXPECT_EQ(event(225)["conds"].At(1)["params"], Json::Array({Json(0), Json(100)}));
  // By the formula 230 is column 2, row 2, as 225 + 4 + 1. Its ranges begin at 14 and 101, right
  // after those of 225 end at 13 and 100.
  EXPECT_EQ(event(230)["conds"].At(0)["params"], Json::Array({Json(14), Json(29)}));
  EXPECT_EQ(event(230)["conds"].At(1)["params"], Json::Array({Json(101), Json(1000)}));
  // 240 is 225 + 12 + 3, the last cell of the four by four grid. Its upper bounds lie far above
  // the others and leave the ranges practically open.
  EXPECT_EQ(event(240)["conds"].At(0)["params"], Json::Array({Json(60), Json(99999)}));
  EXPECT_EQ(event(240)["conds"].At(1)["params"], Json::Array({Json(5001), Json(99999999)}));
  EXPECT_EQ(event(240)["conds"].At(1)["paramID"], Json(4));
  for (int id = 241; id <= 244; ++id) {
    // These four events follow the grid and must agree with the first of them in their conditions.
    EXPECT_EQ(event(id)["conds"], event(241)["conds"]);
    EXPECT_EQ(event(id)["atomEventId"], Json(1));
  }
  EXPECT_EQ(event(224)["conds"].At(0)["params"], Json::Array({Json(8063)}));
  EXPECT_EQ(event(223)["conds"].At(0)["params"], Json::Array({Json(27), Json(30)}));
  EXPECT_EQ(event(255)["conds"].At(0)["params"], Json::Array({Json(45)}));
  EXPECT_EQ(event(256)["atomEventId"], Json(94));
  const Json second = Table("achieve/achieves/achieveEvent2", "");
  EXPECT_EQ(second.At(0)["id"], Json(135));
  EXPECT_EQ(second.At(10)["conds"].At(0)["params"], Json::Array({Json(500000), Json(100000000)}));
  EXPECT_EQ(Table("achieve/achieves/achieveEventsample", "").At(0)["plusParamId"], Json(0));
  const Json sample = Table("achieve/achieves/achievesample", "").At(0);
  EXPECT_EQ(sample["icon"], Json(23));
  EXPECT_EQ(sample["operation"]["parames"], Json("guild#1"));
  EXPECT_EQ(sample["awards"].At(2)["id"], Json(1));
  EXPECT_EQ(sample["awards"].At(0)["sex"], Json(-1));
}

TEST_F(ServerTableFactsTest, TemplesAndBandsAdmitAtTheirBounds) {
  // Circle 0 only the first floor; circle 9 and above the sixth.
  const Json floors = Table("NpcMiscCfg/ZhuanShengShenDianCfg", "ZhuanShengShenDianCfg")["Scenes"];
  // Collects every floor whose range holds the circle, both ends included. Comparing the whole
  // list shows that exactly one floor admits the player: none would give an empty list, and
  // overlapping ranges would give two.
  const auto floors_for = [&](int circle) {
    std::vector<int> scenes;
    for (const Json& floor : floors.Items()) {
      if (floor["circle1"].AsInt() <= circle && circle <= floor["circle2"].AsInt())
        scenes.push_back(floor["sceneId"].AsInt());
    }
    return scenes;
  };
  EXPECT_EQ(floors_for(0), std::vector{41});
  EXPECT_EQ(floors_for(2), std::vector{42});
  EXPECT_EQ(floors_for(9), std::vector{46});
  // A circle far above 9 still has to fall within the last floor's range.
  EXPECT_EQ(floors_for(500), std::vector{46});
  // Level 100 lies in both bands.
  const Json bands = Table("NpcMiscCfg/XiangYaoChuMoCfg", "XiangYaoChuMoCfg")["enterSence"];
  int holding = 0;
  for (const Json& band : bands.Items()) {
    const int high = band["maxlv"].AsInt();
    // A maxlv of -1 means no upper limit; without that case the test against it would turn
    // everyone away.
    if (band["minlv"].AsInt() <= 100 && (high == -1 || 100 <= high)) ++holding;
  }
  EXPECT_EQ(holding, 2);
}

// Every draw value from 0 to 10000 falls in exactly one range of the list.
void ExpectContiguousDraw(const Json& rows, std::string_view field) {
  // The value the next range must start at. If a range ends at 499, the next has to start at 500:
  // starting later leaves a gap, starting earlier an overlap.
  int next = 0;
  for (const Json& row : rows.Items()) {
    EXPECT_EQ(row[field].At(0).AsInt(), next);
    // A range may hold a single value but must not run backwards.
    EXPECT_LE(row[field].At(0).AsInt(), row[field].At(1).AsInt());
    next = row[field].At(1).AsInt() + 1;
  }
  // The last range has to end at 10000, which leaves the next start at 10001. An empty list fails
  // here with 0.
  EXPECT_EQ(next, 10001);
}

TEST_F(ServerTableFactsTest, TheDrawRangesCoverZeroToTenThousandOnce) {
  ExpectContiguousDraw(Table("activity/NationalDayCfg", "NationalDayCfg")["dmkjCharItems"], "rand");
  for (const Json& list :
       Table("activity/PublicTestCfg", "PublicTestCfg")["FireworkGift"]["itemList"].Items()) {
    // The fixed length also covers the comparison below, which reads positions up to 29 of the
    // first two lists.
    ASSERT_EQ(list.Size(), 30u);
    ExpectContiguousDraw(list, "rand");
  }
  const Json lists = Table("activity/PublicTestCfg", "PublicTestCfg")["FireworkGift"]["itemList"];
  // From the fourth row on, the first two lists must hold the same entries; nothing is said here
  // of their first three rows.
  for (size_t row = 3; row < 30; ++row) EXPECT_EQ(lists.At(0).At(row), lists.At(1).At(row)) << row;
}

TEST_F(ServerTableFactsTest, TheTwoFestivalsShareTheirHuntShopAndBuffsAndEachChainFeedsTheNext) {
  const Json egg = Table("activity/DoubleEggCfg", "DoubleEggCfg");
  const Json spring = Table("activity/SpringFestivalCfg", "SpringFestivalCfg");
  for (const char* section : {"Dmkj", "Shop", "AppleBuff"})
    EXPECT_EQ(egg[section], spring[section]) << section;
  const Json suit = Table("activity/OneHundredActivityCfg", "OneHundredActivityCfg")["KingSuit"];
  // Three tiers give two steps. What entry n of one tier awards is what entry n of the next tier
  // consumes, so the order of the five entries must be the same in each tier.
  for (size_t tier = 0; tier + 1 < 3; ++tier) {
    for (size_t n = 0; n < 5; ++n) {
      EXPECT_EQ(suit.At(tier).At(n)["award"].At(0)["id"], suit.At(tier + 1).At(n)["consume"].At(0)["id"]);
    }
  }
  const Json bags = Table("activity/BigGiftBagConfig", "BigGiftBagConfig");
  for (const Json& list : bags.At(0)["reward"].Items()) {
    int pieces = 0;
    // Every reward list has to hand out as many pieces in total as the bag states, however they
    // are split among its entries.
    for (const Json& entry : list.Items()) pieces += entry["count"].AsInt();
    EXPECT_EQ(pieces, bags.At(0)["BagCount"].AsInt());
  }
  EXPECT_EQ(bags.At(1)["reward"].At(0)["id"], Json(595));
  const Json rewards = Table("activity/EveryDayCheck", "EveryDayCheck")["rewardList"];
  // Comparing the whole record checks the type and the binding along with the item, and also
  // notices a further member.
  EXPECT_EQ(rewards.At(0)["reward"],
            Json::Object({{"type", Json(0)}, {"id", Json(509)}, {"count", Json(1)}, {"bind", Json(1)}}));
  EXPECT_EQ(rewards.At(10)["reward"]["count"], Json(3));
}

TEST_F(ServerTableFactsTest, BandsAndRanksLeaveNoGaps) {
  const Json culture = Table("activity/CultureConfig", "CultureCfg");
  // The bands are keyed by number as text. Band 1 starts at level 1 with buff 48, band 2 at 6 with
  // 49, and band 14 at 66 with 61.
  for (int band = 1; band <= 14; ++band) {
    const Json row = culture[std::to_string(band)];
    EXPECT_EQ(row["minLevel"].AsInt(), 5 * band - 4);
    EXPECT_EQ(row["buffId"].AsInt(), 47 + band);
  }
  // With fourteen bands present and the fifteenth absent, the numbering ends here.
  EXPECT_TRUE(culture["15"].IsNull());
  int next = 1;
  for (const Json& rank :
       Table("activityconfig/Arena/warriorArena", "warriorArenaConfig")["actorRank"].Items()) {
    // The same running check as for the draw ranges, but ranks start at 1. Each interval must
    // begin right after the last, up to rank 10000.
    EXPECT_EQ(rank["rankInterval"].At(0).AsInt(), next);
    next = rank["rankInterval"].At(1).AsInt() + 1;
  }
  EXPECT_EQ(next, 10001);
  const Json scenes = Table("activity/EnterActivitySceneCfg", "EnterActivityScene");
  EXPECT_EQ(scenes.Size(), 23u);
  // Keys 4 and 9 are left out on purpose of the numbering, so the scenes must be looked up by key
  // and not by counting.
  EXPECT_TRUE(scenes["4"].IsNull());
  EXPECT_TRUE(scenes["9"].IsNull());
  for (const auto& [key, chain] : Table("ActorEvent/AcceptQuestCfg", "AcceptQuestCfg").Members()) {
    // The key repeats the FubenID as a number. The three quests of an entry are consecutive: a
    // father quest 10 would need the current quest 11 and the son quest 12.
    EXPECT_EQ(chain["FubenID"].AsInt(), std::stoi(key));
    EXPECT_EQ(chain["CurQuestID"].AsInt(), chain["FatherQuestID"].AsInt() + 1);
    EXPECT_EQ(chain["SonQuestID"].AsInt(), chain["CurQuestID"].AsInt() + 1);
  }
  // The entries are reached by key alone; asking for a position in this keyed table gives null.
  EXPECT_EQ(Table("ActorEvent/AcceptQuestCfg", "AcceptQuestCfg").At(0), Json());
}

TEST_F(ServerTableFactsTest, TaskExperienceNeedsSixtyFourBitsAndListFourFollowsItsRule) {
  const Json lists = Table("activityconfig/AllTaskExp", "AllTaskExp");
  ASSERT_EQ(lists.Size(), 4u);
  // Entry 90, at position 89, is above the largest signed 32-bit number while entry 89 is still
  // below it, so a reader using int would go wrong from there.
  EXPECT_GT(lists.At(1).At(89).AsInt64(), int64_t{2147483647});
  EXPECT_LT(lists.At(1).At(88).AsInt64(), int64_t{2147483647});
  // Entry 97 exceeds the unsigned 32-bit range as well, so an unsigned int would not be enough
  // either.
  EXPECT_GT(lists.At(1).At(96).AsInt64(), int64_t{4294967295});
  EXPECT_EQ(lists.At(1).At(98), lists.At(1).At(99));
  // The division is whole, so the values rise in pairs: 34650 for n = 1 and 2, 69300 for 3 and 4,
  // and 207900 for 11. The twelfth entry leaves the pattern and falls below the eleventh.
  for (int n = 1; n <= 11; ++n)
    EXPECT_EQ(lists.At(2).At(static_cast<size_t>(n - 1)).AsInt(), 34650 * ((n + 1) / 2));
  EXPECT_LT(lists.At(2).At(11).AsInt(), lists.At(2).At(10).AsInt());
  for (int n = 1; n <= 100; ++n) {
    // The value stays at 500000 up to n = 27 and then grows by 5.6 percent a step, so n = 28 gives
    // 528000. Growth is always taken from the unrounded power, not from the previous entry, and
    // the limit of 10000000 takes over from n = 82.
    const double expected =
        n <= 27 ? 500000 : std::min(10000000.0, std::round(500000 * std::pow(1.056, n - 27)));
    EXPECT_EQ(lists.At(3).At(static_cast<size_t>(n - 1)).AsInt64(), static_cast<int64_t>(expected)) << n;
  }
}

TEST_F(ServerTableFactsTest, QuizAnswersNameTheTextOfTheirOption) {
  const Json library = Table("activity/AnswerLibConfig", "NewAnswerConfig")["AnswerLib"];
  ASSERT_GE(library.Size(), 2u);
  // The right answer is stored as the option's text and not as its number, so rewording an option
  // means changing both places. Here it is the first option, in the next question the fourth.
  EXPECT_EQ(library.At(0)["right"], library.At(0)["ansOpt"].At(0));
  EXPECT_EQ(library.At(1)["right"], library.At(1)["ansOpt"].At(3));
  const Json book = ModuleRegistry::Load("config/server/language/Zh-CN/WorldBook");
  EXPECT_EQ(library.At(0)["qstDesc"], book["dt000199"]);
  for (const Json& question :
       Table("activityconfig/Answer/AnswerConfig", "AnswerConfig")["AnswerLib"].Items()) {
    EXPECT_EQ(question["ansOpt"].Size(), 4u);
    // In this older-style list of four options the right answer always stands first.
    EXPECT_EQ(question["right"], question["ansOpt"].At(0));
  }
}

TEST_F(ServerTableFactsTest, PetRowsStandInTheListPartBesideTheNamedFields) {
  const Json buy = Table("ActorEvent/PetEventCfg", "PetCofig")["buyPet"];
  std::vector<int> pets;
  // The rows are keyed "1", "2" and so on, beside members with other names. Counting up until a
  // key is missing finds them, and a gap in the numbers would hide the rows behind it.
  for (int n = 1; buy.Has(std::to_string(n)); ++n) pets.push_back(buy[std::to_string(n)]["petId"].AsInt());
  // The order is part of the check: the pet with the lowest id stands last.
  EXPECT_EQ(pets, (std::vector{257, 258, 256}));
  EXPECT_TRUE(buy["1"]["consume"].IsObject());
  const Json first = buy["1"]["attrCalc"];
  // The size is asserted first because the lines below read the list by position.
  ASSERT_EQ(first.Size(), 6u);
  EXPECT_EQ(first.At(0)["value"], Json(511));
  EXPECT_EQ(first.At(1)["value"], Json(1022));
}

}  // namespace
}  // namespace ostrel
