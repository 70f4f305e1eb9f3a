"""Mission 13: the most crowded level of the last seven.

68 enemies; a wall of 101s and 109s at x 3232-3394, five 113s around a 112 near x 6000, a
rising line of four 101s, and a 112 as "last" at (11444, 150). "last" is not the final record:
two 113s left of it are made after it. Boss: boss24_png drawn 529 x 378, 6200 hit points,
code 224.
"""

from records import deco, foe


MISSION = {
    "number": 13,
    "name": "level13",
    "canvas": [12800, 800],
    "background": {
        "asset": "space_bg_png", "width": 1506, "height": 1088,
        "xScale": 1.1765625, "yScale": 1.36, "y": 384,
        "tiles": [["img_1", 625], ["img_2", 2115], ["img_3", 3600], ["img_4", 5090],
                  ["img_5", 6578], ["img_6", 8066]],
    },
    "decorations": [
        deco("img_7", "add (13)_png", 60, 748, 376, 472),
        deco("img_8", "add (14)_png", 822, 472, 363, 367),
        deco("img_9", "add (15)_png", 477, 283, 250, 246),
        deco("img_10", "add (2)_png", 448, 649, 256, 274),
        deco("img_11", "add (4)_png", 1181, 252, 346, 280),
        deco("img_12", "add (6)_png", 1312, 530, 256, 260),
        deco("img_13", "add (5)_png", 1584, 176, 256, 256),
        deco("img_14", "add (27)_png", 2252, 505, 632, 626, 1.64583333333333, 1.58883248730964,
             136),
    ],
    "enemies": {
        "count": 68,
        "mix": {"101": 9, "102": 2, "103": 2, "105": 9, "107": 5, "108": 4, "109": 9, "110": 6,
                "111": 4, "112": 3, "113": 7, "115": 8},
        "hp_total": 13830,
        # Every enemy is placed by hand, in record order: by x, then "last",
        # then the two enemies made after it.
        "placed": [
            # x 1280 to 2559
            foe("img_101", "105", 1466, 762),
            foe("img_102", "105", 1498, 138),
            foe("img_103", "105", 1626, 346),
            foe("img_104", "115", 1887, 689),
            foe("img_105", "109", 1922, 285),
            foe("img_106", "109", 2000, 99),
            foe("img_107", "109", 2196, 571),
            foe("img_108", "102", 2248, 332),
            foe("img_109", "102", 2536, 684),
            # x 2560 to 3839
            foe("img_110", "111", 2706, 346),
            foe("img_111", "115", 2891, 678),
            foe("img_112", "101", 3232, 116),
            foe("img_113", "101", 3232, 420),
            foe("img_114", "101", 3232, 724),
            foe("img_115", "109", 3234, 271),
            foe("img_116", "109", 3266, 575),
            foe("img_117", "101", 3392, 276),
            foe("img_118", "101", 3392, 564),
            foe("img_119", "109", 3394, 415),
            foe("img_120", "115", 3777, 670),
            foe("img_121", "105", 3814, 366),
            # x 3840 to 5119
            foe("img_122", "111", 4121, 538),
            foe("img_123", "110", 4258, 111),
            foe("img_124", "107", 4467, 422),
            foe("img_125", "108", 4518, 105),
            foe("img_126", "110", 4802, 489),
            foe("img_127", "108", 4917, 101),
            foe("img_128", "115", 5056, 625),
            # x 5120 to 6399
            foe("img_129", "109", 5143, 372),
            foe("img_130", "105", 5271, 129),
            foe("img_131", "105", 5345, 683),
            foe("img_132", "103", 5368, 441),
            foe("img_133", "103", 5560, 199),
            foe("img_134", "109", 5617, 528),
            foe("img_135", "109", 5618, 722),
            foe("img_136", "113", 5902, 446),
            foe("img_137", "113", 6078, 206),
            foe("img_138", "113", 6142, 686),
            foe("img_139", "112", 6180, 438),
            # x 6400 to 7679
            foe("img_140", "113", 6414, 142),
            foe("img_141", "113", 6446, 494),
            foe("img_142", "115", 6903, 609),
            foe("img_143", "111", 7051, 158),
            foe("img_144", "115", 7214, 476),
            foe("img_145", "101", 7440, 740),
            foe("img_146", "101", 7520, 500),
            foe("img_147", "101", 7616, 244),
            foe("img_148", "101", 7664, 52),
            # x 7680 to 8959
            foe("img_149", "107", 7946, 601),
            foe("img_150", "107", 8107, 182),
            foe("img_151", "108", 8239, 568),
            foe("img_152", "110", 8450, 735),
            foe("img_153", "107", 8514, 412),
            foe("img_154", "110", 8594, 63),
            # x 8960 to 10239
            foe("img_155", "111", 9074, 599),
            foe("img_156", "105", 9188, 156),
            foe("img_157", "110", 9483, 155),
            foe("img_158", "108", 9686, 678),
            foe("img_159", "115", 9744, 141),
            foe("img_160", "107", 9907, 403),
            foe("img_161", "110", 9938, 704),
            foe("img_162", "115", 10143, 110),
            # x 10240 to 11519
            foe("img_163", "105", 10458, 170),
            foe("img_164", "105", 10458, 698),
            foe("img_165", "112", 10904, 650),
            # "last": the boss waits for it
            foe("last", "112", 11444, 150),
            # made after "last", though left of it
            foe("img_166", "113", 10830, 206, after_last=True),
            foe("img_167", "113", 11166, 574, after_last=True),
        ],
        "segments": [
            {"segment": 2, "y": [99, 762], "codes": {"102": 2, "105": 3, "109": 3, "115": 1}},
            {"segment": 3, "y": [116, 724], "codes": {"101": 5, "105": 1, "109": 3, "111": 1,
                "115": 2}},
            {"segment": 4, "y": [101, 625], "codes": {"107": 1, "108": 2, "110": 2, "111": 1,
                "115": 1}},
            {"segment": 5, "y": [129, 722], "codes": {"103": 2, "105": 2, "109": 3, "112": 1,
                "113": 3}},
            {"segment": 6, "y": [52, 740], "codes": {"101": 4, "111": 1, "113": 2, "115": 2}},
            {"segment": 7, "y": [63, 735], "codes": {"107": 3, "108": 1, "110": 2}},
            {"segment": 8, "y": [110, 704], "codes": {"105": 1, "107": 1, "108": 1, "110": 2,
                "111": 1, "115": 2}},
            {"segment": 9, "y": [150, 698], "codes": {"105": 2, "112": 2, "113": 2}},
        ],
        # The only enemies that start partly or wholly beyond the top or bottom edge.
        "reach_past": ["img_101", "img_114", "img_145", "img_148", "img_152", "img_154"],
        "names_from": 101,
        "names_to": 167,
        "unique_names_in_level": True,
    },
    "boss": {"asset": "boss24_png", "x": 12440, "y": 349,
             "width": 529, "height": 378,
             "xScale": 1.20501138952164, "yScale": 0.735408560311284,
             "hp": "6200", "code": "224"},
}
