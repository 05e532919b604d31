#!/usr/bin/env python3
"""Writes the server tables that travel with the client without a reader, in the global form (and the few
return-form lists beside them), below data/config/server/config/. Rows that follow a rule (the spirit titles,
the instant-finish rows, the numbered event families) are computed from it; the rest are written out. Every
value that the game's rules leave to us is listed by JSON pointer in the module's provenance note. A file that
a client feature already reads is never written. The same input always gives the same files.

Usage: tools/servertablegen/servertablegen.py [REPO]
"""
import json
import sys
from pathlib import Path

CONFIG = "data/config/server/config"
SHEETS = "data/config/server/language/Zh-CN"
GENERATED = {}  # Module path below CONFIG -> content.
RETURN_MODULES = set()  # The return-form modules written here, which may be written again.
SHEET_KEYS = {}  # "<sheet>/<key>" -> our text for a key the sheet lacks.


def ref(sheet, key, text=None):
    if text is not None:
        SHEET_KEYS[f"{sheet}/{key}"] = text
    return {"$lang": f"{sheet}/{key}"}


def global_module(path, globals_, ours=()):
    content = {"$globals": globals_}
    if ours:
        content["$provenance"] = list(ours)
    GENERATED[path] = content


def return_module(path, rows, ours=()):
    RETURN_MODULES.add(path)
    GENERATED[path] = {"$rows": rows, "$provenance": list(ours)} if ours else rows


def item(item_id, count=1, **extra):
    return {"type": 0, "id": item_id, "count": count, **extra}


def pointers(table, fields):
    return [f"/$globals/{table}/{field}" for field in fields]


GREEN, RED, YELLOW = "ff00ff00", "ffff0000", "ffffff00"


def color(code, text):
    return f"{{color;{code};{text}}}"


def info(text):
    return f"{{flag;0}}{text}\n"


ENTER_TOO = "{moveto;%d;[我也要进入]}"
CITY = "Dravmor城"


# NPC service tables.
def npc_services():
    floors = [(1, 60, 0, 56, "BOSS之家"), (2, 65, 10, 57, "BOSS之家2层"), (3, 70, 100, 58, "BOSS之家3层")]
    global_module("NpcMiscCfg/BossZhiJiaCfg", {"BossZhiJiaCfg": {
        "level": 60, "viplv": 1, "money": 10, "maxlayer": 3,
        "layer": [{"viplv": v, "plv": lv, "consumeyb": yb, "sceneId": s, "name": n} for v, lv, yb, s, n in floors],
        "enterCond": [f"进入条件: 等级达到{color(GREEN, f'{lv}级')}\n" for _, lv, _, _, _ in floors],
        "enterConsume": ["进入消耗: 需要成为VIP\n"] + [
            f"进入消耗: VIP{v}以下每次进入消耗{color(RED, f'{yb}元宝')}\n" for v, _, yb, _, _ in floors[1:]],
        "maplayer": info("地图层数: 3层"),
        "sbossCount": info("BOSS数量: 一层10只, 二层5只, 三层3只"),
        "refresh": info("刷新时间: 每17-270分钟刷新"),
        "dropt": info(f"掉落: {color(RED, '进阶材料、转生装备')}"),
        "enterBtn": "{btn;0;进入地图;%s;%s}",
        "payBtn": "{btn;0;前往充值;%s;}",
        "RwData": [CITY, ENTER_TOO],
    }}, pointers("BossZhiJiaCfg", ["enterCond", "enterConsume", "maplayer", "sbossCount", "refresh", "dropt",
                                    "RwData"]))

    global_module("NpcMiscCfg/FubenZongGuanCfg", {"FubenZongGuanCfg": {
        "maxTimes": 2, "ybBuy": [2, 88], "time": 1800,
        "tItem": {"id": 678, "count": 1, "bindyb": 200, "name": "副本传送卷"},
        "prohibitItem": [502, 498, 501, 515],
        "fubens": [{"lv": lv, "fbid": fb, "fbname": ref("SceneName", f"s{scene:05d}"),
                    "senecename": ref("SceneName", f"s{scene:05d}"), "senceid": scene, "itemId": 678, "count": 1,
                    "nStaticId": n}
                   for n, (lv, fb, scene) in enumerate([(60, 19, 82), (62, 20, 83), (64, 21, 84), (66, 22, 85),
                                                        (68, 23, 86)], start=1)],
    }})

    radios = [("进行结婚(费用1000万绑金)", 0, 10000000), ("婚礼庆典(费用100元宝)", 3, 100),
              ("进行离婚(费用100万绑金)", 0, 1000000), ("婚礼庆典(费用1000元宝)", 3, 1000),
              ("发布征婚广告(费用1万绑金)", 0, 10000), ("婚礼庆典(费用10000元宝)", 3, 10000)]
    global_module("NpcMiscCfg/HongNiangCfg", {"HongNiangCfg": {
        "needLevel": 75, "hongNiangNPCPos": [6, 72], "itemId": 855,
        "conditionDesc": f"结婚条件: 双方等级达到{color(GREEN, '%d级')}, 一男一女组队前来\n"
                         f"结婚消耗: 求婚方支付{color(RED, '1000万绑金')}\n",
        "okBtn": "{btn;0;确定;%s;}", "buyBtn": "{btn;0;购买烟花;%s;}",
        "radios": [{"btnName": n, "moneyType": t, "money": m} for n, t, m in radios],
    }}, pointers("HongNiangCfg", ["conditionDesc"] + [f"radios/{i}/btnName" for i in range(1, 6)]))

    temple_drops = "进阶材料、转生装备"
    global_module("NpcMiscCfg/MayaShenDianCfg", {"MayaShenDianCfg": {
        "needLevel": 70, "juanzhouItemId": 460, "juanzhouItemYb": 200, "juanzhouItemBindCoin": 2000000,
        "sceneId": 36,
        "conditionDesc": f"进入条件: 等级达到{color(GREEN, '%d级')}\n"
                         f"进入消耗: {color(RED, '200万绑金')}或{color(RED, '玛雅神殿卷轴x1')}\n"
                         f"拥有卷轴: {color(YELLOW, '%d')}\n",
        "droptDesc": info(f"掉落: {color(RED, temple_drops)}"),
        "enterBtn": "{btn;0;进入地图;%s;}", "buyBtn": "{btn;0;购买卷轴;%s;}",
    }}, pointers("MayaShenDianCfg", ["conditionDesc", "droptDesc"]))

    numbers = "一二三四五六"
    ranges = [(0, 0, 41, "(1转以下)"), (1, 2, 42, "(1转-2转)"), (3, 4, 43, "(3转-4转)"), (5, 6, 44, "(5转-6转)"),
              (7, 8, 45, "(7转-8转)"), (9, 1000, 46, "(9转以上)")]
    global_module("NpcMiscCfg/ZhuanShengShenDianCfg", {"ZhuanShengShenDianCfg": {
        "needLevel": 60, "juanzhouItemId": 459, "juanzhouItemYb": 200,
        "conditionDesc": f"进入条件: 等级达到{color(GREEN, '%d级')}\n"
                         f"进入消耗: {color(RED, '200元宝')}或{color(RED, '转生神殿卷轴x1')}\n"
                         f"拥有卷轴: {color(YELLOW, '%d')}\n",
        "droptDesc": info(f"掉落: {color(RED, temple_drops + '、将军装备')}"),
        "enterBtn": "{btn;0;进入地图;%s;}", "buyBtn": "{btn;0;购买卷轴;%s;}",
        "Scenes": [{"circle1": low, "circle2": high, "sceneId": scene, "sceneName": f"转生神殿{numbers[n]}层",
                    "btnName": f"转生神殿{numbers[n]}层{span}"}
                   for n, (low, high, scene, span) in enumerate(ranges)],
    }}, pointers("ZhuanShengShenDianCfg", ["conditionDesc", "droptDesc"]))

    global_module("NpcMiscCfg/XiangYaoChuMoCfg", {"XiangYaoChuMoCfg": {
        "NpcMapId": 2, "NpcPos": [128, 103], "HuSongNpcPos": [215, 126], "maxTimes": 10, "opensv": 2,
        "fastFinishYB": 10, "ybBuy": [5, 88], "shuaXin": [10, 60, 10000], "starNum": [1, 3], "killCount": [15, 35],
        "enterSence": [{"minlv": 48, "maxlv": 100, "sence": [["羊魔神庙", 9], ["玛雅古墓", 13]]},
                       {"minlv": 100, "maxlv": -1, "sence": [["死亡峡谷", 11], ["牛魔地窟", 17]]}],
        "reward": [[5000000, 50000, 0], [10000000, 100000, 300000], [15000000, 150000, 600000]],
        "Ltishi": "Private variable initialization error, please log in again or contact your administrator.\n"
                  "ID:" + str(251),
    }})

    rooms = [(0, 100, "安全挂机"), (1, 101, "会员挂机①(VIP1以上)"), (4, 102, "会员挂机②(VIP4以上)"),
             (7, 103, "会员挂机③(VIP7以上)"), (10, 104, "会员挂机④(VIP10以上)")]
    global_module("NpcMiscCfg/XiuXianGuaJiCfg", {"XiuXianGuaJiCfg": {
        "minPlv": 40,
        "conditionDesc": f"进入条件: 等级达到{color(GREEN, '40级')}\n进入消耗: {color(GREEN, '无')}\n",
        "droptDesc": info(f"产出: {color(RED, '玉佩碎片、绑金')}"),
        "enterBtnName": "{btn;0;进入地图;%s;%s}", "vipUpBtnName": "{btn;0;提升VIP;%s;}",
        "vip": [{"vipLevel": v, "sceneId": s, "btnName": n} for v, s, n in rooms],
    }}, pointers("XiuXianGuaJiCfg", ["conditionDesc", "droptDesc"]))

    global_module("NpcMiscCfg/ZhongBiaoTouCfg", {"ZhongBiaoTouCfg": {
        "Condition": f"镖车品质: %s\n镖车保险: {color(GREEN, '%s')}\n",
        "Desc": "{reward;2;0;%d}{reward;5;0;%d}{reward;34;0;%d}{reward;15;0;%d}",
        "continueBtn": "{btn;0;继续押镖;%s;}",
    }}, pointers("ZhongBiaoTouCfg", ["Condition"]))


# Title tables.
def titles():
    global_module("SpiritTitle", {"SpiritTitles": [
        [{"mercenlevel": level, "id": 10 * (group - 1) + level, "consume": {"type": 38, "count": 3000}}
         for level in range(1, 11)] for group in range(1, 4)]})
    global_module("TitleList", {"TitleList": [28, 15, 30, 26, 1, 2, 3, 29, 31]})
    global_module("achieve/titles", {"Titles": [{
        "name": "", "desc": "", "buff": [{"type": 0, "group": 2, "value": 0}], "groupId": 0,
        "showOnlyGet": False, "time": 0, "isDelete": False, "headTitleId": 0}]})


# Achievement event tables.
def event(event_id, atom, conds, name, **extra):
    return {"id": event_id, "name": ref("AchieveName", f"event{event_id:04d}", name), "logicop": 1,
            "atomEventId": atom, "conds": conds, **extra}


def span(low, high, unit):
    return f"{low}{unit}以上" if high >= 99999 else f"{low}至{high}{unit}"


def between(param, low, high):
    return {"paramID": param, "paramType": 2, "params": [low, high]}


def equal(param, value):
    return {"paramID": param, "paramType": 1, "params": [value]}


def achievement_events():
    global_module("achieve/achieveTopGroup", {"AchieveTopGroups": [
        {"id": 0, "name": ref("AchieveName", "topGroupName0000", "全部成就"), "level": 5}]})
    # The one-event list and the template reuse id 0, whose name the first event list gives (加入队伍).
    return_module("achieve/achieves/achieveEvent", [event(0, 2, [between(1, 40, 100)], "加入队伍")])
    # Atom 70: ingots drawn into the game, at least the low bound in all.
    wealth = [1, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 300000, 500000]
    return_module("achieve/achieves/achieveEvent2",
                  [event(135 + n, 70, [between(1, low, 100000000)], f"累计提取元宝{low}")
                   for n, low in enumerate(wealth)])
    # Atom 93: the days signed in this month.
    events = [event(219 + n, 93, [between(1, low, 30)], f"本月签到{low}天")
              for n, low in enumerate([2, 5, 10, 18, 27])]
    events.append(event(224, 5, [equal(1, 8063)], "完成第8063号任务"))
    # Atom 1 with parameters 3 and 4: a login after days away, by the ingots recharged before.
    columns = [(7, 13), (14, 29), (30, 59), (60, 99999)]
    rows = [(0, 100), (101, 1000), (1001, 5000), (5001, 99999999)]
    for r, row in enumerate(rows):
        for c, column in enumerate(columns):
            events.append(event(225 + 4 * r + c, 1, [between(3, *column), between(4, *row)],
                                f"离线{span(*column, '天')}后回归·累计充值{span(*row, '元宝')}"))
    events += [event(event_id, 1, [equal(1, 8063)], f"登录（条件8063）·{'一二三四'[event_id - 241]}")
               for event_id in range(241, 245)]
    events.append(event(245, 70, [between(1, 2000000, 100000000)], "累计提取元宝2000000"))
    events += [event(246 + n, 84, [between(1, low, 1000)], f"今日活跃度达到{low}")
               for n, low in enumerate([5, 40, 70, 100])]
    events += [event(250 + n, 85, [equal(1, 40 + n)], f"通关第{40 + n}号副本") for n in range(6)]
    events.append(event(256, 94, [equal(1, 1)], "首次成为VIP"))
    return_module("achieve/achieves/achieveEvent3", sorted(events, key=lambda e: e["id"]))
    return_module("achieve/achieves/achieveEventsample",
                  [event(0, 2, [between(1, 40, 400)], "加入队伍", plusParamId=0)])
    def award(kind, count, award_id=0):
        return {"type": kind, "id": award_id, "count": count, "job": 0, "sex": -1, "vipLevel": 0}
    return_module("achieve/achieves/achievesample", [{
        "id": 0, "name": ref("AchieveName", "name0000"), "desc": ref("AchieveName", "desc0000"), "icon": 23,
        "groupId": 0, "badgeId": 1, "showPos": 0, "parent": -1, "needCondCount": 1, "isDefaultActive": False,
        "broadcast": False, "isDelete": False, "isDayRefresh": False, "isMonthRefresh": False,
        "conds": [{"eventId": 0, "count": 1}], "awards": [award(11, 1), award(7, 100), award(8, 1, 1)],
        "operation": {"oType": "view", "parames": "guild#1"}, "sceneId": 0, "npcName": "", "uiId": 0,
        "gift": [{"type": 1, "id": 1, "count": 1}]}])
    global_module("achieve/activityAward", {"activityAwards": [
        {"awards": a, "aCount": c} for a, c in [(1, 10), (10, 100), (100, 1000), (100, 1000), (1000, 10000)]]})


# Activity reward tables.
SECKILL = [(20, 2, [(20, 600)]), None, (20, 4, [(20, 1200)]), (40, 4, [(20, 1200)]), (30, 5, [(21, 6000)]),
           (50, 7, [(20, 2100)]), None, (60, None, None), (99, 6, [(0, 355, 3)]), (40, 1, [(20, 300)]),
           (35, None, None), (30, 2, [(20, 600)]), (35, 2, [(20, 600)]), (40, 2, [(20, 600)]),
           (99, 2, [(0, 354, 12)]), None, (30, 1, [(20, 300)]), (40, 2, [(20, 600)]), (40, 3, [(20, 900)]),
           (42, 2, [(20, 600)]), (45, 1, [(20, 300)]), (50, 5, [(20, 1500)]), (50, 3, [(20, 900)]),
           (50, 3, [(20, 900)]), (60, 9, [(20, 1500), (22, 50)]), (60, 4, [(20, 1200)]), (65, 8, [(20, 2400)])]


def seckill_award(entry):
    if entry[0] == 0:
        return item(entry[1], entry[2])
    kind, count = entry
    return {"type": kind, "id": 2, "count": count} if kind == 20 else {"type": kind, "count": count}


def activity_rewards(pool):
    rows = []
    for position, values in enumerate(SECKILL, start=1):
        if values is None or values[1] is None:
            # An empty row: no cost and one reward of nothing.
            level = 0 if values is None else values[0]
            rows.append({"id": position, "level": level, "consume": {"itemId": 817, "count": 0, "yb": 0},
                         "awards": [{"type": 7, "count": 0}]})
            continue
        level, count, awards = values
        rows.append({"id": position, "level": level, "consume": {"itemId": 817, "count": count, "yb": 5},
                     "awards": [seckill_award(entry) for entry in awards]})
    global_module("activity/seckill", {"SecKill": rows})

    global_module("activity/giftbagconfig", {"giftBag": [
        {"item_id": i, "dropName": []} for i in (558, 559, 560, 561, 562, 563, 564, 576, 577, 578, 579, 580, 581,
                                                 582, 583)]})

    days = [("@@showWin,46", "@@showWin,92,1"), ("M卧龙城:146:123:装备合成",), ("@@showWin,4",), ("@@showWin,1,1",),
            ("@@showWin,7,2",)]
    prizes = [(181, 190, 199), (182, 191, 200), (188, 197, 206), (189, 198, 207), (184, 193, 202)]
    global_module("activity/newZoneActivity", {"NewZoneActivityCfg": [{
        "day": day, "name": ref("NewZoneActivity", f"name{day:05d}"),
        "endTime": ref("NewZoneActivity", f"endTime{day:05d}"),
        "awardStart": ref("NewZoneActivity", f"awardStart{day:05d}"), "iconId": 10,
        "rule": [{"ruleDesc": ref("NewZoneActivity", f"rule{day}0000{n}")} for n in (1, 2)],
        "btn": [{"btnName": ref("NewZoneActivity", f"btn{day}0000{n}"), "url": url}
                for n, url in enumerate(days[day - 1], start=1)],
        "items": [{"type": 0, "id": i, "count": 1, "quality": 0, "strong": 8, "bind": 0, "circle": 3}
                  for i in prizes[day - 1]],
    } for day in range(1, 6)]})

    grow_levels = [20, 20, 20, 19, 19, 18, 18, 18, 17, 16, 16, 16, 15, 15, 15, 14, 14, 14, 14, 13, 11, 4, 3, 2]
    grown = [{"type": 0, "id": i, "count": 1, "growLv": lv} for i, lv in zip(pool[:24], grow_levels)]
    first = grown + [item(i) for i in pool[24:44]]
    second = grown + [item(280)] + [item(i) for i in pool[44:73]]
    grown[0]["id"] = 280  # Item 280 stands in the second row once with and once without a growth level.
    bosses = [
        {"entityId": 151, "desc": ref("BossName", "desc00017"), "sceneId": 7, "level": 35, "bossType": 3,
         "yOffset": 0, "x": 125, "y": 55, "uiX": 10, "uiY": 10, "awards": first},
        {"entityId": 152, "desc": ref("BossName", "desc00017"), "sceneId": 20, "level": 40, "bossType": 3,
         "x": 192, "y": 58, "uiX": 10, "uiY": 10, "awards": second},
    ]
    global_module("activity/boss", {"BossConfig": {
        "Chat": [ref("Paopao", f"boss{n:05d}") for n in range(1, 10)], "Boss": bosses}},
        [f"/$globals/BossConfig/Boss/{row}/awards/{n}/id" for row, size in ((0, 44), (1, 54)) for n in range(size)
         if not (row == 1 and n == 24)])


class Pool:
    """Item ids for the entries whose items the rules leave to us, handed out in turn."""

    def __init__(self, ids):
        self.ids = ids
        self.next = 0

    def take(self, count=1):
        taken = [self.ids[(self.next + i) % len(self.ids)] for i in range(count)]
        self.next += count
        return taken


def short(item_id, count=1, bind=1):
    return {"type": 0, "id": item_id, "count": count, "bind": bind}


def long_entry(item_id, count=1, bind=1, strong=0, **extra):
    return {"type": 0, "id": item_id, "count": count, "quality": 0, "strong": strong, "bind": bind, **extra}


def draw_ranges(bounds):
    """Contiguous ranges from 0: the first {0, b1}, then {previous + 1, b} for each further bound."""
    ranges, low = [], 0
    for high in bounds:
        ranges.append([low, high])
        low = high + 1
    return ranges


# Festival event tables.
def festivals(pool):
    ours = []
    login_items = [short(i) for i in (518, 457, 509, 513, 505)]
    tasks = [(20, 2, None, "f卧龙城:194:179:卧龙先生", "降妖除魔"), (8, 3, None, "f卧龙城:128:103:降妖使者", "押镖"),
             (8, 5, None, "f卧龙城:150:120:副本总管", "材料副本"), (3, 10, None, "f卧龙城:170:90:BOSS使者", "BOSS之家"),
             (20, 5, 75, "", None), (100, 2, None, "@@showWin,7", None)]
    task_rows = []
    for n, (times, score, level, target, name) in enumerate(tasks):
        if name:
            tips = f"每次完成[{name}]任务都可获得<{score}点>活跃奖励!"
        elif level:
            tips = f"每击败一个[{level}级以上]的敌人都可获得<{score}点>活跃奖励!"
        else:
            tips = f"每次[行会捐献绑金]都可获得<{score}点>活跃奖励!"
        row = {"limitTimes": times, "score": score, "tips": tips, "target": target}
        if level:
            row["level"] = level
        task_rows.append(row)
        ours.append(f"/$globals/NationalDayCfg/livenessTask/{n}/tips")
        if target.startswith("f") and n > 0:
            ours.append(f"/$globals/NationalDayCfg/livenessTask/{n}/target")
    liveness_awards = [[short(i)] for i in pool.take(5)]
    ours += [f"/$globals/NationalDayCfg/livenessLevels/{n}/award" for n in range(5)]
    global_module("activity/NationalDayCfg", {"NationalDayCfg": {
        "isOpen": True, "time": [2015, 10, 1, 2015, 10, 7], "loginAwardNeedLevel": 70,
        "loginAwardList": [login_items for _ in range(7)], "dmkjCharItemRand": 400,
        "dmkjCharItems": [{"rand": r, "itemId": i} for r, i in zip(draw_ranges([4000, 8000, 8800, 9600, 9900, 10000]),
                                                                   range(772, 778))],
        "charItems": [{"items": list(range(772, 772 + size)), "award": [{"type": 15, "id": 0, "count": count}]}
                      for size, count in ((2, 1000), (4, 10000), (6, 50000))],
        "livenessLevels": [{"liveness": points, "award": award}
                           for points, award in zip((50, 100, 200, 300, 400), liveness_awards)],
        "livenessTask": task_rows,
    }}, ours)

    shop_items = [(562, 1, 2000), (563, 1, 10000), (542, 1, 1000), (543, 1, 2000), (544, 1, 6000), (520, 10, 5000),
                  (458, 5, 4000), (451, 1, 2000), (677, 5, 3000), (530, 5, 5000), (540, 6, 3000), (679, 20, 2400),
                  (702, 1, 9000), (701, 1, 4500), (700, 1, 1800), (687, 5, 3000), (688, 5, 3000), (689, 5, 3000),
                  (817, 1, 2000), (836, 1, 20000), (538, 1, 5000), (528, 1, 5000), (812, 1, 2000), (652, 3, 3000)]
    shop = {"wish": [[5, 9], [20, 7], [100, 5]],
            "items": [{**short(i, c), "price": p, "rnd": [9000, 9000, 9000]} for i, c, p in shop_items]}
    hunts = {"needTimes": [100, 200, 500], "items": [[short(i)] for i in (893, 894, 895)]}
    buff = [{"type": 6, "value": 0.05}] + [{"type": t, "value": 500} for t in (23, 27, 11, 15, 19)]
    pay_gift = [short(i) for i in pool.take(5)]
    login = [short(i) for i in pool.take(5)]
    bags = []
    for n, money in enumerate((1888, 3888, 8888)):
        bags.append({"money": money, "items": [short(542 + n), short(700 + n), short(520, 2 ** n), short(458, 2 ** n),
                                               short(pool.take()[0])]})
    global_module("activity/DoubleEggCfg", {"DoubleEggCfg": {
        "time": [2015, 12, 25, 2016, 1, 3], "PayGift": {"needMoney": 10000, "award": pay_gift},
        "Login": {"needLevel": 75, "award": login}, "Dmkj": hunts, "SuperBag": bags, "Shop": shop,
        "AppleBuff": buff,
    }}, ["/$globals/DoubleEggCfg/PayGift/award", "/$globals/DoubleEggCfg/Login/award"]
        + [f"/$globals/DoubleEggCfg/SuperBag/{n}/items/4" for n in range(3)])
    global_module("activity/SpringFestivalCfg", {"SpringFestivalCfg": {
        "time": [2016, 2, 1, 2016, 2, 16], "FreeGift": {"needLevel": 75, "award": [short(i) for i in pool.take(5)]},
        "Dmkj": hunts, "Shop": shop, "AppleBuff": buff,
    }}, ["/$globals/SpringFestivalCfg/FreeGift/award"])

    scrolls = [1, 1, 2, 2, 3, 3, 5]
    runes = [2, 3, 4, 5, 6, 8, 12]
    others = pool.take(3)
    weights = [100, 100, 1000, 1000, 2500, 2500, 2500, 3000, 3000, 3300]
    global_module("activity/LaborActivityCfg", {"LaborActivityCfg": {
        "OpenActivitytTime": "2015,5,1", "CloseActivitytTime": "2015,5,7",
        "LoginGift": {"needLevel": 65, "needCircle": 0,
                      "award": [[long_entry(678, scrolls[d]), long_entry(454, runes[d])] +
                                [long_entry(i, d + 1) for i in others] for d in range(7)]},
        "LaborLuckyDraw": {"needType": 3, "needYuanBao": 2000,
                           "Items": [[{**long_entry(i, bind=0), "nPersent": w} for i, w in zip(pool.take(10), weights)]]},
    }}, [f"/$globals/LaborActivityCfg/LoginGift/award/{d}/{n}" for d in range(7) for n in range(2, 5)]
        + [f"/$globals/LaborActivityCfg/LaborLuckyDraw/Items/0/{n}/id" for n in range(10)])


# Public-test and platform event tables.
def platform_events(pool):
    def rows(low_items):
        items = low_items + [717, 719, 724, 722] * 3 + [716, 718, 721, 723] * 2 + [687, 688, 689] * 2
        counts = [1, 1, 1] + [3] * 4 + [1] + [2] * 4 + [1] * 4 + [8] * 4 + [4] * 4 + [5] * 3 + [3] * 3
        items = items[:7] + [859] + items[7:]
        bounds = [100, 200, 300, 400, 500, 600, 700, 800, 950, 1100, 1250, 1400, 1700, 2000, 2300, 2600, 3100, 3600,
                  4100, 4600, 5200, 5800, 6400, 7000, 7300, 7600, 7900, 8500, 9500, 10000]
        return [{"rand": r, "award": short(i, c)} for r, i, c in zip(draw_ranges(bounds), items, counts)]

    group_buy = [{"ybCount": y, "buyCount": b, "award": [short(i) for i in pool.take(2)]}
                 for y, b in ((1000, 200), (5000, 100), (20000, 40), (50000, 15))]
    global_module("activity/PublicTestCfg", {"PublicTestCfg": {
        "isOpen": True, "gameIndex": 2, "time": [2016, 4, 1, 2016, 4, 9],
        "TitleCfg": {"consume": {"type": 15, "count": 8888}, "titleId": 4, "validDay": 7,
                     "award": [short(i) for i in pool.take(5)],
                     "staitcAttrs": [{"type": 12, "value": 0.06}, {"type": 16, "value": 0.06},
                                     {"type": 20, "value": 0.06}, {"type": 6, "value": 0.08}]},
        "InvestmentByDayCfg": {"buyTime": [2015, 11, 6, 2015, 11, 14], "investmentCount": 8800,
                               "returnTable": [7500, 6000, 6000, 6000, 6000, 6000, 7500], "costRecoveringIndex": 1},
        "InvestmentByLevelCfg": {"buyTime": [2015, 11, 6, 2015, 11, 20], "investmentCount": 12800,
                                 "returnTable": [[0, 60, 8000], [0, 70, 9000], [0, 75, 10000], [0, 80, 11000],
                                                 [1, 80, 12000], [2, 80, 13000], [3, 80, 14000]],
                                 "costRecoveringIndex": 1},
        "GroupBuyCfg": group_buy,
        "YbConsumeRanking": {"minConsume": 50000, "rankInterval": [[1, 1], [2, 5], [6, 20]],
                             "awardList": [[short(i)] for i in (969, 968, 967)]},
        "HeroSuperCloth": [short(i) for i in (791, 797, 803)], "Footprint": [short(703)],
        "PayGift": {"needMoney": 20000, "award": [short(i) for i in pool.take(4)]},
        "FireworkGift": {"item_id": 915, "buyNeedYb": 2000,
                         "itemList": [rows([725, 727, 729]), rows([726, 728, 730])]},
    }}, ["/$globals/PublicTestCfg/TitleCfg/award", "/$globals/PublicTestCfg/PayGift/award"]
        + [f"/$globals/PublicTestCfg/GroupBuyCfg/{n}/award" for n in range(4)])

    platforms = [{}]
    dated = {3: ("2016,1,20", "2016,1,20", "2016,1,26"), 5: ("2016,2,1", "2016,2,1", "2016,2,7"),
             8: ("2016,3,1", "2016,3,1", "2016,3,7"), 17: ("2016,3,20", "2016,4,1", "2016,4,7")}
    for sp in list(range(2, 16)) + [17]:
        first, start, end = dated.get(sp, ("", "", ""))
        platforms.append({"spId": sp, "spName": f"p{sp:02d}", "firstOpenActivitytTime": first,
                          "OpenActivitytTime": start, "CloseActivitytTime": end})
    suit = [[{"consume": [{"type": 0, "id": 653 + 5 * tier + n, "count": 5}, {"type": 0, "id": 1004, "count": 1}],
              "award": [{"type": 0, "id": 658 + 5 * tier + n, "count": 1}]} for n in range(5)] for tier in range(3)]
    global_module("activity/OneHundredActivityCfg", {"OneHundredActivityCfg": {"PlatformCfg": platforms,
                                                                             "KingSuit": suit}},
                  [f"/$globals/OneHundredActivityCfg/PlatformCfg/{n}/{field}" for n in range(1, 16)
                   for field in ("spName", "firstOpenActivitytTime", "OpenActivitytTime", "CloseActivitytTime")])


# Recharge and gift-pack tables.
def recharge(pool):
    def logs():
        return [971, ref("LogTips", "l00189", "购买礼包")]

    gifts = [(1, "chargegift001", 1, None), (2, "chargegift002", 2, 1000), (3, "chargegift003", 2, 5000),
             (4, "chargegift004", 2, 10000), (5, "chargegift005", 2, 20000), (6, "chargegift005", 2, 50000),
             (7, "chargegift006", 2, 100000)]
    rows, ours = [], []
    for n, (gift_id, key, repeat, money) in enumerate(gifts):
        if gift_id == 1:
            reward = [long_entry(832 + j, bind=0, job=j + 1) for j in range(3)] + [long_entry(i) for i in (499, 679, 530)]
        elif gift_id == 6:
            reward = [long_entry(633, 2, job=j) for j in (1, 2, 3)] + [long_entry(i) for i in pool.take(4)]
            ours += [f"/$globals/ActivityGiftConfig/RechargeGift/{n}/reward/{k}" for k in range(3, 7)]
        else:
            reward = [long_entry(i) for i in pool.take(5)]
            ours.append(f"/$globals/ActivityGiftConfig/RechargeGift/{n}/reward")
        row = {"id": gift_id, "name": ref("ScriptTips", key, f"充值礼包{int(key[-3:])}"), "Isrepeat": repeat,
               "RechargeIntegral": 0}
        if money is not None:
            row["money"] = money
        row["openSeverDay"] = 1
        row["reward"] = reward
        if gift_id == 1:
            row["headtitleItemId"] = 1724
        rows.append(row)
    global_module("activity/ActivityGiftConfig", {"ActivityGiftConfig": {
        "LoginGiftConfig": {}, "EveryDayPreference": {"award": [], "consume": {"type": 15, "count": 1, "id": 0}},
        "RechargeGift": rows, "CollectGameGiftConfig": [long_entry(524)]}}, ours)

    thresholds = [(5000, 677, 2), (10000, 816, 2), (20000, 542, 40), (50000, 541, 60), (100000, 543, 3),
                  (300000, 687, 15), (500000, 562, 2), (700000, 936, 20), (1000000, 527, 20), (2000000, 537, 50),
                  (3000000, 936, 100), (4000000, 936, 150)]
    global_module("activity/AddPayMoneyAwardCfg", {"PayMoneyAwardCfg": [
        {"id": n, "needPayCount": pay, "award": [{"type": 0, "id": i, "count": c, "sex": -1, "job": 0}]}
        for n, (pay, i, c) in enumerate(thresholds, start=1)]})

    packs = []
    for name, pay, worth in (("精品大礼包", 1100, 1888), ("豪华大礼包", 5000, 8888), ("超级大礼包", 10000, 18888)):
        items = pool.take(5)
        packs.append({"name": name, "needPayMoney": pay, "worth": worth, "award": [long_entry(i) for i in items],
                      "monthAward": [long_entry(i, 2 if k % 2 == 0 else 1) for k, i in enumerate(items)]})
    global_module("activity/EveryDayPayGiftCfg", {"EveryDayPayGiftCfg": [packs]},
                  [f"/$globals/EveryDayPayGiftCfg/0/{n}/{field}" for n in range(3) for field in ("award", "monthAward")])

    def equipment(second):
        ids = [600, second, 603, 604, 605, 606, 607, 608]
        return [long_entry(i, 2 if k in (0, 2) else 1, strong=12) for k, i in enumerate(ids)] + \
            [long_entry(594), long_entry(633)]
    bags = [
        {"itemId": 593, "BagCount": 12, "name": ref("ScriptTips", "biggift001", "至尊大礼包"),
         "tips": ref("ScriptTips", "biggifttips1", "打开可获得强化+12的装备"), "reward": [equipment(601), equipment(602)],
         "consume": [{"type": 15, "count": 800, "logs": logs()}]},
        {"itemId": 594, "BagCount": 5, "name": ref("ScriptTips", "biggift002", "豪华大礼包"),
         "tips": ref("ScriptTips", "biggifttips2", "打开可获得丰厚奖励"),
         "reward": [long_entry(595)] + [long_entry(i) for i in pool.take(4)],
         "consume": [{"type": 15, "count": 1888, "logs": logs()}]},
        {"itemId": 595, "BagCount": 3, "name": ref("ScriptTips", "biggift003", "精品大礼包"),
         "tips": ref("ScriptTips", "biggifttips3", "打开可获得精品奖励"), "reward": [long_entry(i) for i in pool.take(3)],
         "consume": [{"type": 15, "count": 8888, "logs": logs()}]},
    ]
    global_module("activity/BigGiftBagConfig", {"BigGiftBagConfig": bags},
                  ["/$globals/BigGiftBagConfig/0/reward/0/0", "/$globals/BigGiftBagConfig/1/reward",
                   "/$globals/BigGiftBagConfig/2/reward"])



# Sign-in, growth and catch-up tables.
def growth(pool):
    day_rewards = [{"reward": short(509 if day <= 15 else 521, (day - 1) % 15 // 5 + 1)} for day in range(1, 31)]
    accumulated = [(2, (5, 511, 2, 1)), (5, (12, 512, 2, 2)), (10, (25, 513, 2, 3)), (17, (40, 513, 4, 3)),
                   (26, (60, 513, 5, 3))]
    global_module("activity/EveryDayCheck", {"EveryDayCheck": {
        "supplementConsume": {"type": 15, "count": 10},
        "monthDays": [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31],
        "rewardList": day_rewards,
        "AccumulatedDaysAward": [{"days": days, "reward": [long_entry(467, a), long_entry(second, b), long_entry(506, c)]}
                                 for days, (a, second, b, c) in accumulated],
    }})

    gifts = [(0, 50, -1, "50级礼包", "首饰"), (0, 60, -1, "60级礼包", "衣服"), (0, 70, 300, "70级礼包", "武器"),
             (0, 80, 200, "80级礼包", "首饰"), (1, 1, 100, "1转礼包", "衣服"), (1, 3, 30, "3转礼包", "武器"),
             (1, 5, 10, "5转礼包", "衣服"), (1, 7, 3, "7转礼包", "武器")]
    rows, ours = [], []
    for n, (kind, require, takers, name, piece) in enumerate(gifts):
        if n == 6:
            pieces = [long_entry(82 + 2 * (job - 1) + sex, job=job, sex=sex) for job in (1, 2, 3) for sex in (0, 1)]
        else:
            pieces = [long_entry(i, job=job) for job, i in zip((1, 2, 3), pool.take(3))]
            ours += [f"/$globals/LevelGrowthReward/{n}/reward/{k}/id" for k in range(3)]
        shared = [long_entry(i, job=0) for i in pool.take(3)]
        ours += [f"/$globals/LevelGrowthReward/{n}/reward/{k}/id" for k in range(len(pieces), len(pieces) + 3)]
        unit = "级" if kind == 0 else "转"
        rows.append({"type": kind, "id": n + 1, "MaxActorNum": takers, "Require": require, "reward": pieces + shared,
                     "name": name, "desc": f"{require}{unit}对应职业{piece}一件"})
        ours.append(f"/$globals/LevelGrowthReward/{n}/desc")
    global_module("activity/LevelGrowthReward", {"LevelGrowthReward": rows}, ours)

    labels = {2: "经　　验", 5: "绑　　金", 45: "盾　　灵", 46: "符　　魄", 56: "佣兵经验"}
    catch_up = [(30, [(2, 10000000)], 100, 197, 181), (30, [(2, 3500000), (5, 100000)], 20, 198, 184),
                (15, [(2, 19800000), (45, 4800)], 120, 200, 183), (5, [(2, 16000000), (46, 800)], 110, 195, 186),
                (5, [(2, 16000000), (56, 50000)], 350, 196, 182), (3, [(2, 30000000)], 300, 199, 185)]
    global_module("activity/HistoryTaskCfg", {"HistoryTaskCfg": [
        {"maxCount": most, "awards": [{"type": kind, "id": 0, "count": count} for kind, count in awards],
         "ybConsume": yb, "bindYbConsume": 2 * yb,
         "tips": "<br/>".join(["可追次数:$1$"] + [f"{labels[kind]}:$2$" for kind, _ in awards]),
         "titleImg": title, "iconImg": icon}
        for most, awards, yb, title, icon in catch_up]})

    global_module("activity/QuestBuyExpCfg", {"QuestBuyExpConfig": [
        {"questId": q, "level": lv, "upLevel": up} for q, lv, up in ((73, 62, 63), (84, 66, 67), (92, 68, 70))]})

    # The bands are the list part of the table: positions "1" to "14" beside the named member.
    culture = {"minStartLevel": 50}
    for band in range(1, 15):
        culture[str(band)] = {"minLevel": 5 * band - 4, "maxLevel": 5 * band, "buffId": 47 + band}
    global_module("activity/CultureConfig", {"CultureCfg": culture})


# Activity scene, panel and quiz tables.
def scene_activities():
    windows = {1: ("10:30-10:50", 3, (165, 190), (115, 132)), 2: ("11:30-12:30", 2, (155, 171), (175, 189)),
               3: ("12:50-13:20", 58, (140, 160), (180, 200)), 5: ("14:00-14:20", 3, (165, 190), (115, 132)),
               6: ("15:30-16:00", 141, (10, 105), (30, 90)), 7: ("16:30-17:00", 3, (110, 140), (95, 130)),
               8: ("17:30-18:30", 2, (155, 171), (175, 189)), 10: ("19:10-19:40", 62, (35, 60), (25, 45)),
               11: ("21:00-21:30", 4, (90, 105), (93, 105)), 12: ("22:10-22:30", 3, (165, 190), (115, 132)),
               13: ("12:40-12:49", 0, (165, 190), (115, 132)), 14: ("14:40-15:10", 142, (165, 190), (115, 132)),
               15: ("18:40-18:55", 63, (35, 105), (25, 85)), 16: ("13:30-13:45", 64, (50, 95), (30, 80)),
               17: ("22:45-23:00", 64, (50, 95), (30, 80)), 18: ("16:00-17:00", 4, (93, 126), (114, 153)),
               19: ("20:00-21:00", 4, (93, 126), (114, 153)), 20: ("10:30-11:00", 83, (18, 38), (60, 75)),
               21: ("14:30-15:00", 83, (18, 38), (60, 75)), 22: ("22:30-23:00", 83, (18, 38), (60, 75)),
               23: ("13:30-14:00", 3, (148, 158), (113, 130)), 24: ("21:20-21:50", 3, (148, 158), (113, 130)),
               25: ("10:23-10:30", 3, (142, 158), (100, 130))}
    table = {}
    for key, (span, scene, pos_x, pos_y) in windows.items():
        start, end = span.split("-")
        (sh, sm), (eh, em) = (map(int, start.split(":")), map(int, end.split(":")))
        table[str(key)] = {"startHour": sh, "startMin": sm, "endHour": eh, "endMin": em, "sceneId": scene,
                           "posX": list(pos_x), "posY": list(pos_y)}
    global_module("activity/EnterActivitySceneCfg", {"EnterActivityScene": table})

    global_module("activity/DemonInvadeCfg", {
        "DemonInvadeCfg": {"sceneId": 4, "needLevel": 60, "titleName": "魔族入侵",
                           "content": "魔族大军入侵王城, 勇士们快去击杀魔族!", "buttonName": "击杀魔族",
                           "enterPosX": [93, 126], "enterPosY": [114, 153], "bossPos": [107, 114],
                           "monsterRect": [77, 92, 153, 133], "refreshList": []},
        "Activity_SWHJ_Cfg": {"sceneId": 83, "needLevel": 65, "titleName": "神威幻境",
                              "content": "神威幻境已经开启, 勇士们快去探索吧!", "buttonName": "进入神威幻境",
                              "enterPosX": [18, 38], "enterPosY": [60, 75],
                              "openTime": [[10, 30, 11, 30], [14, 30, 15, 30], [22, 30, 23, 30]], "sceneList": []},
    }, ["/$globals/DemonInvadeCfg/content", "/$globals/Activity_SWHJ_Cfg/content"])

    heading = "{color;FFFF0000;活动步骤:}\n"
    global_module("activity/ActivityPanelCfg", {"ActivityPanel": {
        "63": {"Id": 1, "DescriptionStr": heading + "1. 免费领取泉水罐\n2. 装备泉水罐\n3. 占据泉眼, 每10秒接一次泉水\n"
                                                   "4. 泉水罐装满后到城中NPC处兑换宝物\n",
               "LeftTime": 900, "Consume": {"type": 3, "count": 1200}, "ButtonParam": [974, 2],
               "ButtonInfo": ["<点击领取泉水罐/@@activityAward,1>(完全免费)", "<点击双倍接泉水/@@activityAward,2>(需要1200元宝)"],
               "MaxFreeBottle": 6},
        "64": {"Id": 2, "DescriptionStr": heading + "1. 占据活动区域\n2. 持续获得经验和绑金\n", "LeftTime": 900,
               "Consume": {"type": 3, "count": 500}, "ButtonParam": [2],
               "ButtonInfo": ["<点击双倍奖励/@@activityAward,1> (需要500元宝)"]},
    }}, ["/$globals/ActivityPanel/63/DescriptionStr", "/$globals/ActivityPanel/64/DescriptionStr"])

    def prize(kind, value):
        return {"type": kind, "id": 0, "quality": 0, "strong": 0, "bindflag": 1, "value": value}
    draws = [{"actorcount": 1, "item": [prize(15, 2000)]}]
    for count, gold, seven in ((5, 10000000, 1000), (10, 6000000, 600), (20, 3000000, 300), (30, 1000000, 100)):
        draws.append({"actorcount": count, "item": [prize(5, gold), prize(7, seven)]})
    draws[2]["level"] = 3
    global_module("activity/RatherActivitityConfig", {"Activities": {
        "ActivitieArea": [{"SceneID": 2, "AreaIndex": 2}, {"SceneID": 5, "AreaIndex": 1}],
        "ActivitiesLuckDraw": draws}})

    questions, ours = [], []
    for n, number in enumerate(range(199, 209)):
        digits = f"{number:06d}"
        options = [ref("WorldBook", f"dt{o}{digits}", f"第{number}题选项{o}") for o in "ABCD"]
        right = "A" if n == 0 else "D" if n == 1 else "ABCD"[n % 4]
        questions.append({"qstDesc": ref("WorldBook", f"dt{digits}", f"第{number}题的题目"), "star": 2 if n % 2 == 0 else 3,
                          "ansOpt": options, "right": ref("WorldBook", f"dt{right}{digits}")})
        if n >= 2:
            ours.append(f"/$globals/NewAnswerConfig/AnswerLib/{n}/right")
        ours.append(f"/$globals/NewAnswerConfig/AnswerLib/{n}/star")
    global_module("activity/AnswerLibConfig", {"NewAnswerConfig": {
        "MaxAnswerNum": 30, "consume": {"type": 5, "count": 10000}, "extraConsume": {"type": 15, "count": 6},
        "Award": [{"type": 2, "id": 0, "count": 400000}, {"type": 5, "id": 0, "count": 20000}],
        "AnswerLib": questions}}, ours)


# Actor event tables.
def actor_events():
    chains = {28: (44, 68, (27, 39)), 5: (58, 64, (47, 45)), 6: (69, 65, (44, 59)), 9: (72, 6, (29, 28))}
    global_module("ActorEvent/AcceptQuestCfg", {"AcceptQuestCfg": {
        str(fuben): {"FatherQuestID": father, "CurQuestID": father + 1, "SonQuestID": father + 2, "FubenID": fuben,
                     "SceneID": scene, "Pos": list(pos)}
        for fuben, (father, scene, pos) in chains.items()}})
    global_module("ActorEvent/ExChangeCircle", {"ExChangeCircle": [
        {"discount": 1, "consume": [{"type": kind, "count": count}]} for kind, count in ((6, 120000), (15, 100), (5, 120000))]})
    global_module("ActorEvent/ExChangeStarBeads", {"ExchangeAward": {
        "consume": [{"type": 0, "id": i, "count": 1} for i in range(690, 697)],
        "award": [{"type": 2, "id": 0, "count": 500000000}, {"type": 5, "id": 0, "count": 8000000},
                  item(639, 220), item(528, 2), item(529, 2), item(688, 1), item(689, 1)]}})
    global_module("ActorEvent/ItemConvertExpCfg", {"ItemConvertExpCfg": {
        "EpxBeadCfg": {"itemid": 482, "baseRate": 30, "baseExp": 5000000,
                       "growUp": [{"viplv": v, "speed": s} for v, s in ((1, 30), (2, 60), (3, 100), (4, 150), (5, 200), (6, 300))],
                       "awards": [{"viplv": v, "expRate": r} for v, r in ((0, 1), (1, 2), (3, 5), (5, 8))]},
        "changeNameCard": {"itemid": 499}}})

    def awards(*entries):
        return [{"type": kind, "id": 0, "count": count} if kind else item(517, count) for kind, count in entries]
    first = [awards((15, 4000), (7, 2888), (0, 5)), awards((15, 2000), (7, 1888), (0, 3)),
             awards((15, 1000), (7, 1088), (0, 2)), awards((7, 888), (5, 8000000)), awards((7, 688), (5, 6000000))]
    normal = [awards((15, 2000), (7, 1888), (0, 3)), awards((15, 1000), (7, 1088), (0, 2)),
              awards((15, 500), (7, 888), (0, 1)), awards((7, 688), (5, 4000000)), awards((7, 488), (5, 3000000))]
    global_module("ActorEvent/SbkAwardConfig", {"SbkAward": {
        "VirtualIcon": [{"index": [1], "headtitleItemId": 1737}, {"index": [2, 3, 4], "headtitleItemId": 1736}],
        "guildAward": {"firstAward": first, "normalAward": normal},
        "LeaderPrivilege": {"sbkWeapon": {"id": 1, "award": []}, "sbkTitle": {"id": 2, "Titleid": 30},
                            "sbkStore": {"id": 3, "store": []}}}})



# Activity guide tables. Both guide forms assign the whole HappyWork; the start-up list loads XiaoZhuShou first
# and happywork after it, so the five categories of the happywork form are the ones that stand.
def pos(scene, x, y, npc_key):
    return {"sceneid": scene, "sceneName": ref("SceneName", f"s{scene:05d}"), "x": x, "y": y,
            "entityName": ref("EntityName", npc_key, f"人物{int(npc_key[1:])}")}


def guide_entry(kind, title, target, page, name, award, desc, place):
    """A guide entry of the XiaoZhuShou form: rated 5, no count."""
    return {"type": kind, "typeTitle": title, "id": target, "pageId": page,
            "activeName": name if name is not None else title, "awardDesc": award, "star": 5, "times": 0,
            "desc": desc, "pos": place}


def guides():
    def xms(key):
        return ref("XiaoMiShu", key)

    def sec(key):
        return ref("Secretary", key)

    def act(key):
        return ref("ActivityName", key)

    x_entries = [
        {"showPlace": 1, **guide_entry(1, xms("title0001"), 8, 1, None, xms("item0002"), xms("cao0002"), pos(8, 21, 43, "n01083"))},
        {"showPlace": 1, **guide_entry(4, xms("title0002"), 8, 1, None, xms("item0002"), xms("cao0001"), pos(8, 21, 43, "n00030"))},
        {"showPlace": 2, **guide_entry(2, xms("title0001"), 15, 2, act("name00038"), xms("item0002"),
                                       ref("WorldBook", "item0035"), pos(8, 21, 43, "n00129"))},
        {"showPlace": 2, **guide_entry(2, xms("title0001"), 15, 2, act("name00041"), xms("item0002"),
                                       ref("WorldBook", "item0035"), pos(8, 21, 43, "n00155"))},
    ]
    global_module("activity/XiaoZhuShou", {"HappyWork": [{
        "title": xms("name0001"), "desc": xms("desc0001"), "tips": xms("tips0001"),
        "content": [{"minLv": 30, "maxLv": 35, "context": x_entries}]}]})

    def hw(kind, title, target, page, name, level, award, desc, place):
        entry = {"type": kind, "typeTitle": sec(title), "id": target, "pageId": page,
                 "activeName": act(name) if name else sec(title)}
        if level:
            entry["openLevelTitle"] = sec(level)
        entry.update({"awardDesc": sec(award), "star": 5, "times": 0, "desc": sec(desc), "pos": place})
        return entry

    def at(scene, npc_key):
        return pos(scene, 20, 20, npc_key)

    shared = [hw(3, "title0013", 35, 0, None, None, "item0002", "cao0006", {}),
              hw(3, "title0009", 43, 0, None, None, "item0002", "cao0004", {})]
    categories = [
        [hw(3, "title0001", 15, 2, "name00046", "openLevelTitle0002", "item0001", "cao0005", at(8, "n00155")),
         hw(4, "title0002", 15, 2, None, "openLevelTitle0002", "item0002", "cao0001", at(8, "n00155")),
         hw(4, "title0003", 15, 2, None, "openLevelTitle0003", "item0003", "cao0001", at(8, "n00024")),
         hw(4, "title0004", 15, 2, None, "openLevelTitle0004", "item0004", "cao0001", at(2, "n00135")),
         hw(4, "title0005", 15, 2, None, "openLevelTitle0004", "item0002", "cao0001", at(8, "n00129"))],
        [hw(2, "title0006", 15, 0, "name00001", None, "item0005", "cao0002", {}),
         hw(2, "title0007", 15, 1, None, None, "item0005", "cao0002", at(8, "n00155")),
         hw(3, "title0008", 52, 1, None, None, "item0006", "cao0003", at(8, "n00155")),
         hw(3, "title0009", 43, 0, None, None, "item0007", "cao0004", at(8, "n00155"))],
        [hw(2, "title0010", 15, 0, None, "openLevelTitle0001", "item0002", "cao0005", {}),
         hw(4, "title0011", 15, 0, None, "openLevelTitle0003", "item0002", "cao0001", at(3, "n00124")),
         hw(4, "title0012", 15, 0, None, "openLevelTitle0002", "item0002", "cao0001", at(8, "n00155"))],
        shared, shared]
    global_module("activity/happywork", {"HappyWork": [{
        "title": sec(f"name{n:04d}"), "desc": sec(f"desc{n:04d}"), "tips": sec(f"tips{n:04d}"),
        "content": [{"minLv": 30, "maxLv": 34, "context": entries}]} for n, entries in enumerate(categories, start=1)]})

    secretary = [(1, 4, "降妖除魔", 251, 251, "除魔师", 2, 115, 120, "n00251"),
                 (1, 4, "膜拜城主", 251, 251, "城主雕像", 2, 141, 139, "n00239"),
                 (1, 4, "膜拜盟主", 251, 251, "武林盟主雕像", 5, 167, 169, "n00240"),
                 (2, 4, "击杀恶魔", 251, 251, "恶魔岭接引人", 2, 127, 142, "n00237"),
                 (2, 4, "封印结界", 251, 251, "封印结界使者", 2, 125, 140, "n00238"),
                 (2, 4, "经验副本", 251, 251, "单人副本", 2, 135, 140, "n00248"),
                 (2, 3, "仙女散花", 94, 2, "详细", 2, 135, 140, "n00248"),
                 (2, 4, "安全挂机", 94, 2, "传送员", 2, 147, 128, "n00261")]
    global_module("activity/secretary", {"Secretary": [{
        "title": "我要升级", "desc": "经验日常,轻松升级", "tips": "升级必做,海量经验",
        "content": [{"minLv": 1, "maxLv": 500, "context": [
            {"showPlace": place, "type": kind, "typeTitle": title, "id": target, "pageId": page, "activeName": title,
             "awardDesc": "经验", "star": 5, "times": 20, "desc": desc, "pos": pos(scene, x, y, npc_key)}
            for place, kind, title, target, page, desc, scene, x, y, npc_key in secretary]}]}]})

    def day(key):
        return ref("dayactivity", key)

    days = [("0001", "13:00-14:00", [0], 49, "武林争霸", 2, 0, (166, 170), "n00240"),
            ("0002", "15:00-15:15", [0], 50, "仙女散花", 3, 1, (151, 176), "n00268"),
            ("0003", "15:16-15:30", [0], 50, "泉水涌现", 4, 1, (148, 179), "n00269"),
            ("0005", "18:00-19:30", [3, 6], 50, "部落大战", 6, 1, (142, 185), "n00271"),
            ("0006", "20:00-22:00", [0], 40, "天澜大战", 7, 1, (157, 170), "n00232"),
            ("0007", "21:25-21:50", [0], 50, "王城危机", 8, 1, (157, 170), "n00232"),
            ("0008", "22:30-23:30", [0], 50, "夺宝奇兵", 9, 1, (138, 185), "n00272")]
    global_module("activity/dayactivity", {"DayActivity": [{
        "type": "", "title": day(f"title{n}"),
        "condition": {"timeLimit": {"months": [0], "days": days_of_month, "weeks": [0], "minutes": [window]},
                      "levelLimit": {"minLevel": level, "maxLevel": -1}, "openSererday": {"maxDay": -1, "minDay": -1}},
        "conditionDesc": day(f"level{n}"), "timeDesc": day(f"time{n}"), "ruleDesc": day(f"rule{n}"),
        "desc": day(f"desc{n}"),
        "content": {"type": 4, "typeTitle": title, "id": 31, "pageId": page, "activeName": title,
                    "awardDesc": "推荐指数", "star": 4, "times": times, "desc": day(f"talk{n}"),
                    "pos": pos(5, x, y, npc_key)},
        "award": []} for n, window, days_of_month, level, title, page, times, (x, y), npc_key in days]})



# Instanced battle tables.
def battles():
    global_module("GuildBoss/GuildBossCfg", {"GuildBossCfg": {
        "nActivityLastTime": 3600, "FubenId": 28, "SceneId": 142, "enterPos": [46, 17], "BeginDelaye": 30,
        "EndDelaye": 60, "exitSceneId": 3, "exitPos": {"posX": 72, "posY": 95}, "TeamMaxNum": 6, "logid": 247,
        "noticeLevel": [0, 70], "GuildBossCount": 3, "sTitle": "帮派BOSS奖励",
        "sContent": "恭喜你在公会禁地中击败BOSS，请领取你的奖励！", "GuildBossRank": "GuildBossRank",
        "GuildBossRankFile": "GuildBossRank.txt",
        "ConsumeColumn": [[title, ""] for title in ["副本句柄", "帮会ID", "队长姓名"] + ["队员ID"] * 5],
        "GuildMonster": [{"nMonsterID": 268}, {"nMonsterID": 269}, {"nMonsterID": 270},
                         {"nMonsterID": 271, "name": "禁地猛犸"}, {"nMonsterID": 272, "name": "禁地教主"}],
        "CrawlMonster": {"FirstMonsterID": 273, "SecondMonsterID": 274},
        "Award": [[{"type": 1, "id": 0, "count": 10000000 + 1000000 * n}] for n in range(6)],
    }})

    def buff(n):
        return {"buffType": 68, "value": 1000 * n, "buffGroup": 105 + n, "times": 1, "interval": 30,
                "timeOverlay": True, "buffName": ref("Activity", "a00029a")}

    def rank_entry(kind, count):
        return {"type": kind, "id": 2 if kind == 20 else 0, "count": count, "strong": 0, "quality": 0, "bind": 1}
    ranks = [((1, 1), 1800, 500000, 12000), ((2, 2), 1400, 350000, 10200), ((3, 3), 1200, 245000, 8670),
             ((4, 10), 900, 171500, 7370), ((11, 20), 700, 120000, 6265), ((21, 50), 600, None, 5325),
             ((51, 10000), 500, None, None)]
    actor_rank = []
    for interval, exp, coins, honour in ranks:
        awards = [rank_entry(20, exp)] + ([rank_entry(6, coins)] if coins else []) + \
                 ([rank_entry(21, honour)] if honour else [])
        actor_rank.append({"rankInterval": list(interval), "awards": awards})
    global_module("activityconfig/Arena/warriorArena", {"warriorArenaConfig": {
        "minLevel": 30, "nSceenId": 37, "nPosX": [66, 78], "nPosY": [59, 81], "exitSceenId": 2,
        "ePosX": [208, 218], "ePosY": [222, 236], "nTime": 60000, "activityTime": 1 * 30 * 60,
        "LoopExp": {"type": 20, "id": 2, "count": 20, "strong": 0, "quality": 0, "bind": 0}, "loopTime": 20000,
        "ArenaMonsters": [{"nMonsterID": m, "posX1": x1, "posX2": x2, "posY": y, "nCount": 1, "nLiveTime": 0}
                          for m, x1, x2, y in ((118, 62, 84, 66), (119, 76, 84, 66), (120, 70, 79, 71))],
        "BUFFs": [buff(n) for n in range(1, 11)],
        "SuicideBomber": {"buffType": 62, "value": 53, "buffGroup": 64, "times": 1, "interval": 30,
                          "timeOverlay": False, "buffName": ref("Activity", "a00030a"), "param": 3, "effectType": 6,
                          "effectId": 123},
        "SuicideBomberSkill": {"skillId": 53, "skillLevel": 4}, "BuySuicideBomberNeedCoin": 100000, "BuyBomCD": 30,
        "Score": [10, 200, 1], "killActorPoint": 80, "minPoint": 5,
        "RandScoreConfig": {"Start": 2, "Period": 5, "PlayerNum": 3, "Score": 50}, "actorRank": actor_rank,
    }})
    global_module("activityconfig/Arena/ArenaRank", {"ArenaRanking": {"ArenaScoreName": "ArenaScore",
                                                                     "ArenaScoreRanking": "ArenaScore.txt"}})
    emblems = [1188, 988, 888, 788, 688, 588, 488, 388, 288, 188, 88]
    sevens = [2288, 1688, 1288, 988, 788, 688, 588, 488, 388, 288, 188]
    global_module("activityconfig/BLZConfig", {"BLZConfig": {
        "ACampId": 1, "BCampId": 2, "ACampName": "天人", "BCampName": "嗜魂", "sceneId": 66,
        "SceneName": ref("SceneName", "s00052"), "ActiveTime": 1800, "ACampPos": [14, 31, 64, 79],
        "BCampPos": [65, 78, 14, 29], "MinLevel": 50, "autoAddPoint": [180, 12], "killPlayerPoint": 5, "EnterPoint": 1,
        "BossId": 613, "BossStartTime": 0, "BossTimeInterval": 300, "BossPos": [50, 47], "KillBossPoint": 20,
        "VipAddRate": 0,
        "zyzReward": [[{"type": 47, "id": 0, "count": a}, {"type": 7, "id": 0, "count": b}] for a, b in zip(emblems, sevens)],
    }})


# Quiz and task experience tables.
def rising(first, last, count, step):
    """`count` values rising from `first` to `last` at a steady rate, rounded to `step`, each above the last."""
    values, rate = [], (last / first) ** (1 / (count - 1))
    for n in range(count):
        value = round(first * rate ** n / step) * step
        values.append(max(value, values[-1] + step) if values else value)
    values[-1] = last
    return values


def task_experience():
    ours = []
    first = [1600, 2200, 2700, 3300] + rising(3800, 1770800, 196, 100)
    ours += [f"/$globals/AllTaskExp/0/{n}" for n in range(5, 199)]
    second = rising(1500, 279720000, 70, 100) + rising(279720000, 5768700000, 30, 100)[1:] + [5768700000]
    ours += [f"/$globals/AllTaskExp/1/{n}" for n in range(1, 98) if n != 69]
    third = [34650 * ((n + 1) // 2) for n in range(1, 12)] + rising(103950, 38809000, 59, 50) + \
        rising(38809000, 721087500, 30, 50)[1:] + [721087500]
    ours += [f"/$globals/AllTaskExp/2/{n}" for n in range(12, 98)]
    fourth = [500000] * 27 + [min(10000000, round(500000 * 1.056 ** (n - 27))) for n in range(28, 101)]
    assert len(first) == 200 and len(second) == 100 and len(third) == 100 and len(fourth) == 100
    assert second[89] > 2147483647 > second[88] and second[96] > 4294967295 > second[95]
    assert fourth[81] == 10000000 > fourth[80]
    global_module("activityconfig/AllTaskExp", {"AllTaskExp": [first, second, third, fourth]}, ours)

    questions = [{"qstDesc": ref("WorldBook", f"dt{n:04d}"), "star": 1,
                  "ansOpt": [ref("WorldBook", f"dt{o}{n:04d}") for o in "ABCD"], "right": ref("WorldBook", f"dtA{n:04d}")}
                 for n in range(1, 7)]
    global_module("activityconfig/Answer/AnswerConfig", {"AnswerConfig": {
        "NoAnswerTime": {"11": [25, 59]}, "AnswerCount": 30, "AnswerSecs": 20, "FreeCount": 1, "FreeMinLevel": 20,
        "FreeAwardRate": 2, "CoinCount": 10, "CoinAnswerCount": 20, "CoinFee": 100000, "CoinMinLevel": 40,
        "Exps": [{"tabIdx": 1, "rate": r, "vipRate": 0} for r in (3, 9, 15)], "Points": [2, 3, 5], "ExtPoints": 10,
        "ExtExps": {"tabIdx": 1, "rate": 4, "vipRate": 0}, "ExtDouble": 2, "ErrorAnsRate": 0.3, "TitleId": 10,
        "TopCount": 8, "MinAwardPoint": 1000, "CityPos": [2, 208, 232],
        "AnswerAward": [{"type": 0, "id": i, "count": 1, "quality": 0, "strong": 0, "bind": 1} for i in range(818, 822)],
        "AnswerAreaCenter": {"areaA": [45, 29], "areaB": [61, 47], "areaC": [28, 46], "areaD": [45, 63]},
        "AnswerLib": questions}})


# Pet tables. `buyPet` holds its named fields beside its list part, the pet rows at positions "1" to "3".
def pets():
    def attrs(types, low, high):
        return [{"type": t, "value": low if n % 2 == 0 else high} for n, t in enumerate(types)]
    base = [9, 11, 13, 15, 17, 19]
    buy = {"giftLevel": 62, "openLevel": 57}
    for n, (pet, model, ai, most, price, vip, days, low, high) in enumerate(
            [(257, 724, 261, -1, 100000, 0, 0, 511, 1022), (258, 725, 262, 10, 150000, 0, 7, 818, 1635),
             (256, 723, 260, 5, 200000, 2, 0, 1022, 2044)], start=1):
        buy[str(n)] = {"id": n, "petId": pet, "modelId": model, "petAi": ai, "coinMaxNum": most,
                       "consume": {"type": 5, "id": 0, "count": price}, "vipLevel": vip, "SuperpositionDay": days,
                       "attrCalc": attrs(base, low, high)}
    global_module("ActorEvent/PetEventCfg", {"PetCofig": {
        "buyPet": buy,
        "StrengthenAttr": {"PetId": [256, 257, 258], "times": 1800, "attrType": list(range(9, 28, 2)),
                           "multipleConfig": [{"multiple": m} for m in (2, 3, 4, 6)]}}})
    tiers = [(0, "(1级)天武战士", (600, 1500), (450, 750), [11, 1, 4, 0, 0]),
             (3888, "(4级)圣武武士", (880, 2200), (660, 1100), [21, 1, 5, 0, 4]),
             (9888, "(7级)真武战将", (1280, 3200), (960, 1600), [27, 1, 6, 0, 5])]
    global_module("pet/PetActiveCfg", {"PetActiveCfg": [
        {"needYB": yb, "name": name, "property": attrs(base, *first) + attrs([21, 23, 25, 27], *second),
         "appearance": looks} for yb, name, first, second, looks in tiers]})


def item_pool(repo):
    described = json.loads((repo / "data/config/language/itemgetway.json").read_text(encoding="utf-8"))
    return sorted(int(k) for k in described if int(k) > 2 and int(k) != 280)


def add_sheet_keys(repo):
    by_sheet = {}
    for key, text in sorted(SHEET_KEYS.items()):
        sheet, name = key.split("/")
        by_sheet.setdefault(sheet, {})[name] = text
    for sheet, entries in by_sheet.items():
        path = repo / SHEETS / f"{sheet}.json"
        held = json.loads(path.read_text(encoding="utf-8"))
        missing = {k: v for k, v in entries.items() if k not in held}
        if missing:
            held.update(missing)
            path.write_text(json.dumps(held, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def main():
    repo = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    npc_services()
    titles()
    achievement_events()
    activity_rewards(item_pool(repo))
    pool = Pool(item_pool(repo))
    festivals(pool)
    platform_events(pool)
    recharge(pool)
    growth(pool)
    scene_activities()
    actor_events()
    guides()
    battles()
    task_experience()
    pets()
    for module, content in GENERATED.items():
        path = repo / CONFIG / f"{module}.json"
        if path.exists():
            held = json.loads(path.read_text(encoding="utf-8"))
            if not (isinstance(held, dict) and "$globals" in held) and module not in RETURN_MODULES:
                raise SystemExit(f"{module} is read by a client feature; not written")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(content, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    add_sheet_keys(repo)


if __name__ == "__main__":
    main()
