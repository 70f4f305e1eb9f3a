"""Mission 15: the final and heaviest level (67 enemies, 15080 hit points).

No 101, 106 or 109; a wedge of 102s and an arc of 103s in the densest stretch, staggered
columns of turrets, and a 115 at (11039, 556) as "last", with one 110 19 units to its right.
Boss: boss13_png stretched to 376 x 414, 9999 hit points, code 225.
"""


def deco(name, asset, x, y, w, h, xs=1, ys=1, rot=0):
    return {"name": name, "asset": asset, "x": x, "y": y, "width": w, "height": h,
            "xScale": xs, "yScale": ys, "rotation": rot}


def foe(name, code, x, y, **extra):
    return dict({"name": name, "code": code, "x": x, "y": y}, **extra)


MISSION = {
    "number": 15,
    "name": "level15",
    "canvas": [12800, 800],
    "background": {
        "asset": "space_bg_png", "width": 1506, "height": 1088,
        "xScale": 1.1765625, "yScale": 1.36, "y": 384,
        "tiles": [["img_1", 625], ["img_2", 2115], ["img_3", 3600], ["img_4", 5090],
                  ["img_5", 6578], ["img_6", 8066]],
    },
    "decorations": [
        deco("img_7", "add (12)_png", 578, 224, 164, 192),
        deco("img_8", "add (26)_png", 864, 670, 384, 412, 1, 1, 334),
        deco("img_9", "add (27)_png", 992, 133, 384, 394),
        deco("img_10", "add1_png", 1664, 502, 512, 235),
        deco("img_11", "add (8)_png", 1336, 373, 335, 298),
        deco("img_12", "add (4)_png", 2381, 636, 346, 280),
        deco("img_13", "add (28)_png", 2432, 256, 384, 385),
        deco("img_14", "add (3)_png", 3141, 126, 330, 283),
        deco("img_15", "add (22)_png", 2848, 360, 385, 368),
    ],
    "enemies": {
        "count": 67,
        "mix": {"102": 3, "103": 7, "104": 3, "105": 12, "107": 5, "108": 7, "110": 8, "111": 5,
                "112": 3, "113": 7, "115": 7},
        "hp_total": 15080,
        # Every enemy is placed by hand, in record order: by x, then "last".
        "placed": [
            # x 1280 to 2559
            foe("img_101", "108", 1542, 112),
            foe("img_102", "108", 1598, 404),
            foe("img_103", "108", 1654, 708),
            foe("img_104", "110", 1858, 463),
            foe("img_105", "110", 1874, 111),
            foe("img_106", "105", 2186, 187),
            foe("img_107", "111", 2258, 554),
            # x 2560 to 3839
            foe("img_108", "115", 2719, 413),
            foe("img_109", "107", 2931, 685),
            foe("img_110", "115", 2963, 118),
            foe("img_111", "105", 3300, 169),
            foe("img_112", "105", 3318, 600),
            foe("img_113", "111", 3630, 311),
            # x 3840 to 5119
            foe("img_114", "102", 3960, 400),
            foe("img_115", "102", 4136, 210),
            foe("img_116", "102", 4136, 590),
            foe("img_117", "112", 4388, 400),
            foe("img_118", "103", 4536, 741),
            foe("img_119", "103", 4584, 85),
            foe("img_120", "103", 4680, 578),
            foe("img_121", "103", 4688, 250),
            foe("img_122", "103", 4744, 413),
            foe("img_123", "113", 4862, 750),
            foe("img_124", "112", 4940, 400),
            foe("img_125", "113", 5006, 120),
            foe("img_126", "113", 5086, 734),
            # x 5120 to 6399
            foe("img_127", "105", 5386, 110),
            foe("img_128", "105", 5386, 490),
            foe("img_129", "105", 5626, 300),
            foe("img_130", "105", 5626, 680),
            foe("img_131", "104", 5894, 106),
            foe("img_132", "104", 5942, 400),
            foe("img_133", "104", 5990, 640),
            foe("img_134", "115", 6354, 543),
            foe("img_135", "111", 6385, 171),
            # x 6400 to 7679
            foe("img_136", "110", 6663, 535),
            foe("img_137", "108", 6771, 229),
            foe("img_138", "105", 6927, 559),
            foe("img_139", "110", 7149, 363),
            foe("img_140", "105", 7204, 104),
            foe("img_141", "105", 7405, 502),
            foe("img_142", "107", 7637, 193),
            foe("img_143", "108", 7667, 584),
            # x 7680 to 8959
            foe("img_144", "111", 7987, 322),
            foe("img_145", "107", 8090, 90),
            foe("img_146", "103", 8115, 565),
            foe("img_147", "103", 8456, 447),
            foe("img_148", "112", 8500, 150),
            foe("img_149", "115", 8528, 682),
            foe("img_150", "113", 8782, 238),
            foe("img_151", "113", 8782, 510),
            # x 8960 to 10239
            foe("img_152", "113", 9006, 238),
            foe("img_153", "113", 9006, 510),
            foe("img_154", "107", 9284, 394),
            foe("img_155", "115", 9289, 649),
            foe("img_156", "108", 9550, 655),
            foe("img_157", "107", 9603, 302),
            foe("img_158", "108", 9846, 657),
            foe("img_159", "111", 10002, 257),
            # x 10240 to 11519
            foe("img_160", "105", 10250, 714),
            foe("img_161", "105", 10426, 400),
            foe("img_162", "110", 10626, 150),
            foe("img_163", "115", 10700, 620),
            foe("img_164", "110", 10770, 300),
            foe("img_165", "110", 10920, 180),
            foe("img_166", "110", 11058, 223),
            # "last": the boss waits for it
            foe("last", "115", 11039, 556),
        ],
        "segments": [
            {"segment": 2, "y": [111, 708], "codes": {"105": 1, "108": 3, "110": 2, "111": 1}},
            {"segment": 3, "y": [118, 685], "codes": {"105": 2, "107": 1, "111": 1, "115": 2}},
            {"segment": 4, "y": [85, 750], "codes": {"102": 3, "103": 5, "112": 2, "113": 3}},
            {"segment": 5, "y": [106, 680], "codes": {"104": 3, "105": 4, "111": 1, "115": 1}},
            {"segment": 6, "y": [104, 584], "codes": {"105": 3, "107": 1, "108": 2, "110": 2}},
            {"segment": 7, "y": [90, 682], "codes": {"103": 2, "107": 1, "111": 1, "112": 1,
                "113": 2, "115": 1}},
            {"segment": 8, "y": [238, 657], "codes": {"107": 2, "108": 2, "111": 1, "113": 2,
                "115": 1}},
            {"segment": 9, "y": [150, 714], "codes": {"105": 2, "110": 4, "115": 2}},
        ],
        # The only enemies that start partly or wholly beyond the top or bottom edge.
        "reach_past": ["img_103", "img_118", "img_123", "img_126", "img_131", "img_160"],
        "names_from": 101,
        "names_to": 166,
        "unique_names_in_level": True,
        # One 110 at (11058, 223) stands right of "last".
        "last_rightmost": False,
    },
    "boss": {"asset": "boss13_png", "x": 12524, "y": 399,
             "width": 376, "height": 414,
             "xScale": 1.86138613861386, "yScale": 0.793103448275862,
             "hp": "9999", "code": "225"},
}
