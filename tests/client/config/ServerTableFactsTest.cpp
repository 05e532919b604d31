// The stated values and edge cases of the server tables, transcribed by hand from the game's rules and read
// back from the packaged modules by path. Values that the rules leave open are not checked here.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include "client/config/ModuleRegistry.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

// The value at a JSON pointer ("/mapdata/1/8/3"; list positions from 0), null where there is none.
Json At(const Json& root, std::string_view pointer) {
  Json value = root;
  size_t start = 1;
  while (start <= pointer.size() && !value.IsNull()) {
    const size_t end = std::min(pointer.find('/', start), pointer.size());
    const std::string token(pointer.substr(start, end - start));
    value = value.IsArray() ? value.At(static_cast<size_t>(std::stoul(token))) : value[token];
    start = end + 1;
  }
  return value;
}

struct Fact {
  std::string_view module;  // Below config/server/config/.
  std::string_view global;
  std::string_view pointer;
  Json expected;  // A size when `is_size`.
  bool is_size = false;
};

const Fact FACTS[] = {
    // The teleporter: three areas of 4, 13 and 8 destinations, gated by level or by circle.
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapTitle/0", Json("城市区域")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapTitle/1", Json("危险区域")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapTitle/2", Json("特殊区域")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0", Json(4), true},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1", Json(13), true},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2", Json(8), true},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0/0/4", Json("新 手 村")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0/2/4", Json("漠    城")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0/3/2", Json(70)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/0/3/5", Json("70级")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/8/0", Json(27)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/8/2", Json(0)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/8/3", Json(1)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/8/5", Json("1转")},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/12/0", Json(33)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/1/12/3", Json(5)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/0/0", Json(2)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/0/1", Json(90)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/4/2", Json(48)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/7/1", Json(93)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/7/2", Json(75)},
    {"NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg", "/mapdata/2/7/4", Json("勇者闯关")},
    // The demon-order envoy: the discounts skip 7 and 9.
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/Level", Json(60)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/Money", Json(0)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/SenceId", Json(122)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/FubenId", Json(65)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/FbTime", Json(1800)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/giveItem/0/id", Json(825)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/giveItem/0/count", Json(8)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount", Json(8), true},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/1", Json(0)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/2", Json(0.9)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/6", Json(0.7)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/8", Json(0.65)},
    {"NpcMiscCfg/EMoLingShiZheCfg", "EMoLingShiZheCfg", "/ExpRewardDiscount/10", Json(0.6)},
    // The experience-rune exchange: five steps.
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/RankName", Json("ExpRuneCfgRank")},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options", Json(5), true},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/0/srcId", Json(328)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/0/srcMultiple", Json(1.5)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/0/needCoin", Json(10000)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/0/times", Json(50)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/2/srcCount", Json(2)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/4/destId", Json(1118)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/4/destMultiple", Json(6)},
    {"NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg", "/Options/4/times", Json(3)},
    // The dark hall.
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/Level", Json(50)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/maxCount", Json(3)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/Money", Json(200)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/Item/id", Json(520)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/Item/count", Json(1)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/SceneId", Json(35)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/rewardExp", Json(50000)},
    {"NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg", "/RwData/0", Json("未知秘殿")},
    // The timed mails, titled by positions 7 and 8 of MailTitle.
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "", Json(2), true},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/id", Json(1)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/id", Json(2)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/sender", Json("系统")},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/sender", Json("系统")},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/opendays", Json(3)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/opendays", Json(0)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/sendtime/hour", Json(11)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/sendtime/minute", Json(4)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/sendtime/hour", Json(18)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/sendtime/minute", Json(30)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/interval", Json(2)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/interval", Json(8)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/times", Json(0)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/times", Json(10)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/cricle", Json(0)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/title", Json("合服活动")},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/title", Json("新功能预告")},
    // Their bodies, positions 10 and 11 of MailDesc, are texts of ours.
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/desc",
     Json("合服活动火热进行中，特为各位勇士送上合服礼包，请及时领取附件中的奖励。")},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/desc",
     Json("新的玩法即将开放，提升等级即可解锁更多功能，敬请期待！")},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards", Json(3), true},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/0/type", Json(15)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/0/count", Json(160)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/1/id", Json(470)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/1/count", Json(10)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/2/id", Json(1)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/0/rewards/2/count", Json(1)},
    {"ActorEvent/MailInfoCfg", "mailInfoCfg", "/1/rewards", Json(0), true},
};

// The activity schedules, read by path as return-form modules (a list of rows).
const Fact SCHEDULE_FACTS[] = {
    // The ten rewards of the first open-server days: one row a day, every row read.
    {"TenDayAllGetawrads", "", "", Json(10), true},
    {"TenDayAllGetawrads", "", "/0/type", Json(4)},
    {"TenDayAllGetawrads", "", "/0/level", Json(1)},
    {"TenDayAllGetawrads", "", "/9/icon", Json(1)},
    {"TenDayAllGetawrads", "", "/0/openTimes/0/minutes/0", Json("0:00-23:00")},
    {"TenDayAllGetawrads", "", "/0/openTimes/0/weeks/0", Json(0)},
    {"TenDayAllGetawrads", "", "/0/openTimes/0/opensererday/0", Json(1)},
    {"TenDayAllGetawrads", "", "/9/openTimes/0/opensererday/0", Json(10)},
    {"TenDayAllGetawrads", "", "/0/awards/0/id", Json(331)},
    {"TenDayAllGetawrads", "", "/0/awards/0/bind", Json(1)},
    {"TenDayAllGetawrads", "", "/4/awards/0/id", Json(1008)},
    {"TenDayAllGetawrads", "", "/5/awards/0/id", Json(276)},
    {"TenDayAllGetawrads", "", "/5/awards/0/count", Json(8)},
    {"TenDayAllGetawrads", "", "/7/awards/0/id", Json(832)},
    {"TenDayAllGetawrads", "", "/7/awards/0/count", Json(2)},
    {"TenDayAllGetawrads", "", "/9/awards/0/id", Json(970)},
    {"TenDayAllGetawrads", "", "/3/npc/0", Json(0), true},
    // Windows that end at midnight, and three openings from one rule.
    {"HuoLongYongYan2", "", "/0/openTimes/0/minutes/0", Json("23:40-00:00")},
    {"HuoLongYongYan2", "", "/0/index", Json(2)},
    {"HuoLongYongYan1", "", "/0/awards", Json(24), true},
    {"TianPengCiFu", "", "/0/openTimes/0/minutes", Json(3), true},
    {"TianPengCiFu", "", "/0/openTimes/0/minutes/1", Json("16:05-16:25")},
    {"TianPengCiFu", "", "/0/openTimes/0/minutes/2", Json("23:40-0:00")},
    {"TianPengCiFu", "", "/0/activityId", Json(7)},
    {"TianPengCiFu", "", "/0/npc/0/name", Json("")},
    {"TianJiangCaiBao", "", "/0/npc/0/sceneId", Json(5)},
    {"TianJiangCaiBao", "", "/0/npc/0/name", Json("")},
    // The window decides, not the shown time.
    {"MoHuanXingGong", "", "/0/timeDesc", Json("18:00-19:00")},
    {"MoHuanXingGong", "", "/0/openTimes/0/minutes/0", Json("18:00-20:00")},
    {"MoHuanXingGong", "", "/0/seckillId", Json(6)},
    // Open-server day limits.
    {"GuaiWuGongCheng", "", "/0/opensererday", Json(2), true},
    {"GuaiWuGongCheng", "", "/0/opensererday/1", Json(2)},
    {"ShaBaKeChengZhan", "", "/0/nonopensererday", Json(2), true},
    {"ShaBaKeChengZhan", "", "/0/openTimes/0/weeks", Json(6), true},
    {"ShaBaKeChengZhan", "", "/0/openTimes/0/weeks/4", Json(5)},
    {"ShuangBeiMoBai", "", "/0/nonopensererday", Json(3), true},
    {"ShuangBeiMoBai", "", "/0/nonopensererday/2", Json(3)},
    {"FoGuangPuZhao", "", "/0/openTimes/0/opensererday", Json(0), true},
    {"FoGuangPuZhao", "", "/0/index", Json(1)},
    {"WuLinZhengBa", "", "/0/activityId", Json(1)},
    {"WuLinZhengBa", "", "/0/desc", Json("")},
    {"BuLuoZhanZheng", "", "/0/openTimes/0/weeks/0", Json(3)},
    {"BuLuoZhanZheng", "", "/0/npc/0/sceneId", Json(5)},
    // Openings of one split activity, counted from midnight.
    {"TuChengKangMo3", "", "/0/index", Json(1)},
    {"TuChengKangMo3", "", "/0/openTimes/0/minutes/0", Json("0:00-1:00")},
    {"TuChengKangMo1", "", "/0/index", Json(2)},
    {"TuChengKangMo2", "", "/0/index", Json(3)},
    {"TuChengKangMo2", "", "/0/awards/1/id", Json(681)},
    // The NPCs with conditions and the fixed amounts.
    {"ZiYuanHuangDi", "", "/0/npc", Json(3), true},
    {"ZiYuanHuangDi", "", "/0/npc/0/sceneId", Json(49)},
    {"ZiYuanHuangDi", "", "/0/npc/0/conds/0/condType", Json(4)},
    {"ZiYuanHuangDi", "", "/0/npc/0/conds/0/values/1", Json(39)},
    {"ZiYuanHuangDi", "", "/0/npc/1/sceneId", Json(51)},
    {"ZiYuanHuangDi", "", "/0/npc/1/conds/0/values/0", Json(40)},
    {"ZiYuanHuangDi", "", "/0/npc/2/sceneId", Json(2)},
    {"ZiYuanHuangDi", "", "/0/npc/2/conds", Json(0), true},
    {"ZiYuanHuangDi", "", "/0/seckillId", Json(0)},
    {"ZiYuanHuangDi", "", "/0/awards/4/count", Json(12000)},
    {"simple", "", "/0/npc", Json(2), true},
    {"simple", "", "/0/awards/0/count", Json(3500)},
    {"simple", "", "/0/awards/0/type", Json(6)},
    {"simple", "", "/0/openTimes/0/minutes/0", Json("00:00-23:59")},
    {"FaCaiDaJiaFa", "", "/0/awards/2/type", Json(7)},
    {"FaCaiDaJiaFa", "", "/0/awards/2/count", Json(100)},
    {"FaCaiDaJiaFa", "", "/0/awards/0/bind", Json(0)},
    {"FaCaiDaJiaFa", "", "/0/awards/0/quality", Json(1)},
    {"ShaHuangGongYuanBao", "", "/0/awards/0/type", Json(15)},
    {"ShaHuangGongYuanBao", "", "/0/awards/0/count", Json(1000)},
    {"PkTiaoZhanHuoDong", "", "/0/awards/0/id", Json(20000)},
    {"KuaFuSBK", "", "/0/awards/0/id", Json(1535)},
    {"KuaFuSBK", "", "/0/awards/0/quality", Json(3)},
    {"KuaFuSBK", "", "/0/activeType", Json(1)},
    {"KuaFuBOSS", "", "/0/awards", Json(15), true},
    {"JiuTianBinGong", "", "/0/awards", Json(36), true},
    {"GouHuoZhengDuo", "", "/0/openTimes/0/minutes/0", Json("09:00-24:00")},
    // The ten events of the first days: icon N, one-day rule, the day's items.
    {"TenDay1Level", "", "/0/icon", Json(1)},
    {"TenDay1Level", "", "/0/awards/1/id", Json(575)},
    {"TenDay2sbkcz", "", "/0/openTimes/0/minutes/0", Json("12:30-23:30")},
    {"TenDay3hhzdz", "", "/0/openTimes/0/opensererday/0", Json(3)},
    {"TenDay3hhzdz", "", "/0/npc/0/sceneId", Json(8)},
    {"TenDay7boss", "", "/0/level", Json(35)},
    {"TenDay9zbds", "", "/0/openTimes/0/minutes/0", Json("00:00-23:00")},
    {"TenDay10zlbp", "", "/0/icon", Json(10)},
    {"TenDay10zlbp", "", "/0/awards/0/id", Json(960)},
    {"ShouShaSanTian", "", "/0/timeDesc", Json("20:00-22:00")},
    {"ShouShaSanTian", "", "/0/awards/1/id", Json(736)},
    {"testWeek", "", "/0/timeDesc", Json("")},
    {"testWeek", "", "/0/openTimes/0/weeks/1", Json(5)},
    {"testWeek", "", "/0/awards/4/id", Json(572)},
    {"ZhanDuiJingJi", "", "/0/awards/0/id", Json(733)},
    {"ReXueSaiMa", "", "/0/awards/3/id", Json(827)},
    {"TianShuRenWu", "", "/0/awards/1/id", Json(1124)},
    {"TianShuRenWu", "", "/0/level", Json(53)},
};

const Fact GLOBAL_FACTS[] = {
    // The boss home: three floors.
    {"NpcMiscCfg/BossZhiJiaCfg", "BossZhiJiaCfg", "/level", Json(60)},
    {"NpcMiscCfg/BossZhiJiaCfg", "BossZhiJiaCfg", "/maxlayer", Json(3)},
    {"NpcMiscCfg/BossZhiJiaCfg", "BossZhiJiaCfg", "/money", Json(10)},
    {"NpcMiscCfg/BossZhiJiaCfg", "BossZhiJiaCfg", "/layer/1/plv", Json(65)},
    {"NpcMiscCfg/BossZhiJiaCfg", "BossZhiJiaCfg", "/layer/2/consumeyb", Json(100)},
    {"NpcMiscCfg/BossZhiJiaCfg", "BossZhiJiaCfg", "/layer/2/sceneId", Json(58)},
    {"NpcMiscCfg/BossZhiJiaCfg", "BossZhiJiaCfg", "/layer/1/name", Json("BOSS之家2层")},
    // The dungeon manager.
    {"NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg", "/maxTimes", Json(2)},
    {"NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg", "/tItem/id", Json(678)},
    {"NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg", "/tItem/bindyb", Json(200)},
    {"NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg", "/tItem/name", Json("副本传送卷")},
    {"NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg", "/prohibitItem/3", Json(515)},
    {"NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg", "/fubens", Json(5), true},
    {"NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg", "/fubens/4/lv", Json(68)},
    {"NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg", "/fubens/4/fbid", Json(23)},
    {"NpcMiscCfg/FubenZongGuanCfg", "FubenZongGuanCfg", "/fubens/4/senceid", Json(86)},
    // The matchmaker.
    {"NpcMiscCfg/HongNiangCfg", "HongNiangCfg", "/needLevel", Json(75)},
    {"NpcMiscCfg/HongNiangCfg", "HongNiangCfg", "/itemId", Json(855)},
    {"NpcMiscCfg/HongNiangCfg", "HongNiangCfg", "/radios", Json(6), true},
    {"NpcMiscCfg/HongNiangCfg", "HongNiangCfg", "/radios/0/btnName", Json("进行结婚(费用1000万绑金)")},
    {"NpcMiscCfg/HongNiangCfg", "HongNiangCfg", "/radios/0/money", Json(10000000)},
    {"NpcMiscCfg/HongNiangCfg", "HongNiangCfg", "/radios/5/moneyType", Json(3)},
    {"NpcMiscCfg/HongNiangCfg", "HongNiangCfg", "/radios/5/money", Json(10000)},
    // The two temples.
    {"NpcMiscCfg/MayaShenDianCfg", "MayaShenDianCfg", "/juanzhouItemBindCoin", Json(2000000)},
    {"NpcMiscCfg/MayaShenDianCfg", "MayaShenDianCfg", "/sceneId", Json(36)},
    {"NpcMiscCfg/ZhuanShengShenDianCfg", "ZhuanShengShenDianCfg", "/juanzhouItemId", Json(459)},
    {"NpcMiscCfg/ZhuanShengShenDianCfg", "ZhuanShengShenDianCfg", "/Scenes", Json(6), true},
    {"NpcMiscCfg/ZhuanShengShenDianCfg", "ZhuanShengShenDianCfg", "/Scenes/5/circle2", Json(1000)},
    {"NpcMiscCfg/ZhuanShengShenDianCfg", "ZhuanShengShenDianCfg", "/Scenes/0/sceneName",
     Json("转生神殿一层")},
    {"NpcMiscCfg/ZhuanShengShenDianCfg", "ZhuanShengShenDianCfg", "/Scenes/5/sceneName",
     Json("转生神殿六层")},
    // The demon-slaying task.
    {"NpcMiscCfg/XiangYaoChuMoCfg", "XiangYaoChuMoCfg", "/opensv", Json(2)},
    {"NpcMiscCfg/XiangYaoChuMoCfg", "XiangYaoChuMoCfg", "/maxTimes", Json(10)},
    {"NpcMiscCfg/XiangYaoChuMoCfg", "XiangYaoChuMoCfg", "/enterSence/1/maxlv", Json(-1)},
    {"NpcMiscCfg/XiangYaoChuMoCfg", "XiangYaoChuMoCfg", "/enterSence/1/sence/1/1", Json(17)},
    {"NpcMiscCfg/XiangYaoChuMoCfg", "XiangYaoChuMoCfg", "/reward/2/2", Json(600000)},
    {"NpcMiscCfg/XiangYaoChuMoCfg", "XiangYaoChuMoCfg", "/Ltishi",
     Json("Private variable initialization error, please log in again or contact your "
          "administrator.\nID:251")},
    // Leisure hang-up.
    {"NpcMiscCfg/XiuXianGuaJiCfg", "XiuXianGuaJiCfg", "/minPlv", Json(40)},
    {"NpcMiscCfg/XiuXianGuaJiCfg", "XiuXianGuaJiCfg", "/vip/0/btnName", Json("安全挂机")},
    {"NpcMiscCfg/XiuXianGuaJiCfg", "XiuXianGuaJiCfg", "/vip/4/vipLevel", Json(10)},
    {"NpcMiscCfg/XiuXianGuaJiCfg", "XiuXianGuaJiCfg", "/vip/4/sceneId", Json(104)},
    {"NpcMiscCfg/ZhongBiaoTouCfg", "ZhongBiaoTouCfg", "/Desc",
     Json("{reward;2;0;%d}{reward;5;0;%d}{reward;34;0;%d}{reward;15;0;%d}")},
    // Titles.
    {"SpiritTitle", "SpiritTitles", "", Json(3), true},
    {"SpiritTitle", "SpiritTitles", "/2/9/id", Json(30)},
    {"SpiritTitle", "SpiritTitles", "/1/0/consume/type", Json(38)},
    {"SpiritTitle", "SpiritTitles", "/1/0/consume/count", Json(3000)},
    {"TitleList", "TitleList", "", Json(9), true},
    {"TitleList", "TitleList", "/0", Json(28)},
    {"TitleList", "TitleList", "/8", Json(31)},
    {"achieve/titles", "Titles", "/0/buff/0/group", Json(2)},
    {"achieve/titles", "Titles", "/0/showOnlyGet", Json(false)},
    // Achievement tables.
    {"achieve/achieveTopGroup", "AchieveTopGroups", "/0/level", Json(5)},
    {"achieve/activityAward", "activityAwards", "", Json(5), true},
    {"achieve/activityAward", "activityAwards", "/4/aCount", Json(10000)},
    {"achieve/activityAward", "activityAwards", "/2",
     Json::Object({{"awards", Json(100)}, {"aCount", Json(1000)}})},
    {"achieve/activityAward", "activityAwards", "/3",
     Json::Object({{"awards", Json(100)}, {"aCount", Json(1000)}})},
    // Activity rewards.
    {"activity/seckill", "SecKill", "", Json(27), true},
    {"activity/seckill", "SecKill", "/8/awards/0/id", Json(355)},
    {"activity/seckill", "SecKill", "/8/awards/0/count", Json(3)},
    {"activity/seckill", "SecKill", "/14/awards/0/count", Json(12)},
    {"activity/seckill", "SecKill", "/24/awards/0/count", Json(1500)},
    {"activity/seckill", "SecKill", "/24/awards/1/type", Json(22)},
    {"activity/seckill", "SecKill", "/24/awards/1/count", Json(50)},
    {"activity/seckill", "SecKill", "/24/consume/count", Json(9)},
    {"activity/seckill", "SecKill", "/26/level", Json(65)},
    {"activity/seckill", "SecKill", "/7/level", Json(60)},
    {"activity/giftbagconfig", "giftBag", "", Json(15), true},
    {"activity/giftbagconfig", "giftBag", "/14/item_id", Json(583)},
    {"activity/giftbagconfig", "giftBag", "/0/dropName", Json(0), true},
    {"activity/newZoneActivity", "NewZoneActivityCfg", "", Json(5), true},
    {"activity/newZoneActivity", "NewZoneActivityCfg", "/1/btn", Json(1), true},
    {"activity/newZoneActivity", "NewZoneActivityCfg", "/1/btn/0/url", Json("M卧龙城:146:123:装备合成")},
    {"activity/newZoneActivity", "NewZoneActivityCfg", "/0/btn/1/url", Json("@@showWin,92,1")},
    {"activity/newZoneActivity", "NewZoneActivityCfg", "/4/items/2/id", Json(202)},
    {"activity/newZoneActivity", "NewZoneActivityCfg", "/4/items/2/strong", Json(8)},
    {"activity/newZoneActivity", "NewZoneActivityCfg", "/4/items/2/circle", Json(3)},
    {"activity/boss", "BossConfig", "/Chat", Json(9), true},
    {"activity/boss", "BossConfig", "/Boss/0/entityId", Json(151)},
    {"activity/boss", "BossConfig", "/Boss/0/yOffset", Json(0)},
    {"activity/boss", "BossConfig", "/Boss/1/x", Json(192)},
    {"activity/boss", "BossConfig", "/Boss/0/awards", Json(44), true},
    {"activity/boss", "BossConfig", "/Boss/1/awards", Json(54), true},
    {"activity/boss", "BossConfig", "/Boss/0/awards/23/growLv", Json(2)},
};

const Fact EVENT_FACTS[] = {
    // Festivals.
    {"activity/NationalDayCfg", "NationalDayCfg", "/time/2", Json(1)},
    {"activity/NationalDayCfg", "NationalDayCfg", "/time/5", Json(7)},
    {"activity/NationalDayCfg", "NationalDayCfg", "/loginAwardNeedLevel", Json(70)},
    {"activity/NationalDayCfg", "NationalDayCfg", "/loginAwardList", Json(7), true},
    {"activity/NationalDayCfg", "NationalDayCfg", "/loginAwardList/6/4/id", Json(505)},
    {"activity/NationalDayCfg", "NationalDayCfg", "/dmkjCharItemRand", Json(400)},
    {"activity/NationalDayCfg", "NationalDayCfg", "/charItems/2/items", Json(6), true},
    {"activity/NationalDayCfg", "NationalDayCfg", "/charItems/2/award/0/count", Json(50000)},
    {"activity/NationalDayCfg", "NationalDayCfg", "/livenessLevels/4/liveness", Json(400)},
    {"activity/NationalDayCfg", "NationalDayCfg", "/livenessTask/4/level", Json(75)},
    {"activity/NationalDayCfg", "NationalDayCfg", "/livenessTask/4/target", Json("")},
    {"activity/NationalDayCfg", "NationalDayCfg", "/livenessTask/5/target", Json("@@showWin,7")},
    {"activity/NationalDayCfg", "NationalDayCfg", "/livenessTask/0/target", Json("f卧龙城:194:179:卧龙先生")},
    {"activity/DoubleEggCfg", "DoubleEggCfg", "/time/3", Json(2016)},
    {"activity/DoubleEggCfg", "DoubleEggCfg", "/Login/award", Json(5), true},
    {"activity/DoubleEggCfg", "DoubleEggCfg", "/Dmkj/needTimes/2", Json(500)},
    {"activity/DoubleEggCfg", "DoubleEggCfg", "/SuperBag/2/money", Json(8888)},
    {"activity/DoubleEggCfg", "DoubleEggCfg", "/Shop/items", Json(24), true},
    {"activity/DoubleEggCfg", "DoubleEggCfg", "/Shop/items/19/price", Json(20000)},
    {"activity/DoubleEggCfg", "DoubleEggCfg", "/Shop/items/23/count", Json(3)},
    {"activity/DoubleEggCfg", "DoubleEggCfg", "/AppleBuff/0/value", Json(0.05)},
    {"activity/SpringFestivalCfg", "SpringFestivalCfg", "/time/5", Json(16)},
    {"activity/SpringFestivalCfg", "SpringFestivalCfg", "/FreeGift/needLevel", Json(75)},
    {"activity/LaborActivityCfg", "LaborActivityCfg", "/OpenActivitytTime", Json("2015,5,1")},
    {"activity/LaborActivityCfg", "LaborActivityCfg", "/LoginGift/award", Json(7), true},
    {"activity/LaborActivityCfg", "LaborActivityCfg", "/LoginGift/award/6/1/count", Json(12)},
    {"activity/LaborActivityCfg", "LaborActivityCfg", "/LaborLuckyDraw/needYuanBao", Json(2000)},
    {"activity/LaborActivityCfg", "LaborActivityCfg", "/LaborLuckyDraw/Items/0/9/nPersent", Json(3300)},
    // Platform events.
    {"activity/PublicTestCfg", "PublicTestCfg", "/gameIndex", Json(2)},
    {"activity/PublicTestCfg", "PublicTestCfg", "/TitleCfg/consume/count", Json(8888)},
    {"activity/PublicTestCfg", "PublicTestCfg", "/TitleCfg/staitcAttrs/3/value", Json(0.08)},
    {"activity/PublicTestCfg", "PublicTestCfg", "/InvestmentByLevelCfg/returnTable/6/2", Json(14000)},
    {"activity/PublicTestCfg", "PublicTestCfg", "/GroupBuyCfg/3/buyCount", Json(15)},
    {"activity/PublicTestCfg", "PublicTestCfg", "/FireworkGift/itemList/1/0/award/id", Json(726)},
    {"activity/PublicTestCfg", "PublicTestCfg", "/FireworkGift/itemList/0/7/award/id", Json(859)},
    {"activity/PublicTestCfg", "PublicTestCfg", "/FireworkGift/itemList/0/29/rand/1", Json(10000)},
    {"activity/OneHundredActivityCfg", "OneHundredActivityCfg", "/PlatformCfg", Json(16), true},
    {"activity/OneHundredActivityCfg", "OneHundredActivityCfg", "/PlatformCfg/0", Json(0), true},
    {"activity/OneHundredActivityCfg", "OneHundredActivityCfg", "/PlatformCfg/15/spId", Json(17)},
    {"activity/OneHundredActivityCfg", "OneHundredActivityCfg", "/KingSuit/2/4/award/0/id", Json(672)},
    // Recharge and gift packs.
    {"activity/ActivityGiftConfig", "ActivityGiftConfig", "/RechargeGift", Json(7), true},
    {"activity/ActivityGiftConfig", "ActivityGiftConfig", "/RechargeGift/0/headtitleItemId", Json(1724)},
    {"activity/ActivityGiftConfig", "ActivityGiftConfig", "/RechargeGift/5/money", Json(50000)},
    {"activity/ActivityGiftConfig", "ActivityGiftConfig", "/RechargeGift/5/reward", Json(7), true},
    {"activity/ActivityGiftConfig", "ActivityGiftConfig", "/CollectGameGiftConfig/0/id", Json(524)},
    {"activity/AddPayMoneyAwardCfg", "PayMoneyAwardCfg", "/11/needPayCount", Json(4000000)},
    {"activity/AddPayMoneyAwardCfg", "PayMoneyAwardCfg", "/11/award/0/count", Json(150)},
    {"activity/EveryDayPayGiftCfg", "EveryDayPayGiftCfg", "/0/2/worth", Json(18888)},
    {"activity/BigGiftBagConfig", "BigGiftBagConfig", "/0/BagCount", Json(12)},
    {"activity/BigGiftBagConfig", "BigGiftBagConfig", "/0/reward", Json(2), true},
    {"activity/BigGiftBagConfig", "BigGiftBagConfig", "/0/reward/1/1/id", Json(602)},
    {"activity/BigGiftBagConfig", "BigGiftBagConfig", "/2/consume/0/count", Json(8888)},
    {"activity/BigGiftBagConfig", "BigGiftBagConfig", "/1/consume/0/logs/0", Json(971)},
    // Sign-in, growth, catch-up.
    {"activity/EveryDayCheck", "EveryDayCheck", "/rewardList", Json(30), true},
    {"activity/EveryDayCheck", "EveryDayCheck", "/rewardList/29/reward/id", Json(521)},
    {"activity/EveryDayCheck", "EveryDayCheck", "/rewardList/29/reward/count", Json(3)},
    {"activity/EveryDayCheck", "EveryDayCheck", "/monthDays/1", Json(28)},
    {"activity/EveryDayCheck", "EveryDayCheck", "/AccumulatedDaysAward/4/reward/0/count", Json(60)},
    {"activity/LevelGrowthReward", "LevelGrowthReward", "/4/type", Json(1)},
    {"activity/LevelGrowthReward", "LevelGrowthReward", "/4/Require", Json(1)},
    {"activity/LevelGrowthReward", "LevelGrowthReward", "/7/MaxActorNum", Json(3)},
    {"activity/LevelGrowthReward", "LevelGrowthReward", "/6/reward", Json(9), true},
    {"activity/HistoryTaskCfg", "HistoryTaskCfg", "/0/tips", Json("可追次数:$1$<br/>经　　验:$2$")},
    {"activity/HistoryTaskCfg", "HistoryTaskCfg", "/4/awards/1/type", Json(56)},
    {"activity/HistoryTaskCfg", "HistoryTaskCfg", "/5/bindYbConsume", Json(600)},
    {"activity/QuestBuyExpCfg", "QuestBuyExpConfig", "/2/upLevel", Json(70)},
    {"activity/CultureConfig", "CultureCfg", "/minStartLevel", Json(50)},
    {"activity/CultureConfig", "CultureCfg", "/14/maxLevel", Json(70)},
    {"activity/CultureConfig", "CultureCfg", "/14/buffId", Json(61)},
    // Scene activities and the quiz.
    {"activity/EnterActivitySceneCfg", "EnterActivityScene", "/13/sceneId", Json(0)},
    {"activity/EnterActivitySceneCfg", "EnterActivityScene", "/25/endMin", Json(30)},
    {"activity/EnterActivitySceneCfg", "EnterActivityScene", "/6/posX/1", Json(105)},
    {"activity/DemonInvadeCfg", "DemonInvadeCfg", "/monsterRect/2", Json(153)},
    {"activity/DemonInvadeCfg", "Activity_SWHJ_Cfg", "/openTime/2/0", Json(22)},
    {"activity/ActivityPanelCfg", "ActivityPanel", "/63/MaxFreeBottle", Json(6)},
    {"activity/ActivityPanelCfg", "ActivityPanel", "/64/Consume/count", Json(500)},
    {"activity/ActivityPanelCfg", "ActivityPanel", "/63/ButtonParam/0", Json(974)},
    {"activity/RatherActivitityConfig", "Activities", "/ActivitiesLuckDraw/2/level", Json(3)},
    {"activity/RatherActivitityConfig", "Activities", "/ActivitiesLuckDraw/4/item/1/value", Json(100)},
    {"activity/AnswerLibConfig", "NewAnswerConfig", "/MaxAnswerNum", Json(30)},
    {"activity/AnswerLibConfig", "NewAnswerConfig", "/AnswerLib", Json(10), true},
    // Actor events.
    {"ActorEvent/AcceptQuestCfg", "AcceptQuestCfg", "/28/SceneID", Json(68)},
    {"ActorEvent/AcceptQuestCfg", "AcceptQuestCfg", "/9/SonQuestID", Json(74)},
    {"ActorEvent/ExChangeCircle", "ExChangeCircle", "/2/consume/0/count", Json(120000)},
    {"ActorEvent/ExChangeStarBeads", "ExchangeAward", "/consume/6/id", Json(696)},
    {"ActorEvent/ExChangeStarBeads", "ExchangeAward", "/award/2/count", Json(220)},
    {"ActorEvent/ItemConvertExpCfg", "ItemConvertExpCfg", "/EpxBeadCfg/growUp/5/speed", Json(300)},
    {"ActorEvent/ItemConvertExpCfg", "ItemConvertExpCfg", "/EpxBeadCfg/awards/3/viplv", Json(5)},
    {"ActorEvent/ItemConvertExpCfg", "ItemConvertExpCfg", "/changeNameCard/itemid", Json(499)},
    {"ActorEvent/SbkAwardConfig", "SbkAward", "/VirtualIcon/1/headtitleItemId", Json(1736)},
    {"ActorEvent/SbkAwardConfig", "SbkAward", "/guildAward/firstAward/0/0/count", Json(4000)},
    {"ActorEvent/SbkAwardConfig", "SbkAward", "/guildAward/normalAward/4/1/count", Json(3000000)},
    {"ActorEvent/SbkAwardConfig", "SbkAward", "/LeaderPrivilege/sbkTitle/Titleid", Json(30)},
    {"ActorEvent/SbkAwardConfig", "SbkAward", "/LeaderPrivilege/sbkStore/store", Json(0), true},
    // Activity guides.
    {"activity/secretary", "Secretary", "/0/content/0/maxLv", Json(500)},
    {"activity/secretary", "Secretary", "/0/content/0/context", Json(8), true},
    {"activity/secretary", "Secretary", "/0/content/0/context/7/desc", Json("传送员")},
    {"activity/dayactivity", "DayActivity", "", Json(7), true},
    {"activity/dayactivity", "DayActivity", "/3/condition/timeLimit/days/1", Json(6)},
    {"activity/dayactivity", "DayActivity", "/5/condition/timeLimit/minutes/0", Json("21:25-21:50")},
    {"activity/dayactivity", "DayActivity", "/0/condition/levelLimit/minLevel", Json(49)},
    {"activity/dayactivity", "DayActivity", "/0/content/awardDesc", Json("推荐指数")},
    // Instanced battles.
    {"GuildBoss/GuildBossCfg", "GuildBossCfg", "/exitPos/posX", Json(72)},
    {"GuildBoss/GuildBossCfg", "GuildBossCfg", "/enterPos/1", Json(17)},
    {"GuildBoss/GuildBossCfg", "GuildBossCfg", "/ConsumeColumn", Json(8), true},
    {"GuildBoss/GuildBossCfg", "GuildBossCfg", "/Award/5/0/count", Json(15000000)},
    {"GuildBoss/GuildBossCfg", "GuildBossCfg", "/GuildMonster/4/name", Json("禁地教主")},
    {"activityconfig/Arena/warriorArena", "warriorArenaConfig", "/activityTime", Json(1800)},
    {"activityconfig/Arena/warriorArena", "warriorArenaConfig", "/BUFFs/9/value", Json(10000)},
    {"activityconfig/Arena/warriorArena", "warriorArenaConfig", "/BUFFs/9/buffGroup", Json(115)},
    {"activityconfig/Arena/warriorArena", "warriorArenaConfig", "/actorRank/6/rankInterval/1", Json(10000)},
    {"activityconfig/Arena/warriorArena", "warriorArenaConfig", "/actorRank/5/awards", Json(2), true},
    {"activityconfig/Arena/warriorArena", "warriorArenaConfig", "/actorRank/2/awards/2/count", Json(8670)},
    {"activityconfig/Arena/ArenaRank", "ArenaRanking", "/ArenaScoreRanking", Json("ArenaScore.txt")},
    {"activityconfig/BLZConfig", "BLZConfig", "/BCampName", Json("嗜魂")},
    {"activityconfig/BLZConfig", "BLZConfig", "/zyzReward/10/0/count", Json(88)},
    {"activityconfig/BLZConfig", "BLZConfig", "/zyzReward/0/1/count", Json(2288)},
    // Quiz and task experience.
    {"activityconfig/Answer/AnswerConfig", "AnswerConfig", "/NoAnswerTime/11/1", Json(59)},
    {"activityconfig/Answer/AnswerConfig", "AnswerConfig", "/ErrorAnsRate", Json(0.3)},
    {"activityconfig/Answer/AnswerConfig", "AnswerConfig", "/AnswerAward/3/id", Json(821)},
    {"activityconfig/Answer/AnswerConfig", "AnswerConfig", "/AnswerLib", Json(6), true},
    {"activityconfig/AllTaskExp", "AllTaskExp", "/0", Json(200), true},
    {"activityconfig/AllTaskExp", "AllTaskExp", "/0/199", Json(1770800)},
    {"activityconfig/AllTaskExp", "AllTaskExp", "/1/69", Json(279720000)},
    {"activityconfig/AllTaskExp", "AllTaskExp", "/1/99", Json(int64_t{5768700000})},
    {"activityconfig/AllTaskExp", "AllTaskExp", "/2/11", Json(103950)},
    {"activityconfig/AllTaskExp", "AllTaskExp", "/3/81", Json(10000000)},
    // Pets.
    {"ActorEvent/PetEventCfg", "PetCofig", "/buyPet/giftLevel", Json(62)},
    {"ActorEvent/PetEventCfg", "PetCofig", "/buyPet/1/coinMaxNum", Json(-1)},
    {"ActorEvent/PetEventCfg", "PetCofig", "/buyPet/3/petId", Json(256)},
    {"ActorEvent/PetEventCfg", "PetCofig", "/buyPet/2/consume/count", Json(150000)},
    {"ActorEvent/PetEventCfg", "PetCofig", "/StrengthenAttr/multipleConfig/3/multiple", Json(6)},
    {"pet/PetActiveCfg", "PetActiveCfg", "/0/needYB", Json(0)},
    {"pet/PetActiveCfg", "PetActiveCfg", "/2/name", Json("(7级)真武战将")},
    {"pet/PetActiveCfg", "PetActiveCfg", "/2/property/9/value", Json(1600)},
    {"pet/PetActiveCfg", "PetActiveCfg", "/1/appearance/4", Json(4)},
};

class ServerTableFactsTest : public test::DataFixture {
 protected:
  // A global-form table by its global, or a return-form module's rows when `global` is empty.
  static Json Table(std::string_view module, std::string_view global) {
    const Json loaded = ModuleRegistry::Load(fmt::format("config/server/config/{}", module));
    return global.empty() ? loaded : ModuleRegistry::Global(global);
  }

  static void ExpectFacts(std::span<const Fact> facts, std::string_view folder) {
    for (const Fact& fact : facts) {
      SCOPED_TRACE(fmt::format("{} {} {}", fact.module, fact.global, fact.pointer));
      const Json value = At(Table(fmt::format("{}{}", folder, fact.module), fact.global), fact.pointer);
      ASSERT_FALSE(value.IsNull());
      if (fact.is_size) {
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
  ExpectFacts(SCHEDULE_FACTS, "activity/activity/");
}

TEST_F(ServerTableFactsTest, ATeleporterDestinationIsGatedByLevelOrByCircleNeverBoth) {
  int rows = 0;
  for (const Json& area : Table("NpcMiscCfg/ChuanSongYuanCfg", "ChuanSongYuanCfg")["mapdata"].Items()) {
    for (const Json& row : area.Items()) {
      SCOPED_TRACE(row.At(4).AsString());
      ++rows;
      EXPECT_EQ(row.Size(), 6u);
      EXPECT_NE(row.At(2).AsInt() > 0, row.At(3).AsInt() > 0);
    }
  }
  EXPECT_EQ(rows, 25);
}

TEST_F(ServerTableFactsTest, TheExpRuneStepsFormOneChainAndCopyTheirTextsFromTalk) {
  const Json options = Table("NpcMiscCfg/ExpRuneCfg", "ExpRuneCfg")["Options"];
  ASSERT_EQ(options.Size(), 5u);
  for (size_t i = 0; i + 1 < options.Size(); ++i)
    EXPECT_EQ(options.At(i)["destId"], options.At(i + 1)["srcId"]) << "step " << i + 1;
  const Json talk = ModuleRegistry::Load("config/server/language/Zh-CN/Talk");
  EXPECT_EQ(options.At(0)["tip"], talk["t02502"]);
  for (size_t i = 1; i < options.Size(); ++i) EXPECT_EQ(options.At(i)["tip"], talk["t02503"]);
  for (const Json& option : options.Items()) EXPECT_EQ(option["menu"], talk["t02504"]);
}

TEST_F(ServerTableFactsTest, TheMailTableDefinesItsLowerCaseGlobalAndNoneAfterItsModule) {
  Table("ActorEvent/MailInfoCfg", "mailInfoCfg");
  EXPECT_FALSE(ModuleRegistry::Global("mailInfoCfg").IsNull());
  EXPECT_TRUE(ModuleRegistry::Global("MailInfoCfg").IsNull());
}

TEST_F(ServerTableFactsTest, TheProvenanceNoteIsNoPartOfTheLoadedModule) {
  const Json module = ModuleRegistry::Load("config/server/config/NpcMiscCfg/WeiZhiAnDianCfg");
  EXPECT_FALSE(module.Has("$provenance"));
  EXPECT_EQ(module.Size(), 1u);
}

TEST_F(ServerTableFactsTest, FieldsThatSomeSchedulesLack) {
  const auto row = [](std::string_view module) {
    return Table(fmt::format("activity/activity/{}", module), "").At(0);
  };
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
    EXPECT_EQ(row(all_day)["type"], Json(2));
  }
  // The ten-day events: icon N, name and desc keys 10 + N, the rule of day N.
  const Json names = ModuleRegistry::Load("config/server/language/Zh-CN/ActivityName");
  const char* const ten_days[] = {"TenDay1Level", "TenDay2sbkcz", "TenDay3hhzdz", "TenDay4ycdt",
                                  "TenDay5xfphb", "TenDay6wlzb",  "TenDay7boss",  "TenDay8jdzs",
                                  "TenDay9zbds",  "TenDay10zlbp"};
  for (int day = 1; day <= 10; ++day) {
    const Json event = row(ten_days[day - 1]);
    SCOPED_TRACE(ten_days[day - 1]);
    EXPECT_EQ(event["icon"], Json(day));
    EXPECT_EQ(event["type"], Json(3));
    EXPECT_EQ(event["name"], names[fmt::format("name{:05d}", 10 + day)]);
    EXPECT_EQ(event["desc"], names[fmt::format("desc{:05d}", 10 + day)]);
    EXPECT_EQ(event["timeDesc"], names[fmt::format("timeDesc{:05d}", day + 1)]);
    EXPECT_EQ(event["mainAwardDesc"], names["mainAward005"]);
    EXPECT_EQ(event["openTimes"].At(0)["opensererday"], Json::Array({Json(day)}));
  }
  const Json rewards = Table("activity/activity/TenDayAllGetawrads", "");
  for (int day = 1; day <= 10; ++day) {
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
    for (const Json& row : schedule.Items()) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 74u);
  const auto count = [&](const std::function<bool(const Json&)>& holds) {
    return std::ranges::count_if(rows, holds);
  };
  EXPECT_EQ(count([](const Json& row) { return row.Has("index"); }), 72);
  EXPECT_EQ(count([](const Json& row) { return row.Has("seckillId"); }), 13);
  EXPECT_EQ(count([](const Json& row) { return row["seckillId"].AsInt() != 0; }), 11);
  EXPECT_EQ(count([](const Json& row) { return row.Has("activityId"); }), 9);
  EXPECT_EQ(count([](const Json& row) { return row.Has("activeType"); }), 3);
  EXPECT_EQ(count([](const Json& row) { return row.Has("nonopensererday"); }), 10);
  EXPECT_EQ(count([](const Json& row) { return row.Has("opensererday"); }), 9);
  EXPECT_EQ(count([](const Json& row) { return row["openTimes"].At(0).Has("opensererday"); }), 27);
  EXPECT_EQ(count([](const Json& row) { return row["awards"].Size() == 0; }), 11);
  EXPECT_EQ(count([](const Json& row) { return !row.Has("npc"); }), 1);
  EXPECT_EQ(count([](const Json& row) { return row["npc"].Size() == 1 && row["npc"].At(0).Size() == 0; }),
            25);
  EXPECT_EQ(count([](const Json& row) { return row["desc"] == Json(""); }), 10);
  EXPECT_EQ(count([](const Json& row) { return !row.Has("timeDesc"); }), 9);
  for (const auto& [kind, rows_of_kind] : {std::pair{1, 26}, {2, 19}, {3, 11}, {4, 10}, {5, 8}})
    EXPECT_EQ(count([kind](const Json& row) { return row["type"].AsInt() == kind; }), rows_of_kind) << kind;
  for (const Json& row : rows) {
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
    EXPECT_EQ(row["id"].AsInt(), static_cast<int>(i + 1));
    EXPECT_EQ(row["consume"]["itemId"], Json(817));
    const Json awards = row["awards"];
    if (row["consume"]["count"].AsInt() == 0) {
      EXPECT_EQ(row["consume"]["yb"], Json(0));
      ASSERT_EQ(awards.Size(), 1u);
      EXPECT_EQ(awards.At(0)["type"], Json(7));
      EXPECT_EQ(awards.At(0)["count"], Json(0));
    } else if (awards.Size() == 1 && awards.At(0)["type"].AsInt() == 20) {
      EXPECT_EQ(awards.At(0)["id"], Json(2));
      EXPECT_EQ(awards.At(0)["count"].AsInt(), 300 * row["consume"]["count"].AsInt());
    }
  }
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
      EXPECT_EQ(groups.At(g).At(i)["id"].AsInt(), static_cast<int>(10 * g + i + 1));
    }
  }
}

TEST_F(ServerTableFactsTest, TheThirdEventListHoldsEachEventAtItsIdAndTheGridMeetsWithoutGaps) {
  const Json events = Table("achieve/achieves/achieveEvent3", "");
  ASSERT_EQ(events.Size(), 38u);
  for (size_t i = 0; i < events.Size(); ++i) EXPECT_EQ(events.At(i)["id"].AsInt(), static_cast<int>(219 + i));
  const auto event = [&](int id) { return events.At(static_cast<size_t>(id - 219)); };
  // Column c, row r at 225 + 4 (r - 1) + (c - 1).
  EXPECT_EQ(event(225)["conds"].At(0)["params"], Json::Array({Json(7), Json(13)}));
  EXPECT_EQ(event(225)["conds"].At(1)["params"], Json::Array({Json(0), Json(100)}));
  EXPECT_EQ(event(230)["conds"].At(0)["params"], Json::Array({Json(14), Json(29)}));
  EXPECT_EQ(event(230)["conds"].At(1)["params"], Json::Array({Json(101), Json(1000)}));
  EXPECT_EQ(event(240)["conds"].At(0)["params"], Json::Array({Json(60), Json(99999)}));
  EXPECT_EQ(event(240)["conds"].At(1)["params"], Json::Array({Json(5001), Json(99999999)}));
  EXPECT_EQ(event(240)["conds"].At(1)["paramID"], Json(4));
  for (int id = 241; id <= 244; ++id) {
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
  EXPECT_EQ(floors_for(500), std::vector{46});
  // Level 100 lies in both bands.
  const Json bands = Table("NpcMiscCfg/XiangYaoChuMoCfg", "XiangYaoChuMoCfg")["enterSence"];
  int holding = 0;
  for (const Json& band : bands.Items()) {
    const int high = band["maxlv"].AsInt();
    if (band["minlv"].AsInt() <= 100 && (high == -1 || 100 <= high)) ++holding;
  }
  EXPECT_EQ(holding, 2);
}

// Every draw value from 0 to 10000 falls in exactly one range of the list.
void ExpectContiguousDraw(const Json& rows, std::string_view field) {
  int next = 0;
  for (const Json& row : rows.Items()) {
    EXPECT_EQ(row[field].At(0).AsInt(), next);
    EXPECT_LE(row[field].At(0).AsInt(), row[field].At(1).AsInt());
    next = row[field].At(1).AsInt() + 1;
  }
  EXPECT_EQ(next, 10001);
}

TEST_F(ServerTableFactsTest, TheDrawRangesCoverZeroToTenThousandOnce) {
  ExpectContiguousDraw(Table("activity/NationalDayCfg", "NationalDayCfg")["dmkjCharItems"], "rand");
  for (const Json& list :
       Table("activity/PublicTestCfg", "PublicTestCfg")["FireworkGift"]["itemList"].Items()) {
    ASSERT_EQ(list.Size(), 30u);
    ExpectContiguousDraw(list, "rand");
  }
  const Json lists = Table("activity/PublicTestCfg", "PublicTestCfg")["FireworkGift"]["itemList"];
  for (size_t row = 3; row < 30; ++row) EXPECT_EQ(lists.At(0).At(row), lists.At(1).At(row)) << row;
}

TEST_F(ServerTableFactsTest, TheTwoFestivalsShareTheirHuntShopAndBuffsAndEachChainFeedsTheNext) {
  const Json egg = Table("activity/DoubleEggCfg", "DoubleEggCfg");
  const Json spring = Table("activity/SpringFestivalCfg", "SpringFestivalCfg");
  for (const char* section : {"Dmkj", "Shop", "AppleBuff"})
    EXPECT_EQ(egg[section], spring[section]) << section;
  const Json suit = Table("activity/OneHundredActivityCfg", "OneHundredActivityCfg")["KingSuit"];
  for (size_t tier = 0; tier + 1 < 3; ++tier) {
    for (size_t n = 0; n < 5; ++n) {
      EXPECT_EQ(suit.At(tier).At(n)["award"].At(0)["id"], suit.At(tier + 1).At(n)["consume"].At(0)["id"]);
    }
  }
  const Json bags = Table("activity/BigGiftBagConfig", "BigGiftBagConfig");
  for (const Json& list : bags.At(0)["reward"].Items()) {
    int pieces = 0;
    for (const Json& entry : list.Items()) pieces += entry["count"].AsInt();
    EXPECT_EQ(pieces, bags.At(0)["BagCount"].AsInt());
  }
  EXPECT_EQ(bags.At(1)["reward"].At(0)["id"], Json(595));
  const Json rewards = Table("activity/EveryDayCheck", "EveryDayCheck")["rewardList"];
  EXPECT_EQ(rewards.At(0)["reward"],
            Json::Object({{"type", Json(0)}, {"id", Json(509)}, {"count", Json(1)}, {"bind", Json(1)}}));
  EXPECT_EQ(rewards.At(10)["reward"]["count"], Json(3));
}

TEST_F(ServerTableFactsTest, BandsAndRanksLeaveNoGaps) {
  const Json culture = Table("activity/CultureConfig", "CultureCfg");
  for (int band = 1; band <= 14; ++band) {
    const Json row = culture[std::to_string(band)];
    EXPECT_EQ(row["minLevel"].AsInt(), 5 * band - 4);
    EXPECT_EQ(row["buffId"].AsInt(), 47 + band);
  }
  EXPECT_TRUE(culture["15"].IsNull());
  int next = 1;
  for (const Json& rank :
       Table("activityconfig/Arena/warriorArena", "warriorArenaConfig")["actorRank"].Items()) {
    EXPECT_EQ(rank["rankInterval"].At(0).AsInt(), next);
    next = rank["rankInterval"].At(1).AsInt() + 1;
  }
  EXPECT_EQ(next, 10001);
  const Json scenes = Table("activity/EnterActivitySceneCfg", "EnterActivityScene");
  EXPECT_EQ(scenes.Size(), 23u);
  EXPECT_TRUE(scenes["4"].IsNull());
  EXPECT_TRUE(scenes["9"].IsNull());
  for (const auto& [key, chain] : Table("ActorEvent/AcceptQuestCfg", "AcceptQuestCfg").Members()) {
    EXPECT_EQ(chain["FubenID"].AsInt(), std::stoi(key));
    EXPECT_EQ(chain["CurQuestID"].AsInt(), chain["FatherQuestID"].AsInt() + 1);
    EXPECT_EQ(chain["SonQuestID"].AsInt(), chain["CurQuestID"].AsInt() + 1);
  }
  EXPECT_EQ(Table("ActorEvent/AcceptQuestCfg", "AcceptQuestCfg").At(0), Json());
}

TEST_F(ServerTableFactsTest, TaskExperienceNeedsSixtyFourBitsAndListFourFollowsItsRule) {
  const Json lists = Table("activityconfig/AllTaskExp", "AllTaskExp");
  ASSERT_EQ(lists.Size(), 4u);
  EXPECT_GT(lists.At(1).At(89).AsInt64(), int64_t{2147483647});
  EXPECT_LT(lists.At(1).At(88).AsInt64(), int64_t{2147483647});
  EXPECT_GT(lists.At(1).At(96).AsInt64(), int64_t{4294967295});
  EXPECT_EQ(lists.At(1).At(98), lists.At(1).At(99));
  for (int n = 1; n <= 11; ++n)
    EXPECT_EQ(lists.At(2).At(static_cast<size_t>(n - 1)).AsInt(), 34650 * ((n + 1) / 2));
  EXPECT_LT(lists.At(2).At(11).AsInt(), lists.At(2).At(10).AsInt());
  for (int n = 1; n <= 100; ++n) {
    const double expected =
        n <= 27 ? 500000 : std::min(10000000.0, std::round(500000 * std::pow(1.056, n - 27)));
    EXPECT_EQ(lists.At(3).At(static_cast<size_t>(n - 1)).AsInt64(), static_cast<int64_t>(expected)) << n;
  }
}

TEST_F(ServerTableFactsTest, QuizAnswersNameTheTextOfTheirOption) {
  const Json library = Table("activity/AnswerLibConfig", "NewAnswerConfig")["AnswerLib"];
  ASSERT_GE(library.Size(), 2u);
  EXPECT_EQ(library.At(0)["right"], library.At(0)["ansOpt"].At(0));
  EXPECT_EQ(library.At(1)["right"], library.At(1)["ansOpt"].At(3));
  const Json book = ModuleRegistry::Load("config/server/language/Zh-CN/WorldBook");
  EXPECT_EQ(library.At(0)["qstDesc"], book["dt000199"]);
  for (const Json& question :
       Table("activityconfig/Answer/AnswerConfig", "AnswerConfig")["AnswerLib"].Items()) {
    EXPECT_EQ(question["ansOpt"].Size(), 4u);
    EXPECT_EQ(question["right"], question["ansOpt"].At(0));
  }
}

TEST_F(ServerTableFactsTest, PetRowsStandInTheListPartBesideTheNamedFields) {
  const Json buy = Table("ActorEvent/PetEventCfg", "PetCofig")["buyPet"];
  std::vector<int> pets;
  for (int n = 1; buy.Has(std::to_string(n)); ++n) pets.push_back(buy[std::to_string(n)]["petId"].AsInt());
  EXPECT_EQ(pets, (std::vector{257, 258, 256}));
  EXPECT_TRUE(buy["1"]["consume"].IsObject());
  const Json first = buy["1"]["attrCalc"];
  ASSERT_EQ(first.Size(), 6u);
  EXPECT_EQ(first.At(0)["value"], Json(511));
  EXPECT_EQ(first.At(1)["value"], Json(1022));
}

}  // namespace
}  // namespace ostrel
