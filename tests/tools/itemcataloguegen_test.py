#!/usr/bin/env python3
"""The world's item catalogue is what tools/itemcataloguegen writes from the tables, and each row's type is of
the kind its tables use it as.

- The generator, run on a copy of the tables, the catalogue and the item texts, leaves all three as committed:
  a row edited by hand among the generated ones, or a generator changed without its rows, shows here.
- An item that a table outside the equipment tables takes (a dungeon's ticket, a forge's material, a price
  paid in items) is no piece of equipment: its type is not below the first non-equipment type.

Usage: itemcataloguegen_test.py [REPO]
"""
import difflib
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
TOOL = REPO / "tools/itemcataloguegen/itemcataloguegen.py"
sys.path.insert(0, str(TOOL.parent))
import itemcataloguegen as gen  # noqa: E402

# What the generator reads and writes, as the checkout holds it.
COPIED = ("data/config/server", "data/config/language", gen.WORLD)
WRITTEN = (gen.WORLD, gen.DESCRIPTIONS, gen.GET_WAYS)


class ItemCatalogueGenTest(unittest.TestCase):
    maxDiff = None
    def test_the_generator_leaves_the_committed_catalogue_and_texts_as_they_are(self):
        with tempfile.TemporaryDirectory() as folder:
            copy = Path(folder)
            for path in COPIED:
                source, target = REPO / path, copy / path
                target.parent.mkdir(parents=True, exist_ok=True)
                if source.is_dir():
                    shutil.copytree(source, target)
                else:
                    shutil.copyfile(source, target)
            subprocess.run([sys.executable, str(TOOL), str(copy)], check=True, stdout=subprocess.DEVNULL)
            for path in WRITTEN:
                committed = (REPO / path).read_text(encoding="utf-8").splitlines()
                written = (copy / path).read_text(encoding="utf-8").splitlines()
                changes = [line for line in difflib.unified_diff(committed, written, "committed", "generated",
                                                                 n=0, lineterm="")]
                self.assertEqual(changes, [], f"{path} differs from what the generator writes")

    def test_no_item_a_table_takes_outside_the_equipment_tables_is_equipment(self):
        world = gen.json.loads((REPO / gen.WORLD).read_text(encoding="utf-8"))
        types = {row["item_id"]: row["type"] for row in world["items"]}
        taken = {}  # Item id -> the first table outside the equipment tables that takes it.

        def visit(item_id, table, _row, is_cost):
            if is_cost and not table.startswith(gen.EQUIPMENT_TABLES):
                taken.setdefault(item_id, table)

        gen.walk_tables(REPO, visit)
        self.assertGreater(len(taken), 25, "the walk reached the tables' costs")
        wrong = [f"{item_id} (type {types[item_id]}) is taken by {table}" for item_id, table in sorted(taken.items())
                 if types.get(item_id, gen.MATERIAL) < gen.FIRST_NON_EQUIPMENT_TYPE]
        self.assertEqual(wrong, [], "items that the tables take as tickets or materials are typed equipment")


if __name__ == "__main__":
    unittest.main()
