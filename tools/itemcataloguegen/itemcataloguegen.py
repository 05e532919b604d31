#!/usr/bin/env python3
"""Gives every item that the server tables name a row in the world's item catalogue (the "items" list of
src/testserver/fixtures/world.json), which the test server answers the client's item questions from, so that
an award, a price or a cost of the tables is an item a player can read in the bag and tap for its tip.

An item id is named by a table where an entry of kind 0 carries it in `id` ({type 0, id, count}), where a
row carries it in `itemId`, `itemid`, `item_id`, `awardItemId` or `ringId`, or where a shop's row (the tables of
store/) sells it as `item`. An entry under a field of a cost (`consumes`, `needItem`, `cost` ...) takes the
item rather than gives it, unless the field is one of awards (`firstAwards`, `gifts` ...), which gives what it
holds wherever it stands. The rows written by hand are kept as they are; the rows this tool wrote before
(those with a "from" field) are written again from the tables:
- "from": the first table (by path) that gives the item, else the first that names it (an item the tables
  only take);
- "name": the name the tables give beside the id (a text, or a language sheet's text it refers to), else one
  of ours: the word of its kind and its id;
- "type" and "show_quality": those of the catalogue's nearest item of the same ten (the tables' items come in
  families), else a material of quality 2; a piece of equipment's type only for an item that an equipment
  table names, since the events' gifts sit among the starting equipment; a `quality` the tables give wins. The stack size
  follows the type, as the server's catalogue reads it, and the picture is the id's own (tools/artgen paints
  one for every catalogue row).
The client describes an item by its own text tables, the description (data/config/language/itemdesc.json) and
the obtain-way (itemgetway.json): an item of the catalogue's rows written here that these lack gets texts of
ours from the kind of table that gives it ("[获得途径]  副本奖励"); texts already there are kept, but for
those in the form this tool writes of an item whose "from" has changed, which follow it.
The same tables always give the same files.

Usage: tools/itemcataloguegen/itemcataloguegen.py [REPO]
"""
import json
import re
import sys
from pathlib import Path

CONFIG = "data/config/server/config"
SHEETS = "data/config/server/language/Zh-CN"
WORLD = "src/testserver/fixtures/world.json"
DESCRIPTIONS = "data/config/language/itemdesc.json"
GET_WAYS = "data/config/language/itemgetway.json"
ID_FIELDS = ("itemId", "itemid", "item_id", "awardItemId", "ringId")
SHOP_TABLES, SHOP_ID_FIELD = "store/", "item"
# A field whose name holds one of these words is a cost: what it names is taken, not given; but one whose name
# holds a word of awards gives what it names, even inside a cost's field (a spending rank's `firstAwards`
# under `ConsumeRank` are the rank's gifts).
COST_WORDS = ("consume", "cost", "need")
AWARD_WORDS = ("award", "gift", "reward")
NAME_FIELDS = ("name", "itemName", "itemname")
MATERIAL, DEFAULT_QUALITY = 102, 2

# The word our names use for a kind of item, by its type.
KIND_WORDS = {
    1: "武器", 2: "衣服", 3: "头盔", 4: "项链", 5: "勋章", 6: "手镯", 7: "戒指", 8: "腰带", 9: "鞋子", 11: "特戒",
    15: "灵玉", 16: "灵盾", 17: "灵珠", 18: "灵符", 20: "神器", 24: "斗笠", 29: "武魂", 30: "守魂",
    102: "材料", 103: "药品", 105: "宝石", 113: "经验玉", 122: "时装武器", 123: "时装", 124: "符文",
}


# Where an item comes from, by the folder of the first table that names it.
SOURCE_WORDS = {
    "Equip": "装备打造", "GodEquip": "神装打造", "vocation": "装备打造", "fuben": "副本奖励", "boss": "首领掉落",
    "tower": "闯塔奖励", "item": "道具兑换", "welfare": "福利奖励", "vip": "充值奖励", "achieve": "成就奖励",
    "store": "商城购买", "treasure": "寻宝获得", "monster": "击杀怪物掉落", "quest": "任务奖励",
    "escort": "护送奖励", "guild": "行会奖励", "GuildBoss": "行会奖励", "wing": "翅膀培养",
}
DEFAULT_SOURCE = "活动奖励"


def source_of(table):
    return SOURCE_WORDS.get(table.split("/")[0], DEFAULT_SOURCE)


def sheet_text(repo, ref, sheets):
    sheet, _, key = ref.partition("/")
    if sheet not in sheets:
        path = repo / SHEETS / f"{sheet}.json"
        sheets[sheet] = json.loads(path.read_text(encoding="utf-8")) if path.exists() else {}
    text = sheets[sheet].get(key)
    return text if isinstance(text, str) else None


def name_of(repo, row, sheets):
    for field in NAME_FIELDS:
        value = row.get(field)
        if isinstance(value, str) and value:
            return value
        if isinstance(value, dict) and isinstance(value.get("$lang"), str):
            text = sheet_text(repo, value["$lang"], sheets)
            if text:
                return text
    return None


def is_cost_field(key, in_cost):
    """Whether what a field (by its name) names is taken, inside a field that takes (`in_cost`) or not."""
    words = key.lower()
    if any(word in words for word in AWARD_WORDS):
        return False
    return in_cost or any(word in words for word in COST_WORDS)


def walk_tables(repo, visit):
    """Calls visit(item_id, table, row, is_cost) for each item a server table names, tables by path: `row` is
    the entry that carries the id (empty for a row's item field), `is_cost` whether the table takes it."""

    def is_id(value):
        return isinstance(value, int) and not isinstance(value, bool) and value > 0

    def walk(value, table, is_cost):
        if isinstance(value, dict):
            if value.get("type") == 0 and is_id(value.get("id")):
                visit(value["id"], table, value, is_cost)
            fields = ID_FIELDS + ((SHOP_ID_FIELD,) if table.startswith(SHOP_TABLES) else ())
            for field in fields:
                if is_id(value.get(field)):
                    visit(value[field], table, {}, is_cost)
            for key, inner in value.items():
                walk(inner, table, is_cost_field(key, is_cost))
        elif isinstance(value, list):
            for inner in value:
                walk(inner, table, is_cost)

    root = repo / CONFIG
    for path in sorted(root.rglob("*.json")):
        walk(json.loads(path.read_text(encoding="utf-8")), path.relative_to(root).as_posix(), False)


def survey(repo):
    """Item id -> {"from": first table that gives it (else that names it), "name": a name the tables give,
    "quality": a quality they give}."""
    found, sheets, given = {}, {}, set()

    def note(item_id, table, row, is_cost):
        entry = found.setdefault(item_id, {"from": table, "name": None, "quality": None})
        if not is_cost and item_id not in given:
            given.add(item_id)
            entry["from"] = table
        entry["name"] = entry["name"] or name_of(repo, row, sheets)
        quality = row.get("quality")
        if entry["quality"] is None and isinstance(quality, int) and quality > 0:
            entry["quality"] = quality

    walk_tables(repo, note)
    return found


# The tables that trade a piece of equipment for another: the forges, and the treasure points' exchange, which
# takes each step of a weapon, a robe, a helmet or a necklace for the next.
EQUIPMENT_TABLES = ("Equip/", "GodEquip/", "vocation/", "item/TreasureIntegral.json")
FIRST_NON_EQUIPMENT_TYPE = 100


def nearest(item_id, hand_rows):
    family = [row for row in hand_rows if row["item_id"] // 10 == item_id // 10]
    return min(family, key=lambda row: (abs(row["item_id"] - item_id), row["item_id"]), default=None)


def generated_rows(found, hand_rows):
    known = {row["item_id"] for row in hand_rows}
    rows = []
    for item_id in sorted(found):
        if item_id in known or item_id > 65535:
            continue
        entry = found[item_id]
        near = nearest(item_id, hand_rows)
        if near and near["type"] < FIRST_NON_EQUIPMENT_TYPE and not entry["from"].startswith(EQUIPMENT_TABLES):
            near = None
        kind = near["type"] if near else MATERIAL
        quality = entry["quality"] or (near.get("show_quality", DEFAULT_QUALITY) if near else DEFAULT_QUALITY)
        name = entry["name"] or f"{KIND_WORDS.get(kind, '物品')}·{item_id}"
        rows.append({"item_id": item_id, "name": name, "type": kind, "show_quality": min(quality, 6),
                     "from": entry["from"]})
    return rows


def write_items(repo, rows):
    path = repo / WORLD
    text = path.read_text(encoding="utf-8")
    match = re.search(r'\n  "items": \[\n(.*?)\n  \]', text, re.S)
    if not match:
        sys.exit(f"{WORLD}: no items list of one row a line")
    lines = [line for line in match.group(1).split("\n") if '"from": ' not in line]
    lines = [line.rstrip(",") for line in lines]
    lines += ["    " + json.dumps(row, ensure_ascii=False) for row in rows]
    body = ",\n".join(lines)
    path.write_text(text[: match.start(1)] + body + text[match.end(1):], encoding="utf-8")


def write_texts(repo, path, texts, is_ours, moved):
    """Adds `texts` (id -> text) for the ids the table lacks, as lines before its closing brace; the text of
    an id of `moved` that `is_ours` (in this tool's form) is written anew in its line."""
    file = repo / path
    text = file.read_text(encoding="utf-8")
    present = json.loads(text)
    for item_id, value in texts.items():
        old = present.get(str(item_id))
        if item_id in moved and isinstance(old, str) and old != value and is_ours(old):
            line = f'  "{item_id}": {json.dumps(old, ensure_ascii=False)}'
            if text.count(line) != 1:
                sys.exit(f"{path}: the text of {item_id} is not on one line of its own")
            text = text.replace(line, f'  "{item_id}": {json.dumps(value, ensure_ascii=False)}')
    file.write_text(text, encoding="utf-8")
    lines = [f'  "{item_id}": {json.dumps(value, ensure_ascii=False)}' for item_id, value in texts.items()
             if str(item_id) not in present]
    if not lines:
        return
    body = text.rstrip()
    if not body.endswith("}"):
        sys.exit(f"{path}: not one JSON object")
    head = body[:-1].rstrip()
    separator = ",\n" if head.rstrip().endswith(("\"", "'", "]", "}")) and head != "{" else "\n"
    file.write_text(head + separator + ",\n".join(lines) + "\n}\n", encoding="utf-8")


def main():
    repo = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    world = json.loads((repo / WORLD).read_text(encoding="utf-8"))
    hand_rows = [row for row in world["items"] if "from" not in row]
    rows = generated_rows(survey(repo), hand_rows)
    before = {row["item_id"]: row["from"] for row in world["items"] if "from" in row}
    moved = {row["item_id"] for row in rows if before.get(row["item_id"], row["from"]) != row["from"]}
    write_items(repo, rows)
    sources = set(SOURCE_WORDS.values()) | {DEFAULT_SOURCE}
    kinds = set(KIND_WORDS.values()) | {"物品"}
    write_texts(repo, DESCRIPTIONS,
                {row["item_id"]: f"{KIND_WORDS.get(row['type'], '物品')}，{source_of(row['from'])}所得" for row in rows},
                lambda old: any(old == f"{kind}，{source}所得" for kind in kinds for source in sources), moved)
    write_texts(repo, GET_WAYS, {row["item_id"]: f"[获得途径]  {source_of(row['from'])}" for row in rows},
                lambda old: any(old == f"[获得途径]  {source}" for source in sources), moved)
    print(f"{len(rows)} items of the tables written into {WORLD}")


if __name__ == "__main__":
    main()
