#!/usr/bin/env python3
"""Writes the achievement tables under data/config/server/config/achieve/ and the texts of the server language
sheet AchieveName, and the daily vitality table activity/LivenessActivityCfg, from the contents of the achievement feature: the achievement count, the six groups, one table
per achievement (ids 0 to 108), the achievement event table and the medal table. The tables carry their texts
resolved from the sheet, as the other server tables of this repo do. The same input always gives the same files.

Usage: tools/achievegen/achievegen.py [REPO]
"""
import json
import sys
from pathlib import Path

MAX_ID = 108
GROUP_NAMES = ["传奇之路", "登录有礼", "成长之路", "降妖除魔", "副本挑战", "强化之路"]
# Listed achievements by group: ids, first and last award amount.
LISTED = [
    (list(range(0, 6)) + [94], 10000, 30000),
    (list(range(6, 21)), 20000, 1100000),
    (list(range(21, 36)), 20000, 1200000),
    (list(range(36, 51)), 20000, 1000000),
    (list(range(51, 61)), 20000, 1200000),
    (list(range(61, 70)), 20000, 200000),
]
GROUP3_TARGETS = [100, 600, 3000, 12000, 48000, 140000, 280000, 560000, 1100000, 2200000, 5600000, 10000000,
                  20000000, 40000000, 70000000]
DELETED = range(70, 79)
PRIZES = range(79, 84)
PRIZE_THRESHOLDS = [20, 40, 60, 80, 100]
PRIZE_AWARDS = [[(1320, 1), (977, 3), (999, 1)], [(1320, 2), (977, 5), (999, 1)], [(1320, 3), (977, 8), (999, 2)],
                [(1320, 4), (977, 10), (999, 2)], [(1320, 5), (977, 15), (999, 3)]]
TASKS = list(range(84, 94)) + list(range(95, 109))
TASK_TARGETS = {85: 1000, 98: 10, 100: 3, 86: 2, 87: 2, 88: 2, 91: 2, 95: 2, 96: 2, 97: 2}
TASK_THREE_POINTS = {86, 87, 88, 95, 96}
# Where each liveness task's go button takes the player, by task id: the window of the task's feature (view
# name, optionally "#" and its page number) or the NPC that serves it ("point:" NPC id "#" scene id, as the
# scenes under data/config/scenes place them). The daily login needs none; the temple is not played here.
TASK_OPERATIONS = {
    85: "view:Map",             # Any field's monsters: the map picks the field.
    86: "view:Boss#50",         # The boss hall's personal bosses.
    87: "view:Boss#20",         # Its wild bosses.
    88: "view:Guild#5",         # The guild's build page, where donations are made.
    89: "view:Shop",
    90: "point:4#1",            # 王老板, who hands out the escorts.
    91: "point:12#2",           # 青石城主, who gives the daily quest.
    92: "view:Equipment#10",    # Strengthening.
    93: "view:Activity",
    95: "view:Explore",         # The treasure hunt.
    96: "point:78#2",           # 膜拜使者.
    97: "point:25#2",           # 副本使者, at the materials dungeons.
    98: "point:248#2",          # 经验副本使者.
    99: "point:33#2",           # 神秘老人, at the tower.
    100: "point:82#3",          # 秘境使者, at the world boss.
    101: "view:Boss#70",        # The boss hall's elite bosses.
    102: "point:22#2",          # 行会管理员, at the guild stages.
    103: "view:Welfare#3",      # The online reward page.
    104: "point:12#2",          # 青石城主.
    105: "view:Equipment#70",   # Gem inlay.
    106: "view:Wing",
    107: "point:80#2",          # 活动使者, at the checkpoints.
}
TASK_NAMES = ["每日登录", "击杀怪物", "挑战个人BOSS", "挑战野外BOSS", "行会捐献", "商城购物", "押镖", "降妖除魔",
              "装备强化", "参与活动", "挖宝", "膜拜城主", "材料副本", "经验副本", "挑战镇魔塔", "世界BOSS",
              "精英BOSS", "行会闯关", "在线时长", "日常任务", "宝石镶嵌", "翅膀升级", "勇闯关卡", "神殿探秘"]
# What the event of each liveness task counts, in the order of TASK_NAMES.
TASK_EVENT_NAMES = ["每日登录", "击杀怪物", "挑战个人BOSS", "挑战野外BOSS", "行会捐献", "商城购物", "押送镖车",
                    "完成降妖除魔", "强化装备", "参与活动", "挖宝", "膜拜城主", "挑战材料副本", "挑战经验副本",
                    "通过镇魔塔一层", "挑战世界BOSS", "击杀精英BOSS", "通过行会闯关一关", "在线满一小时",
                    "完成日常任务", "镶嵌宝石", "升级翅膀", "通过勇闯关卡一关", "探秘神殿"]
MEDAL_NAMES = ["青铜勋章", "白银勋章", "黄金勋章", "白金勋章", "钻石勋章", "星耀勋章", "王者勋章", "至尊勋章",
               "传说勋章", "神话勋章"]
ATOM_NONE, ATOM_LOGIN, ATOM_LEVEL_UP, ATOM_JOIN_TEAM, ATOM_ADD_FRIEND, ATOM_EQUIP_STRONG = 0, 1, 2, 9, 10, 19
ATOM_SHOP_BUY = 24  # ACHIEVE_EVENT_SHOP_BUY: a store purchase.
ATOM_ACTIVITY_NUM = 84  # ACHIEVE_ACTIVITY_NUM: the day's liveness.
ATOM_PASS_FUBEN = 85  # ACHIEVE_PASS_FUBEN: a dungeon passed.
ATOM_KILL_BOSS = 111
ATOM_ATTACK_MONSTER_NUM = 97  # ACHIEVE_EVENT_ATTACK_MONSTER_NUM: monsters killed.
ATOM_DART_TOTAL_COUNT = 101  # ACHIEVE_DART_TOTAL_COUNT: an escort started.
# What each group's rows count. The first group holds firsts of several kinds; the others count what their
# names say, each row a step further: login days, levels reached, monsters killed (the row's target),
# dungeons passed and strengthenings. A threshold is a condition of paramType 1 with one number: the event
# counts once, when its kind's total (the login days, the role's level, the passes so far...) reaches it.
FIRSTS = {0: ATOM_JOIN_TEAM, 1: ATOM_ADD_FRIEND, 2: ATOM_ATTACK_MONSTER_NUM, 3: ATOM_EQUIP_STRONG,
          4: ATOM_SHOP_BUY, 5: ATOM_PASS_FUBEN, 94: ATOM_DART_TOTAL_COUNT}
LOGIN_DAYS = [2, 3, 5, 8, 12, 16, 22, 30, 45, 60, 90, 120, 180, 240, 365]  # Ids 6 to 20.
LEVELS = [5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100]  # Ids 21 to 35.
DUNGEON_PASSES = [2, 5, 10, 20, 30, 50, 80, 120, 160, 200]  # Ids 51 to 60.
STRENGTHENINGS = [3, 5, 10, 20, 30, 50, 80, 120, 200]  # Ids 61 to 69.
STEPS = {group: (atom, steps) for group, atom, steps in [
    (1, ATOM_LOGIN, LOGIN_DAYS), (2, ATOM_LEVEL_UP, LEVELS), (4, ATOM_PASS_FUBEN, DUNGEON_PASSES),
    (5, ATOM_EQUIP_STRONG, STRENGTHENINGS)]}


def key(prefix, number):
    return f"{prefix}{number:04d}"


def listed_rows():
    for group, (ids, low, high) in enumerate(LISTED):
        for k, achieve_id in enumerate(ids):
            amount = low + (high - low) * k // max(1, len(ids) - 1)
            target = GROUP3_TARGETS[k] if group == 3 else 1
            yield achieve_id, group, target, amount


def record(achieve_id, name, group, show_pos, target, awards, day_refresh=False, deleted=False, operation=None):
    row = {"id": achieve_id, "name": name, "desc": key("desc", achieve_id), "icon": achieve_id % 10,
           "groupId": group, "badgeId": 1, "showPos": show_pos, "parent": -1, "needCondCount": 1,
           "isDefaultActive": False, "broadcast": False, "isDelete": deleted, "isDayRefresh": day_refresh,
           "conds": [{"eventId": achieve_id, "count": target}], "awards": awards}
    if operation is not None:
        kind, parames = operation.split(":", 1)
        row["operation"] = {"oType": kind, "parames": parames}
    return row


# The first group's rows, each a first of its kind: its name and what it asks.
FIRST_TEXTS = {0: ("初次组队", "加入一支队伍"), 1: ("结交好友", "添加一位好友"), 2: ("初战告捷", "击杀一只怪物"),
               3: ("初试强化", "强化一次装备"), 4: ("初次购物", "在商店购买一次物品"),
               5: ("初探副本", "通关一次副本"), 94: ("初次押镖", "押送一次镖车")}
# The other groups' rows, a step each: the step as the name shows it and what the row asks.
STEP_TEXTS = {1: ("{}天", "累计登录{}天"), 2: ("{}级", "角色等级达到{}级"), 3: ("{}只", "累计击杀怪物{}只"),
              4: ("{}次", "累计通关副本{}次"), 5: ("{}次", "累计强化装备{}次")}


def amount_text(number):
    """A count as a player reads it: 3000, 1.2万, 7000万."""
    if number < 10000:
        return str(number)
    return f"{number / 10000:g}万"


# A listed row's name and description: what it counts and how far.
def listed_texts(achieve_id, group, target):
    if achieve_id in FIRST_TEXTS:
        return FIRST_TEXTS[achieve_id]
    step = target if group == 3 else atom_of(achieve_id)[1]
    shown, asked = STEP_TEXTS[group]
    return f"{GROUP_NAMES[group]}·{shown.format(amount_text(step))}", asked.format(amount_text(step))


def achievements(sheet):
    rows = {}
    descs = {}
    for achieve_id, group, target, amount in listed_rows():
        name, descs[achieve_id] = listed_texts(achieve_id, group, target)
        rows[achieve_id] = record(achieve_id, name, group, 0, target,
                                  [{"type": 8, "id": 0, "count": amount}, {"type": 3, "id": 0, "count": amount}])
    for achieve_id in DELETED:
        rows[achieve_id] = record(achieve_id, f"已删除成就{achieve_id}", 5, 0, 1,
                                  [{"type": 8, "id": 0, "count": 1}, {"type": 3, "id": 0, "count": 1}],
                                  deleted=True)
    for k, achieve_id in enumerate(PRIZES):
        awards = [{"type": 0, "id": item, "count": count, "bind": 1} for item, count in PRIZE_AWARDS[k]]
        rows[achieve_id] = record(achieve_id, f"活跃度{PRIZE_THRESHOLDS[k]}宝箱", 1, 2, 1, awards,
                                  day_refresh=True)
    for k, achieve_id in enumerate(TASKS):
        points = 3 if achieve_id in TASK_THREE_POINTS else 5
        operation = TASK_OPERATIONS.get(achieve_id)
        rows[achieve_id] = record(achieve_id, TASK_NAMES[k], 0, 2, TASK_TARGETS.get(achieve_id, 1),
                                  [{"type": 9, "id": 0, "count": points}], day_refresh=True, operation=operation)
    assert sorted(rows) == list(range(MAX_ID + 1))
    for achieve_id, row in rows.items():
        sheet[key("name", achieve_id)] = row["name"]
        sheet[key("desc", achieve_id)] = descs.get(achieve_id, f"达成「{row['name']}」")
        row["desc"] = sheet[key("desc", achieve_id)]
    return rows


def listed_group(achieve_id):
    for group, (ids, _, _) in enumerate(LISTED):
        if achieve_id in ids:
            return group
    return None


# The event's atom and, for a step of a group, its threshold.
def atom_of(achieve_id):
    group = listed_group(achieve_id)
    if achieve_id in FIRSTS:
        return FIRSTS[achieve_id], None
    if group in STEPS:
        atom, steps = STEPS[group]
        return atom, steps[LISTED[group][0].index(achieve_id)]
    if group == 3:
        return ATOM_ATTACK_MONSTER_NUM, None
    if achieve_id in PRIZES:
        return ATOM_ACTIVITY_NUM, None
    if achieve_id == 85:
        return ATOM_ATTACK_MONSTER_NUM, None
    if achieve_id in TASKS:
        return ATOM_KILL_BOSS, None
    return ATOM_NONE, None  # The deleted achievements'.


def event_name(event_id, conds):
    """What the event counts, as its atom and threshold say."""
    atom, threshold = atom_of(event_id)
    if event_id in TASKS:
        return TASK_EVENT_NAMES[TASKS.index(event_id)]
    if atom == ATOM_ACTIVITY_NUM:
        return f"今日活跃度达到{conds[0]['params'][0]}"
    steps = {ATOM_LOGIN: "累计登录{}天", ATOM_LEVEL_UP: "等级达到{}级", ATOM_PASS_FUBEN: "通关副本{}次",
             ATOM_EQUIP_STRONG: "强化装备{}次"}
    if threshold is not None and atom in steps:
        return steps[atom].format(threshold)
    firsts = {ATOM_JOIN_TEAM: "加入队伍", ATOM_ADD_FRIEND: "添加好友", ATOM_EQUIP_STRONG: "强化装备",
              ATOM_SHOP_BUY: "商城购物", ATOM_PASS_FUBEN: "通关副本", ATOM_DART_TOTAL_COUNT: "押送镖车",
              ATOM_ATTACK_MONSTER_NUM: "击杀怪物", ATOM_LOGIN: "累计登录天数", ATOM_LEVEL_UP: "角色升级"}
    return firsts.get(atom, "不再计数的事件")


def events(sheet):
    rows = []
    for event_id in range(MAX_ID + 1):
        atom, threshold = atom_of(event_id)
        conds = []
        if event_id == 1:
            conds = [{"paramID": 1, "paramType": 2, "params": [1, 2000]}]
        elif event_id == 3:
            conds = [{"paramID": 1, "paramType": 2, "params": [1, 30]}]
        elif threshold is not None:
            conds = [{"paramID": 2, "paramType": 1, "params": [threshold]}]
        elif event_id in PRIZES:
            conds = [{"paramID": 1, "paramType": 1, "params": [PRIZE_THRESHOLDS[event_id - PRIZES[0]]]}]
        name = event_name(event_id, conds)
        sheet[key("event", event_id)] = name
        rows.append({"id": event_id, "name": name, "logicop": 1, "atomEventId": atom, "conds": conds})
    return rows


def badge(sheet):
    medal = []
    for k, name in enumerate(MEDAL_NAMES):
        sheet[key("badgename", k)] = name
        medal.append([{"name": name, "icon": 9990 + k}])
    details = []
    for position in range(1, 51):
        level = (position - 1) // 5 + 1
        attr = []
        for job, (attack_min, attack_max) in {1: (9, 11), 2: (13, 15), 3: (17, 19)}.items():
            attr += [{"type": attack_min, "value": 7 * position, "job": job},
                     {"type": attack_max, "value": 18 * position, "job": job},
                     {"type": 5, "value": 515 * position, "job": job},
                     {"type": 7, "value": 52 * position, "job": job}]
        details.append({"id": 759 + position, "nextid": 760 + position if position < 50 else 0,
                        "needcoin": 20000 if position <= 3 else 20000 * level + 5000 * position,
                        "needexp": 40000 * position, "circle": (position - 1) // 10,
                        "level": 35 + position, "attr": attr})
    details[0]["level"] = 35
    return {"openLvl": 35, "starToLvl": 5, "medal": medal, "leveldetail": details}


# The daily vitality: five grades of bound items and sixteen tasks (key, limit, score, open type, open tag). A
# task of open type 1 names the NPC of this world that serves it, which the quick transport's table
# (npc/ChuansongPoint) holds: 青石城主 gives the daily quest, 王老板 the escorts, 神秘老人 the tower, 活动使者
# the checkpoints and 副本使者 the materials dungeons.
VITALITY_GRADES = [(30, [(521, 1), (534, 15), (678, 2)]), (60, [(521, 2), (534, 25), (482, 2)]),
                   (100, [(521, 4), (534, 35), (482, 3)]), (210, [(521, 6), (568, 45), (508, 2)]),
                   (300, [(521, 10), (568, 80), (508, 3)])]
VITALITY_TASKS = [("mrqd", 1, 5, 0, "Welfare#welfare_daily_sign_in"), ("mrsc", 1, 30, 0, "ChargeEveryDay"),
                  ("grboss", 1, 15, 0, "Boss#boss_personal"), ("xycm", 5, 25, 1, 12), ("hsbc", 1, 25, 1, 4),
                  ("fmg", 1, 30, 1, 33), ("cyhd", 3, 25, 0, "Activity"), ("xmboss", 5, 25, 0, "Boss"),
                  ("mayasd", 1, 25, 1, 80), ("guildjx", 5, 25, 0, "Guild#guild_build"),
                  ("zbqh", 2, 20, 0, "Equipment#equipment_qianghua"), ("ypfb", 1, 10, 1, 25),
                  ("hdfb", 1, 10, 1, 25), ("ymfb", 1, 10, 1, 25), ("bsfb", 1, 10, 1, 25), ("szfb", 1, 10, 1, 25)]


def vitality():
    levels = [{"liveness": points, "award": [{"type": 0, "id": item, "count": count, "bind": 1}
                                             for item, count in awards]} for points, awards in VITALITY_GRADES]
    tasks = {}
    for number, (tag, limit, score, open_type, open_tag) in enumerate(VITALITY_TASKS, 1):
        tasks[tag] = {"id": number, "limitTimes": limit, "score": score, "open_type": open_type,
                      "open_tag": open_tag}
    tasks["grboss"]["grbossIds"] = list(range(203, 209))
    assert sum(task["score"] for task in tasks.values()) == VITALITY_GRADES[-1][0]
    return {"livenessLevels": levels, "livenessTask": tasks}


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def main():
    repo = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    out = repo / "data/config/server/config/achieve"
    sheet = {}
    groups = []
    for group, name in enumerate(GROUP_NAMES):
        sheet[key("groupName", group + 1)] = name
        groups.append({"id": group, "group": group, "name": name, "level": 1, "camp": 0, "sex": -1, "job": 0,
                       "isDelete": False})
    rows = achievements(sheet)
    event_rows = events(sheet)
    badge_table = badge(sheet)
    write(out / "AchieveParam.json", {"max": MAX_ID, "Achieves": []})
    write(out / "AchieveGroups.json", groups)
    write(out / "BadgeConfig.json", badge_table)
    for achieve_id, row in rows.items():
        write(out / "achieves" / f"achieve{achieve_id}.json", [row])
    write(out / "achieves/achieveEvent1.json", event_rows)
    # The sheet's keys that another generator adds stay, after ours.
    sheet_path = repo / "data/config/server/language/Zh-CN/AchieveName.json"
    held = json.loads(sheet_path.read_text(encoding="utf-8")) if sheet_path.exists() else {}
    texts = dict(sorted(sheet.items()))
    texts.update({k: v for k, v in held.items() if k not in texts})
    write(sheet_path, texts)
    write(repo / "data/config/server/config/activity/LivenessActivityCfg.json", vitality())


if __name__ == "__main__":
    main()
