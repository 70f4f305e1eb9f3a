"""Mission 9: the first level on the 7_jpg background.

66 enemies of every type from 101 to 113; the heavy laser gunner (111) at (10994, 246) is
"last", with one 113 still to come 92 units to its right. Nineteen enemies start partly or
wholly beyond the top or bottom of the screen. Boss: boss15_png, 3700 hit points, code 215.
"""


def deco(name, asset, x, y, w, h, xs=1, ys=1, rot=0):
    return {"name": name, "asset": asset, "x": x, "y": y, "width": w, "height": h,
            "xScale": xs, "yScale": ys, "rotation": rot}


def foe(name, code, x, y, **extra):
    return dict({"name": name, "code": code, "x": x, "y": y}, **extra)


MISSION = {
    "number": 9,
    "name": "level9",
    "canvas": [12800, 800],
    "background": {
        "asset": "7_jpg", "width": 1536, "height": 1056,
        "xScale": 1.2, "yScale": 1.32, "y": 400,
        "tiles": [["img_1", 640], ["img_2", 2176], ["img_3", 3712], ["img_4", 5244],
                  ["img_5", 6780], ["img_6", 8316]],
    },
    "decorations": [
        deco("img_7", "add (12)_png", 434, 176, 164, 192),
        deco("img_8", "add (13)_png", 1020, 172, 376, 472),
        deco("img_9", "add (11)_png", 471, 622, 302, 315),
        deco("img_10", "add (13)_png", 988, 652, 376, 472, 1, 1, 66),
        deco("img_11", "add (2)_png", 1568, 361, 256, 274),
        deco("img_12", "add (28)_png", 2032, 176, 384, 385),
        deco("img_13", "add (24)_png", 2420, 631, 232, 238),
        deco("img_14", "add (22)_png", 3008, 408, 385, 368),
        deco("img_15", "add (18)_png", 3504, 604, 384, 344),
    ],
    "enemies": {
        "count": 66,
        "mix": {"101": 6, "102": 6, "103": 2, "104": 3, "105": 7, "106": 2, "107": 4, "108": 5,
                "109": 11, "110": 3, "111": 4, "112": 4, "113": 9},
        "hp_total": 9170,
        # Every enemy is placed by hand, in record order: by x, then "last".
        "placed": [
            # x 1280 to 2559
            foe("img_101", "112", 1716, 710),
            foe("img_102", "102", 1720, 262),
            foe("img_103", "109", 1842, 767),
            foe("img_104", "110", 2018, 384),
            foe("img_105", "108", 2246, 454),
            foe("img_106", "113", 2254, 814),
            foe("img_107", "105", 2266, 139),
            foe("img_108", "109", 2507, 325),
            foe("img_109", "107", 2547, 523),
            # x 2560 to 3839
            foe("img_110", "108", 2601, 102),
            foe("img_111", "109", 2866, 799),
            foe("img_112", "109", 2897, 55),
            foe("img_113", "113", 2908, 816),
            foe("img_114", "111", 2946, 386),
            foe("img_115", "113", 3086, -18),
            foe("img_116", "105", 3340, 216),
            foe("img_117", "112", 3476, 678),
            foe("img_118", "102", 3625, 246),
            # x 3840 to 5119
            foe("img_119", "113", 3934, 79),
            foe("img_120", "106", 3941, 589),
            foe("img_121", "109", 4184, 98),
            foe("img_122", "101", 4192, 756),
            foe("img_123", "111", 4318, 367),
            foe("img_124", "105", 4570, 730),
            foe("img_125", "101", 4664, 234),
            foe("img_126", "109", 4887, 386),
            foe("img_127", "102", 5032, 733),
            foe("img_128", "101", 5066, 299),
            # x 5120 to 6399
            foe("img_129", "113", 5355, 537),
            foe("img_130", "108", 5411, 249),
            foe("img_131", "106", 5685, 501),
            foe("img_132", "107", 5775, 132),
            foe("img_133", "110", 5963, 528),
            foe("img_134", "104", 6182, 858),
            foe("img_135", "104", 6214, 138),
            foe("img_136", "105", 6341, 552),
            # x 6400 to 7679
            foe("img_137", "111", 6690, 611),
            foe("img_138", "102", 6707, 260),
            foe("img_139", "112", 7070, 162),
            foe("img_140", "107", 7153, 488),
            foe("img_141", "109", 7378, 911),
            foe("img_142", "109", 7383, 625),
            foe("img_143", "103", 7432, 170),
            # x 7680 to 8959
            foe("img_144", "102", 7736, 372),
            foe("img_145", "105", 7882, 858),
            foe("img_146", "103", 7992, 204),
            foe("img_147", "104", 8246, 622),
            foe("img_148", "110", 8530, 281),
            foe("img_149", "113", 8588, 595),
            foe("img_150", "105", 8875, 412),
            # x 8960 to 10239
            foe("img_151", "109", 9183, 282),
            foe("img_152", "102", 9208, 509),
            foe("img_153", "107", 9395, 47),
            foe("img_154", "105", 9578, 714),
            foe("img_155", "109", 9622, 445),
            foe("img_156", "101", 9731, 161),
            foe("img_157", "108", 9871, 652),
            foe("img_158", "109", 9938, 427),
            foe("img_159", "101", 9976, 171),
            foe("img_160", "108", 10118, 606),
            # x 10240 to 11519
            foe("img_161", "112", 10328, 42),
            foe("img_162", "113", 10382, 694),
            foe("img_163", "101", 10688, 708),
            foe("img_164", "113", 10798, -50),
            foe("img_165", "113", 11086, 750),
            # "last": the boss waits for it
            foe("last", "111", 10994, 246),
        ],
        "segments": [
            {"segment": 2, "y": [139, 814], "codes": {"102": 1, "105": 1, "107": 1, "108": 1,
                "109": 2, "110": 1, "112": 1, "113": 1}},
            {"segment": 3, "y": [-18, 816], "codes": {"102": 1, "105": 1, "108": 1, "109": 2,
                "111": 1, "112": 1, "113": 2}},
            {"segment": 4, "y": [79, 756], "codes": {"101": 3, "102": 1, "105": 1, "106": 1,
                "109": 2, "111": 1, "113": 1}},
            {"segment": 5, "y": [132, 858], "codes": {"104": 2, "105": 1, "106": 1, "107": 1,
                "108": 1, "110": 1, "113": 1}},
            {"segment": 6, "y": [162, 911], "codes": {"102": 1, "103": 1, "107": 1, "109": 2,
                "111": 1, "112": 1}},
            {"segment": 7, "y": [204, 858], "codes": {"102": 1, "103": 1, "104": 1, "105": 2,
                "110": 1, "113": 1}},
            {"segment": 8, "y": [47, 714], "codes": {"101": 2, "102": 1, "105": 1, "107": 1,
                "108": 2, "109": 3}},
            {"segment": 9, "y": [-50, 750], "codes": {"101": 1, "111": 1, "112": 1, "113": 3}},
        ],
        # The only enemies that start partly or wholly beyond the top or bottom edge.
        "reach_past": ["img_101", "img_103", "img_106", "img_111", "img_113", "img_115", "img_117",
                       "img_122", "img_124", "img_127", "img_134", "img_135", "img_141", "img_145",
                       "img_153", "img_154", "img_161", "img_164", "img_165"],
        "names_from": 101,
        "names_to": 165,
        "unique_names_in_level": True,
        # One 113 at (11086, 750) stands right of "last".
        "last_rightmost": False,
    },
    "boss": {"asset": "boss15_png", "x": 12557, "y": 360,
             "width": 346, "height": 335,
             "xScale": 1, "yScale": 1,
             "hp": "3700", "code": "215"},
}
