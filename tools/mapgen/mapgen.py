#!/usr/bin/env python3
"""Writes the placeholder map definition files data/config/map/<id>.xml, one per scene of the scene list.

Each map is as large as its scene's picture (data/config/scenes/scene_<id>.json) in 64 x 32 pixel tiles. It gets
a safe zone round its first NPC (or its middle), a shadow area, and a few blocked rectangles that leave every
NPC, door, arrival point, monster and boss label (config_maplabels.json) reachable. The same scene list always gives the same files.

Usage: tools/mapgen/mapgen.py [REPO]
"""
import json
import random
import sys
from collections import deque
from pathlib import Path

TILE_W, TILE_H = 64, 32
BLOCK, SAFE, SHADOW = 1, 2, 8


def important_points(scene, doors_into, labels):
    points = [(n["x"], n["y"]) for n in scene.get("npcs", [])]
    points += [(m["x"], m["y"]) for m in scene.get("monsters", [])]
    points += [(d["x"], d["y"]) for d in scene.get("doors", {}).get("door_list", [])]
    points += doors_into
    points += labels
    decorations = scene.get("decorations", {})
    points += [(d["x"], d["y"]) for d in decorations.values()] if isinstance(decorations, dict) else []
    entry = scene.get("entry_point")
    if entry:
        points.append((entry["x"], entry["y"]))
    return points


def all_reachable(width, height, blocked, points):
    inside = [(x, y) for x, y in points if 0 <= x < width and 0 <= y < height]
    if not inside:
        return True
    seen = {inside[0]}
    queue = deque([inside[0]])
    while queue:
        x, y = queue.popleft()
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nxt = (x + dx, y + dy)
            if 0 <= nxt[0] < width and 0 <= nxt[1] < height and nxt not in seen and nxt not in blocked:
                seen.add(nxt)
                queue.append(nxt)
    return all(p in seen for p in inside)


def make_map(scene_id, scene, doors_into, labels):
    width = -(-scene["width"] // TILE_W)
    height = -(-scene["height"] // TILE_H)
    rng = random.Random(scene_id)
    points = important_points(scene, doors_into, labels)
    near = {(x + dx, y + dy) for x, y in points for dx in (-1, 0, 1) for dy in (-1, 0, 1)}

    rects = []  # (x, y, w, h, zone), later ones over earlier ones
    cx, cy = points[0] if points else (width // 2, height // 2)
    rects.append((max(cx - 6, 0), max(cy - 4, 0), 12, 8, SAFE))
    sx, sy = rng.randrange(width), rng.randrange(height)
    rects.append((sx, sy, max(width // 8, 3), max(height // 8, 3), SHADOW))

    blocked = set()
    for _ in range(max(width * height // 400, 4)):
        w, h = rng.randint(2, max(width // 6, 3)), rng.randint(2, max(height // 6, 3))
        x, y = rng.randrange(max(width - w, 1)), rng.randrange(max(height - h, 1))
        tiles = {(i, j) for i in range(x, x + w) for j in range(y, y + h)}
        if tiles & near or not all_reachable(width, height, blocked | tiles, points):
            continue
        blocked |= tiles
        rects.append((x, y, w, h, BLOCK))
    # A blocked corner of the shadow area: a blocked tile in shadow.
    rects.append((sx, sy, 1, 1, BLOCK + SHADOW))
    return width, height, rects


def write_map(path, scene_id, scene, width, height, rects):
    lines = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<map>",
        f"  <id>{scene_id}</id>",
        f"  <res_id>{scene_id}</res_id>",
        "  <res_x>0</res_x>",
        "  <res_y>0</res_y>",
        f"  <pixel_width>{scene['width']}</pixel_width>",
        f"  <pixel_height>{scene['height']}</pixel_height>",
        f"  <logic_width>{width}</logic_width>",
        f"  <logic_height>{height}</logic_height>",
        "  <zones>",
    ]
    lines += [f'    <rect x="{x}" y="{y}" w="{w}" h="{h}" zone="{z}"/>' for x, y, w, h, z in rects]
    lines += ["  </zones>", "</map>", ""]
    path.write_text("\n".join(lines), encoding="utf-8")


def main():
    repo = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    config = repo / "data" / "config"
    scene_list = json.loads((config / "config_map.json").read_text(encoding="utf-8"))
    scenes = {}
    for key in scene_list:
        scenes[int(key)] = json.loads((config / "scenes" / f"scene_{key}.json").read_text(encoding="utf-8"))
    doors_into = {scene_id: [] for scene_id in scenes}
    for scene in scenes.values():
        for door in scene.get("doors", {}).get("door_list", []):
            doors_into.setdefault(door.get("to_scene_id"), []).append((door["to_x"], door["to_y"]))
    labels = {scene_id: [] for scene_id in scenes}
    for entry in json.loads((config / "config_maplabels.json").read_text(encoding="utf-8")):
        labels.setdefault(entry["sceneId"], []).extend((label["x"], label["y"]) for label in entry["labels"])
    out = config / "map"
    out.mkdir(exist_ok=True)
    for scene_id, scene in sorted(scenes.items()):
        width, height, rects = make_map(scene_id, scene, doors_into[scene_id], labels[scene_id])
        write_map(out / f"{scene_id}.xml", scene_id, scene, width, height, rects)


if __name__ == "__main__":
    main()
