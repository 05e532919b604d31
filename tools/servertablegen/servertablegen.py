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
def event(event_id, atom, conds, **extra):
    return {"id": event_id, "name": ref("AchieveName", f"event{event_id:04d}", f"成就事件{event_id}"), "logicop": 1,
            "atomEventId": atom, "conds": conds, **extra}


def between(param, low, high):
    return {"paramID": param, "paramType": 2, "params": [low, high]}


def equal(param, value):
    return {"paramID": param, "paramType": 1, "params": [value]}


def achievement_events():
    global_module("achieve/achieveTopGroup", {"AchieveTopGroups": [
        {"id": 0, "name": ref("AchieveName", "topGroupName0000"), "level": 5}]})
    return_module("achieve/achieves/achieveEvent", [event(0, 2, [between(1, 40, 100)])])
    wealth = [1, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 300000, 500000]
    return_module("achieve/achieves/achieveEvent2",
                  [event(135 + n, 70, [between(1, low, 100000000)]) for n, low in enumerate(wealth)])
    events = [event(219 + n, 93, [between(1, low, 30)]) for n, low in enumerate([2, 5, 10, 18, 27])]
    events.append(event(224, 5, [equal(1, 8063)]))
    columns = [(7, 13), (14, 29), (30, 59), (60, 99999)]
    rows = [(0, 100), (101, 1000), (1001, 5000), (5001, 99999999)]
    for r, row in enumerate(rows):
        for c, column in enumerate(columns):
            events.append(event(225 + 4 * r + c, 1, [between(3, *column), between(4, *row)]))
    events += [event(event_id, 1, [equal(1, 8063)]) for event_id in range(241, 245)]
    events.append(event(245, 70, [between(1, 2000000, 100000000)]))
    events += [event(246 + n, 84, [between(1, low, 1000)]) for n, low in enumerate([5, 40, 70, 100])]
    events += [event(250 + n, 85, [equal(1, 40 + n)]) for n in range(6)]
    events.append(event(256, 94, [equal(1, 1)]))
    return_module("achieve/achieves/achieveEvent3", sorted(events, key=lambda e: e["id"]))
    return_module("achieve/achieves/achieveEventsample",
                  [event(0, 2, [between(1, 40, 400)], plusParamId=0)])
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
    for position, spec in enumerate(SECKILL, start=1):
        if spec is None or spec[1] is None:
            # An empty row: no cost and one reward of nothing.
            level = 0 if spec is None else spec[0]
            rows.append({"id": position, "level": level, "consume": {"itemId": 817, "count": 0, "yb": 0},
                         "awards": [{"type": 7, "count": 0}]})
            continue
        level, count, awards = spec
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
    for module, content in GENERATED.items():
        path = repo / CONFIG / f"{module}.json"
        if path.exists():
            held = json.loads(path.read_text(encoding="utf-8"))
            if not (isinstance(held, dict) and "$globals" in held):
                raise SystemExit(f"{module} is read by a client feature; not written")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(content, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    add_sheet_keys(repo)


if __name__ == "__main__":
    main()
