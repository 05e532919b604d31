#!/usr/bin/env python3
"""Writes the 65 activity schedule tables, data/config/server/config/activity/activity/<Module>.json, in the
return form: one row per module, ten rows in TenDayAllGetawrads. The rows of the families that follow a rule
(the ten-day events, the ten-day rewards, the split openings, the three cycle tasks) are computed from the
rule; the other rows are written out below. Texts are references to the sheets ActivityName and EntityName;
the keys the sheets lack are added to them. Every value that the game's rules leave to us (item ids of the
shown rewards not named, description and caption keys, field presence) is listed by JSON pointer in the
module's provenance note. The same input always gives the same files.

Usage: tools/schedulegen/schedulegen.py [REPO]
"""
import json
import sys
from pathlib import Path

FOLDER = "data/config/server/config/activity/activity"
SHEETS = "data/config/server/language/Zh-CN"

# Names of the activities by the five digits of their `name` key, for the keys the sheet lacks.
NAMES = {
    1: "部落战争", 2: "佛光普照", 3: "行会争夺战", 4: "诛魔结阵", 5: "魔幻星宫", 6: "PK挑战", 8: "武林争霸",
    9: "篝火争夺", 10: "沙巴克城战", 11: "开服冲级", 12: "沙城争霸", 13: "行会争霸", 14: "天蓬赐福",
    15: "天降财宝", 16: "怪物攻城", 17: "运送镖车", 18: "武林至尊", 19: "BOSS猎杀", 20: "装备大师",
    21: "全天护送美女", 22: "定时护送美女", 23: "开服每日礼", 24: "每日偶遇", 25: "发财大家发",
    26: "首杀三天", 27: "沙城怪物", 34: "循环任务·经验", 35: "循环任务·金币", 36: "循环任务·荣誉",
    37: "雕像膜拜", 38: "挂机地图", 39: "屠城抗魔", 40: "答题活动", 41: "太虚灵泉", 42: "热血赛马",
    44: "每日行善", 45: "全天答题", 46: "挖矿活动", 47: "战队竞技", 48: "行会美女护送", 56: "天书任务",
    57: "九天冰宫", 58: "深渊猎域", 59: "双倍膜拜", 60: "狩猎活动", 61: "火龙涌岩", 62: "跨服BOSS",
    63: "跨服沙巴克", 64: "天下第一", 65: "沙皇宫元宝", 67: "资源皇帝", 68: "泉水涌仙", 69: "夺宝奇兵",
}


def ref(sheet, key):
    return {"$lang": f"{sheet}/{key}"}


def name_key(n):
    return f"name{n:05d}"


def desc_key(n):
    return f"desc{n:05d}"


def window(text):
    return text


def rule(weeks, minutes, opensererday=None):
    rule_ = {"months": [], "days": [], "weeks": weeks, "minutes": minutes}
    if opensererday is not None:
        rule_["opensererday"] = opensererday
    return rule_


def currency(kind, count=-1, bind=1, quality=0, item_id=0):
    return {"type": kind, "id": item_id, "count": count, "bind": bind, "quality": quality}


def item(item_id, count=-1, bind=1, quality=0):
    return {"type": 0, "id": item_id, "count": count, "bind": bind, "quality": quality}


def stated_item(item_id, count, bind):
    """An item whose entry the rules state whole: no quality mark."""
    return {"type": 0, "id": item_id, "count": count, "bind": bind}


def npc(scene, key, conds=None):
    return {"sceneId": scene, "name": ref("EntityName", f"n{key:05d}") if key is not None else "",
            "conds": conds or []}


NO_NPC = [{}]


class Row:
    """One schedule row; `ours` collects the pointers (below the row) of the values we chose."""

    def __init__(self, **fields):
        self.fields = fields
        self.ours = []

    def mark(self, pointer):
        self.ours.append(pointer)
        return self


def item_pool(repo):
    described = json.loads((repo / "data/config/language/itemdesc.json").read_text(encoding="utf-8"))
    return sorted(int(k) for k in described if int(k) > 2)


class Pool:
    def __init__(self, ids):
        self.ids = ids
        self.next = 0

    def take(self, count):
        taken = [self.ids[(self.next + i) % len(self.ids)] for i in range(count)]
        self.next += count
        return taken


def make_row(kind, name, level, icon, minutes, weeks, *, desc=None, time_desc=None, index=0, seckill=None,
             activity=None, active_type=None, main_award=None, nonopen=None, open_days=None, rule_days=None,
             awards=(), npcs=None, ours_awards=(), ours_desc=False, ours_main=False, ours_nonopen=False):
    fields = {"name": ref("ActivityName", name_key(name))}
    fields["desc"] = desc if desc is not None else ""
    if time_desc is not None:
        fields["timeDesc"] = time_desc
    fields["level"] = level
    fields["icon"] = icon
    fields["type"] = kind
    if index is not None:
        fields["index"] = index
    if seckill is not None:
        fields["seckillId"] = seckill
    if activity is not None:
        fields["activityId"] = activity
    if active_type is not None:
        fields["activeType"] = active_type
    fields["mainAwardDesc"] = ref("ActivityName", f"mainAward{main_award:03d}")
    if nonopen is not None:
        fields["nonopensererday"] = nonopen
    if open_days is not None:
        fields["opensererday"] = open_days
    fields["openTimes"] = [rule(weeks, minutes, rule_days)]
    fields["awards"] = list(awards)
    if npcs is not None:
        fields["npc"] = npcs
    row = Row(**fields)
    if ours_desc:
        row.mark("/desc")
    if ours_main:
        row.mark("/mainAwardDesc")
    if ours_nonopen:
        row.mark("/nonopensererday")
    for position in ours_awards:
        row.mark(f"/awards/{position}")
    return row


# Our caption of the main reward, by the kind of the first reward shown: 001 honour (21), 002 experience (2),
# 003 coins (6), 005 items (0), 004 any other or none. The three cycle tasks state theirs by the same rule.
def main_award_of(awards):
    if not awards:
        return 4
    return {21: 1, 2: 2, 6: 3, 0: 5}.get(awards[0]["type"], 4)


def ours_desc(name):
    return ref("ActivityName", desc_key(100 + name))


def with_items(pool, count, *, quality_first=0):
    ids = pool.take(count)
    return [item(i, quality=1 if n < quality_first else 0) for n, i in enumerate(ids)]


def timed_rows(pool):
    """Kind 1: one or more windows a day."""
    rows = {}

    def timed(module, name, level, icon, minutes, weeks, awards=(), ours_items=(), npcs=NO_NPC, **kw):
        activity = kw.get("activity")
        if activity is not None:
            kw.setdefault("desc", "")
            kw.setdefault("nonopen", [])
            kw.setdefault("open_days", [])
            kw.setdefault("ours_nonopen", kw["nonopen"] == [])
        else:
            kw.setdefault("time_desc", kw.pop("shown_time", minutes[0]))
            if "desc" not in kw:
                kw["desc"] = ours_desc(name)
                kw["ours_desc"] = True
        if "main_award" not in kw:
            kw["main_award"] = main_award_of(awards)
            kw["ours_main"] = True
        rows[module] = [make_row(1, name, level, icon, minutes, weeks, awards=awards, npcs=npcs,
                                 ours_awards=ours_items, **kw)]

    timed("BuLuoZhanZheng", 1, 40, 40, ["18:00-19:30"], [3, 0], activity=4, npcs=[npc(5, 271)])
    timed("DaTiHuoDong", 40, 20, 38, ["12:00-12:10"], [0], seckill=1, awards=[currency(2), currency(21)],
          npcs=[npc(2, 135)])
    timed("DuoBaoQiBing", 69, 50, 34, ["22:30-23:30"], [], activity=5, seckill=6, npcs=[npc(5, 272)])
    timed("FoGuangPuZhao", 2, 40, 33, ["15:00-15:15"], [], activity=2, index=1, rule_days=[],
          npcs=[npc(5, 268)])
    timed("GuaiWuGongCheng", 16, 20, 22, ["20:00-21:00"], [], activity=9, open_days=[1, 2])
    timed("HangHuiZhengDuoZhan", 3, 35, 39, ["12:30-13:30"], [0], desc=ref("ActivityName", desc_key(3)),
          awards=[currency(2)], npcs=[npc(3, 124)])
    timed("HuSongMeiNvDingShi", 22, 35, 32, ["16:30-17:00"], [0], awards=[currency(2), currency(6)],
          npcs=[npc(1, 5)])
    dragon = [{k: v for k, v in item(i).items() if k != "bind"} for i in pool.take(24)]
    timed("HuoLongYongYan1", 61, 40, 33, ["11:30-11:50"], [0], index=1, rule_days=[1], awards=dragon,
          ours_items=range(24), npcs=[npc(8, 212)])
    timed("HuoLongYongYan2", 61, 40, 33, ["23:40-00:00"], [0], index=2, rule_days=[1], awards=dragon,
          ours_items=range(24), npcs=[npc(8, 212)])
    rows["LingShouXianRui"] = [make_row(1, 9, 50, 34, ["19:10-19:30"], [], time_desc="19:10-19:30", seckill=1,
                                        main_award=4, ours_main=True)]
    timed("MoHuanXingGong", 5, 50, 34, ["18:00-20:00"], [0], shown_time="18:00-19:00", seckill=6,
          awards=[currency(2)], npcs=[npc(8, 73)])
    timed("PkTiaoZhanHuoDong", 6, 40, 37, ["22:30-23:05"], [0], awards=[currency(6, item_id=20000), currency(2)],
          npcs=[npc(8, 79)])
    timed("QuanShuiYongXian", 68, 1, 1, ["15:16-15:30"], [], activity=3, npcs=[npc(5, 269)])
    timed("ReXueSaiMa", 42, 40, 30, ["15:30-16:00"], [0], seckill=4,
          awards=[item(824), item(825), item(826), item(827), currency(2), currency(6)],
          ours_items=range(4), npcs=[npc(2, 152)])
    timed("ShaBaKeChengZhan", 10, 1, 36, ["20:00-22:00"], [0, 1, 2, 3, 5, 6], activity=6, nonopen=[1, 2],
          npcs=[npc(5, 232)])
    timed("ShaChengGuaiWu", 27, 1, 36, ["20:15-21:30"], [], awards=with_items(pool, 5) + [currency(6), currency(2)],
          ours_items=range(5), npcs=[npc(8, 173)])
    timed("ShuangBeiMoBai", 59, 40, 61, ["12:10-12:30"], [0], nonopen=[1, 2, 3], awards=[currency(2)],
          npcs=[npc(2, 84)])
    timed("TaiXuLingQuan", 41, 30, 28, ["13:40-14:20"], [0], awards=[currency(2), currency(7)],
          npcs=[npc(8, 155)])
    timed("TianJiangCaiBao", 15, 40, 22, ["19:35-19:50"], [], activity=8, npcs=[npc(5, None)])
    timed("TianPengCiFu", 14, 30, 22, ["12:20-12:40", "16:05-16:25", "23:40-0:00"], [], activity=7,
          npcs=[npc(5, None)])
    # One activity opened three times a day: `index` counts the openings in the order of their start.
    for module, start, index in (("TuChengKangMo1", "11:00-12:00", 2), ("TuChengKangMo2", "17:00-18:00", 3),
                                 ("TuChengKangMo3", "0:00-1:00", 1)):
        timed(module, 39, 40, 33, [start], [0], index=index, rule_days=[1], awards=[item(680), item(681)],
              ours_items=range(2), npcs=[npc(8, 174)])
    timed("WuLinZhengBa", 8, 30, 31, ["13:00-14:00"], [], activity=1, seckill=5, npcs=[npc(5, 240)])
    timed("YongShiJueDouChang", 1, 30, 29, ["14:30-15:00"], [0], seckill=3,
          awards=[currency(6), currency(21)] + with_items(pool, 6), ours_items=range(2, 8), npcs=[npc(2, 14)])
    timed("ZiYuanHuangDi", 67, 1, 6, ["12:30-13:00"], [0], time_desc=ref("ActivityName", "timeDesc00001"),
          desc=ref("ActivityName", desc_key(3)), index=None, seckill=0, awards=emperor_awards(),
          npcs=emperor_npcs() + [npc(2, 251)])
    return rows


def emperor_awards():
    return [currency(6, count=c, bind=0) for c in (3500, 4500, 8000, 9000, 12000)]


def emperor_npcs():
    return [npc(49, 141, [{"condType": 4, "values": [30, 39]}]),
            npc(51, 142, [{"condType": 4, "values": [40, 60]}])]


# The all-day rows whose currency entries are unbound and of quality 1.
UNBOUND_ALL_DAY = {"FaCaiDaJiaFa", "GouHuoZhengDuo", "MeiRiXingShan", "XunHuanRenWuJinBi", "XunHuanRenWuJingyan",
                   "XunHuanRenWuRongYu"}


def all_day_rows(pool):
    """Kind 2: open the whole day, every weekday."""
    rows = {}

    def all_day(module, name, level, icon, minutes, kinds=(), items=0, npcs=NO_NPC, fixed=None, **kw):
        bind, quality = (0, 1) if module in UNBOUND_ALL_DAY else (1, 0)
        awards = []
        ours = []
        for kind in kinds:
            if kind == "items":
                ours += range(len(awards), len(awards) + items)
                awards += with_items(pool, items, quality_first=kw.pop("quality_items", 0))
            elif fixed and kind in fixed:
                awards.append(currency(kind, count=fixed[kind], bind=0, quality=quality))
            else:
                awards.append(currency(kind, bind=bind, quality=quality))
        awards = kw.pop("awards", awards)
        if "main_award" not in kw:
            kw["main_award"] = main_award_of(awards)
            kw["ours_main"] = True
        if "desc" not in kw:
            kw["desc"] = ours_desc(name)
            kw["ours_desc"] = True
        rows[module] = [make_row(2, name, level, icon, [minutes], [0], time_desc=ref("ActivityName", "timeDesc00001"),
                                 awards=awards, npcs=npcs, ours_awards=ours, **kw)]

    all_day("DaTiHuoDongQuanTian", 45, 40, 38, "00:00-24:00", [2], seckill=10, npcs=[npc(2, 135)])
    all_day("DiaoXiangMoBai", 37, 35, 22, "00:00-24:00", [2], npcs=[npc(2, 84)])
    all_day("FaCaiDaJiaFa", 25, 1, 22, "0:00-23:59", [2, 6, 7, "items"], items=7, fixed={7: 100})
    all_day("GouHuoZhengDuo", 9, 1, 22, "09:00-24:00", [2], npcs=[npc(8, 51)])
    all_day("GuaJiDiTu", 38, 40, 40, "00:00-24:00", [2], seckill=14, npcs=[npc(8, 129)])
    all_day("HangHuiMeiNvHuSong", 48, 1, 22, "00:00-23:59", [27], npcs=[npc(8, 23)])
    all_day("HuSongMeiNvQuanTian", 21, 35, 32, "00:00-24:00", [2, 6], seckill=13, npcs=[npc(1, 5)])
    all_day("JiuTianBinGong", 57, 40, 22, "00:00-23:59", [2, "items"], items=35, quality_items=10,
            npcs=[npc(8, 179)])
    all_day("MeiRiOuYu", 24, 1, 22, "00:00-24:00", [])
    all_day("MeiRiXingShan", 44, 40, 22, "00:00-24:00", [21, 6], npcs=[npc(21, 40)])
    all_day("ShenYuanLieYu", 58, 40, 22, "00:00-23:59", [2], npcs=[npc(8, 180)])
    all_day("TaiXuLingQuanQuanTian", 41, 30, 28, "00:00-24:00", [2, 7], seckill=12, npcs=[npc(8, 155)])
    all_day("TianShuRenWu", 56, 53, 22, "00:00-23:59", [2], npcs=[npc(8, 30)],
            awards=[currency(2), item(1124)])
    rows["TianShuRenWu"][0].mark("/awards/1")
    all_day("WaKuangHuoDong", 46, 20, 22, "00:00-23:59", [6, "items"], items=6)
    # The three cycle tasks: one NPC, level, icon and window; each shows one reward kind with its caption.
    for module, name, kind, caption in (("XunHuanRenWuJinBi", 35, 6, 3), ("XunHuanRenWuJingyan", 34, 2, 2),
                                        ("XunHuanRenWuRongYu", 36, 21, 1)):
        all_day(module, name, 30, 22, "00:00-24:00", [kind], main_award=caption, npcs=[npc(8, 30)])
    all_day("ZhuMoJieZhen", 4, 35, 22, "00:00-23:59", [2, 6, "items"], items=4, npcs=[npc(8, 24)])
    all_day("simple", 3, 30, 6, "00:00-23:59", [], awards=emperor_awards(), desc=ref("ActivityName", desc_key(3)),
            index=None, seckill=0, npcs=emperor_npcs())
    return rows


TEN_DAY = [  # module, level, window, weeks, items, npc
    ("TenDay1Level", 1, "0:00-23:00", [0], [574, 575], None),
    ("TenDay2sbkcz", 1, "12:30-23:30", [], [581], None),
    ("TenDay3hhzdz", 30, "20:00-22:00", [], [573], (8, 173)),
    ("TenDay4ycdt", 10, "0:00-23:00", [0], [579], None),
    ("TenDay5xfphb", 1, "0:00-23:00", [0], [576], None),
    ("TenDay6wlzb", 40, "15:30-16:30", [0], [577], None),
    ("TenDay7boss", 35, "16:00-23:00", [0], [578], (8, 24)),
    ("TenDay8jdzs", 30, "0:00-23:00", [0], [580], None),
    ("TenDay9zbds", 1, "00:00-23:00", [0], [667], None),
    ("TenDay10zlbp", 1, "0:00-23:00", [0], [960], None),
]
TEN_DAY_REWARDS = [(331, 1), (961, 1), (962, 1), (963, 1), (1008, 1), (276, 8), (920, 1), (832, 2), (969, 1),
                   (970, 1)]


def day_rows():
    """Kinds 3 and 4: the events and the rewards of the first ten open-server days."""
    rows = {}
    for day, (module, level, minutes, weeks, items, place) in enumerate(TEN_DAY, start=1):
        rows[module] = [make_row(3, 10 + day, level, day, [minutes], weeks,
                                 desc=ref("ActivityName", desc_key(10 + day)),
                                 time_desc=ref("ActivityName", f"timeDesc{day + 1:05d}"), main_award=5,
                                 rule_days=[day], awards=[stated_item(i, 1, 0) for i in items],
                                 npcs=[npc(*place)] if place else NO_NPC)]
    rows["ShouShaSanTian"] = [make_row(3, 26, 30, 36, ["20:00-22:00"], [], desc=ours_desc(26), ours_desc=True,
                                       time_desc="20:00-22:00", main_award=5, rule_days=[3],
                                       awards=[stated_item(573, 1, 0), stated_item(736, 1, 0)],
                                       npcs=[npc(8, 173)])]
    rows["TenDayAllGetawrads"] = [
        make_row(4, 23, 1, 1, ["0:00-23:00"], [0], desc=ref("ActivityName", desc_key(20 + day)),
                 time_desc=ref("ActivityName", f"timeDesc{day + 1:05d}"), main_award=10, rule_days=[day],
                 awards=[stated_item(item_id, count, 1)], npcs=NO_NPC)
        for day, (item_id, count) in enumerate(TEN_DAY_REWARDS, start=1)]
    return rows


def weekly_rows(pool):
    """Kind 5: open on given weekdays."""
    rows = {}

    def weekly(module, name, level, icon, weeks, minutes, shown, awards, ours_items=(), npcs=NO_NPC, **kw):
        if "desc" not in kw:
            kw["desc"] = ours_desc(name)
            kw["ours_desc"] = True
        if "main_award" not in kw:
            kw["main_award"] = main_award_of(awards)
            kw["ours_main"] = True
        time_desc = ref("ActivityName", f"timeDesc{shown:03d}") if shown else ""
        rows[module] = [make_row(5, name, level, icon, [minutes], weeks, time_desc=time_desc, awards=awards,
                                 npcs=npcs, ours_awards=ours_items, **kw)]

    weekly("ZhanDuiJingJi", 47, 45, 41, [2, 4], "18:30-19:00", 1, [item(733), currency(2)], ours_items=[0],
           npcs=[npc(8, 154)])
    weekly("WuYiZhanChang", 2, 40, 40, [3, 0], "18:30-19:00", 2, with_items(pool, 6) + [currency(2), currency(21)],
           ours_items=range(6), npcs=[npc(8, 54)])
    weekly("ShouLieHuoDong", 60, 40, 62, [6], "18:30-19:30", 3, [currency(2), currency(21)] + with_items(pool, 4),
           ours_items=range(2, 6), npcs=[npc(2, 205)])
    boss_items = [{k: v for k, v in entry.items() if k != "bind"} for entry in with_items(pool, 15)]
    weekly("KuaFuBOSS", 62, 50, 64, [2], "22:20-23:30", 4, boss_items, ours_items=range(15), active_type=1)
    weekly("KuaFuSBK", 63, 50, 40, [4], "20:00-22:00", 5, [item(1535, quality=3), currency(21), currency(7)],
           ours_items=[0], active_type=1)
    weekly("TianXiaDiYi", 64, 50, 61, [6], "22:20-23:30", 6,
           [currency(2), currency(21), currency(15), currency(7)], active_type=1)
    weekly("ShaHuangGongYuanBao", 65, 40, 41, [5], "22:00-23:00", 7, [currency(15, count=1000, bind=0)],
           npcs=[npc(9, 53)])
    weekly("testWeek", 11, 1, 1, [4, 5], "16:30-17:00", 0,
           [item(i, count=1, bind=0) for i in (574, 575, 570, 571, 572)], ours_items=range(5),
           desc=ref("ActivityName", desc_key(11)), npcs=[npc(8, 180)])
    return rows


def module_json(rows):
    content = [row.fields for row in rows]
    pointers = [f"/$rows/{n}{pointer}" for n, row in enumerate(rows) for pointer in row.ours]
    if not pointers:
        return content
    return {"$rows": content, "$provenance": pointers}


def refs_in(value, found):
    if isinstance(value, dict):
        if set(value) == {"$lang"}:
            found.add(value["$lang"])
        for member in value.values():
            refs_in(member, found)
    elif isinstance(value, list):
        for member in value:
            refs_in(member, found)


def sheet_text(key):
    """Our text for a sheet key the sheet lacks."""
    sheet, name = key.split("/")
    if sheet == "EntityName":
        return f"人物{int(name[1:])}"
    if name.startswith("name"):
        return NAMES[int(name[4:])]
    if name.startswith("desc"):
        number = int(name[4:])
        if 21 <= number <= 30:
            return f"开服第{number - 20}天的奖励"
        return f"{NAMES[number - 100 if number > 100 else number]}的说明"
    if name.startswith("timeDesc"):
        day = int(name[8:]) - 1
        return "全天开放" if day == 0 else f"开服第{day}天"
    return f"活动{int(name[9:])}奖励"


def add_sheet_keys(repo, keys):
    by_sheet = {}
    for key in sorted(keys):
        by_sheet.setdefault(key.split("/")[0], []).append(key)
    for sheet, sheet_keys in by_sheet.items():
        path = repo / SHEETS / f"{sheet}.json"
        entries = json.loads(path.read_text(encoding="utf-8"))
        added = False
        for key in sheet_keys:
            name = key.split("/")[1]
            if name not in entries:
                entries[name] = sheet_text(key)
                added = True
        if added:
            path.write_text(json.dumps(entries, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def main():
    repo = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    pool = Pool(item_pool(repo))
    modules = {}
    modules.update(timed_rows(pool))
    modules.update(all_day_rows(pool))
    modules.update(day_rows())
    modules.update(weekly_rows(pool))
    assert len(modules) == 65, len(modules)
    assert sum(len(rows) for rows in modules.values()) == 74
    folder = repo / FOLDER
    folder.mkdir(parents=True, exist_ok=True)
    keys = set()
    for module, rows in sorted(modules.items()):
        content = module_json(rows)
        refs_in(content, keys)
        (folder / f"{module}.json").write_text(json.dumps(content, ensure_ascii=False, indent=1) + "\n",
                                               encoding="utf-8")
    add_sheet_keys(repo, keys)


if __name__ == "__main__":
    main()
