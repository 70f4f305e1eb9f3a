"""Mission 12: the first level with the 115 type, one in each stretch from x 1280 to 10239.

58 enemies; a column of four 102s across the whole height, and a closing wave of thirteen
106s in two falling lines, the last of which, at (11253, 602), is "last". Boss: boss17_png
drawn 501 x 415, larger than its image both ways, 4800 hit points, code 222.
"""

from records import deco, foe


MISSION = {
    "number": 12,
    "name": "level12",
    "canvas": [12800, 800],
    "background": {
        "asset": "space_bg_png", "width": 1506, "height": 1088,
        "xScale": 1.1765625, "yScale": 1.36, "y": 384,
        "tiles": [["img_1", 625], ["img_2", 2115], ["img_3", 3600], ["img_4", 5090],
                  ["img_5", 6578], ["img_6", 8066]],
    },
    "decorations": [
        deco("img_7", "add (1)_png", 677, 380, 266, 216),
        deco("img_8", "add (11)_png", 967, 558, 302, 315),
        deco("img_9", "add (13)_png", 1228, 348, 376, 472),
        deco("img_10", "add (26)_png", 960, 270, 384, 412),
        deco("img_11", "add (27)_png", 2000, 773, 384, 394),
        deco("img_12", "add (26)_png", 1808, 622, 384, 412),
        deco("img_13", "add (22)_png", 2256, 232, 385, 368),
        deco("img_14", "add (16)_png", 2427, 386, 438, 356),
        deco("img_15", "add (19)_png", 2768, 787, 384, 390),
        deco("img_16", "add (21)_png", 3008, 398, 384, 381),
    ],
    "enemies": {
        "count": 58,
        "mix": {"101": 2, "102": 6, "103": 5, "104": 3, "105": 4, "106": 13, "108": 1, "110": 4,
                "111": 1, "112": 4, "113": 8, "115": 7},
        "hp_total": 9840,
        # Every enemy is placed by hand, in record order: by x, then "last".
        "placed": [
            # x 1280 to 2559
            foe("img_101", "115", 1695, 252),
            foe("img_102", "103", 2088, 619),
            foe("img_103", "113", 2238, 121),
            foe("img_104", "103", 2475, 403),
            foe("img_105", "113", 2542, 685),
            # x 2560 to 3839
            foe("img_106", "113", 2714, 150),
            foe("img_107", "115", 2805, 425),
            foe("img_108", "113", 3054, 766),
            foe("img_109", "102", 3144, 349),
            foe("img_110", "102", 3160, 125),
            foe("img_111", "102", 3160, 541),
            foe("img_112", "102", 3192, 781),
            foe("img_113", "103", 3544, 589),
            foe("img_114", "104", 3798, 271),
            # x 3840 to 5119
            foe("img_115", "115", 4076, 674),
            foe("img_116", "112", 4436, 187),
            foe("img_117", "103", 4436, 628),
            foe("img_118", "101", 4800, 679),
            foe("img_119", "102", 4820, 233),
            foe("img_120", "105", 5114, 593),
            # x 5120 to 6399
            foe("img_121", "105", 5292, 122),
            foe("img_122", "101", 5504, 535),
            foe("img_123", "105", 5642, 810),
            foe("img_124", "108", 5654, 36),
            foe("img_125", "111", 5954, 444),
            foe("img_126", "115", 6352, 344),
            # x 6400 to 7679
            foe("img_127", "104", 6550, 714),
            foe("img_128", "113", 6809, 188),
            foe("img_129", "115", 6877, 606),
            foe("img_130", "112", 7122, 294),
            foe("img_131", "113", 7166, 782),
            foe("img_132", "102", 7464, 695),
            foe("img_133", "110", 7490, 324),
            # x 7680 to 8959
            foe("img_134", "110", 7730, 79),
            foe("img_135", "110", 7777, 668),
            foe("img_136", "113", 8026, 118),
            foe("img_137", "105", 8138, 510),
            foe("img_138", "110", 8354, 516),
            foe("img_139", "112", 8675, 480),
            foe("img_140", "115", 8895, 92),
            # x 8960 to 10239
            foe("img_141", "113", 9022, 574),
            foe("img_142", "115", 9343, 618),
            foe("img_143", "104", 9622, 122),
            foe("img_144", "103", 9656, 553),
            foe("img_145", "112", 9972, 694),
            foe("img_146", "106", 10181, 26),
            foe("img_147", "106", 10229, 154),
            # x 10240 to 11519
            foe("img_148", "106", 10325, 282),
            foe("img_149", "106", 10421, 410),
            foe("img_150", "106", 10533, 554),
            foe("img_151", "106", 10629, 690),
            foe("img_152", "106", 10693, 42),
            foe("img_153", "106", 10725, 826),
            foe("img_154", "106", 10805, 154),
            foe("img_155", "106", 10917, 266),
            foe("img_156", "106", 11029, 378),
            foe("img_157", "106", 11109, 490),
            # "last": the boss waits for it
            foe("last", "106", 11253, 602),
        ],
        "segments": [
            {"segment": 2, "y": [121, 685], "codes": {"103": 2, "113": 2, "115": 1}},
            {"segment": 3, "y": [125, 781], "codes": {"102": 4, "103": 1, "104": 1, "113": 2,
                "115": 1}},
            {"segment": 4, "y": [187, 679], "codes": {"101": 1, "102": 1, "103": 1, "105": 1,
                "112": 1, "115": 1}},
            {"segment": 5, "y": [36, 810], "codes": {"101": 1, "105": 2, "108": 1, "111": 1,
                "115": 1}},
            {"segment": 6, "y": [188, 782], "codes": {"102": 1, "104": 1, "110": 1, "112": 1,
                "113": 2, "115": 1}},
            {"segment": 7, "y": [79, 668], "codes": {"105": 1, "110": 3, "112": 1, "113": 1,
                "115": 1}},
            {"segment": 8, "y": [26, 694], "codes": {"103": 1, "104": 1, "106": 2, "112": 1,
                "113": 1, "115": 1}},
            {"segment": 9, "y": [42, 826], "codes": {"106": 11}},
        ],
        # The only enemies that start partly or wholly beyond the top or bottom edge.
        "reach_past": ["img_108", "img_112", "img_123", "img_124", "img_127", "img_131", "img_134",
                       "img_140", "img_143", "img_145", "img_146", "img_153"],
        "names_from": 101,
        "names_to": 157,
        "unique_names_in_level": True,
    },
    "boss": {"asset": "boss17_png", "x": 12474, "y": 400,
             "width": 501, "height": 415,
             "xScale": 1.4112676056338, "yScale": 1.49819494584838,
             "hp": "4800", "code": "222"},
}
