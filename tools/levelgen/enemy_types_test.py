#!/usr/bin/env python3
"""The generator's reading of the game's enemy-type table: the committed table, the layouts the
formatter may give a row, and tables it must refuse rather than misread."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import enemy_types  # noqa: E402

HEAD = "// Enemy-type table data.\nstatic const std::vector<EnemyType> table = {\n"
TAIL = "};\n  return table;\n"


def table(rows):
    return HEAD + rows + TAIL


class CommittedTable(unittest.TestCase):
    def test_every_code_in_order_with_its_row(self):
        rows = enemy_types.ENEMY_TYPES
        self.assertEqual(list(rows), [str(c) for c in range(101, 116)])
        self.assertEqual(rows["101"], ("enemy1_png", 128, 169, "60", []))
        self.assertEqual(rows["112"], ("enemy22_png", 232, 300, "340",
                                       [("positioned", "0"), ("trig", "0")]))
        self.assertEqual(rows["115"], ("enemy (7)_png", 254, 217, "600", []))


class Layouts(unittest.TestCase):
    WANT = {"105": ("enemy_png", 180, 180, "220", [("changer", "1"), ("rot", "0")]),
            "106": ("Blackship (11)_png", 170, 83, "30", [])}
    CASES = [
        ("one row a line",
         '{105, "enemy_png", 180, 180, "220", {{"changer", "1"}, {"rot", "0"}}},\n'
         '{106, "Blackship (11)_png", 170, 83, "30", {}},\n'),
        ("a row wrapped, no trailing comma",
         '{105, "enemy_png", 180, 180, "220",\n   {{"changer", "1"},\n    {"rot", "0"}}},\n'
         '{106, "Blackship (11)_png", 170, 83, "30", {}}\n'),
        ("comments between rows",
         '// a bigger one\n{105, "enemy_png", 180, 180, "220", {{"changer", "1"}, {"rot", "0"}}},'
         '  // turns\n{106,"Blackship (11)_png",170,83,"30",{}},\n'),
    ]

    def test_each_layout_reads_the_same_rows(self):
        for name, rows in self.CASES:
            with self.subTest(name):
                self.assertEqual(enemy_types.parse_table(table(rows), "t.cpp"), self.WANT)


class Refusals(unittest.TestCase):
    GOOD = '{101, "enemy1_png", 128, 169, "60", {}},\n'
    CASES = [
        ("no table", "int x = 1;\n", "no enemy-type table"),
        ("table not closed", HEAD + GOOD, "table is not closed"),
        ("empty table", table(""), "empty"),
        ("a field missing", table('{101, "enemy1_png", 128, 169, {}},\n'), "a row is not"),
        ("hit points as a number", table('{101, "enemy1_png", 128, 169, 60, {}},\n'),
         "a row is not"),
        ("a two-digit code", table('{99, "enemy1_png", 128, 169, "60", {}},\n'), "a row is not"),
        ("a named constant", table('{101, kAsset, 128, 169, "60", {}},\n'), "unexpected text"),
        ("an escaped quote", table('{101, "a\\"b", 128, 169, "60", {}},\n'), "unexpected text"),
        ("a state pair of three",
         table('{101, "enemy1_png", 128, 169, "60", {{"trig", "0", "1"}}},\n'),
         "a state property"),
        ("a state value as a number",
         table('{101, "enemy1_png", 128, 169, "60", {{"trig", 0}}},\n'), "a state property"),
        ("a code twice", table(GOOD + GOOD), "appears twice"),
        ("a brace left open", table('{101, "enemy1_png", 128, 169, "60", {},\n'),
         "opening brace is not closed"),
    ]

    def test_each_damaged_table_is_refused_with_its_line(self):
        for name, source, words in self.CASES:
            with self.subTest(name):
                with self.assertRaises(enemy_types.TableError) as caught:
                    enemy_types.parse_table(source, "t.cpp")
                self.assertIn("t.cpp: ", str(caught.exception))
                self.assertIn(words, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
