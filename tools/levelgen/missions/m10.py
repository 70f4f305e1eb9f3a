"""Mission 10: the last level on the 7_jpg background, and the lightest of the last seven.

52 enemies (7120 hit points), ten of them in the opening stretch from x 1538 to 2496; the
spinning 113 at (11214, 654) is "last" and the rightmost enemy. Boss: boss14_png drawn at its
own 539 x 351, 4200 hit points, code 214.
"""

from records import deco, foe


MISSION = {
    "number": 10,
    "name": "level10",
    "canvas": [12800, 800],
    "background": {
        "asset": "7_jpg", "width": 1536, "height": 1056,
        "xScale": 1.2, "yScale": 1.32, "y": 400,
        "tiles": [["img_1", 640], ["img_2", 2176], ["img_3", 3712], ["img_4", 5244],
                  ["img_5", 6780], ["img_6", 8316]],
    },
    "decorations": [
        deco("img_7", "add (19)_png", 528, 3, 384, 390),
        deco("img_8", "add (20)_png", 976, 524, 384, 376),
        deco("img_9", "add (24)_png", 612, 663, 232, 238),
        deco("img_10", "add (28)_png", 1792, 208, 384, 385),
        deco("img_11", "add (27)_png", 1600, 309, 384, 394),
        deco("img_12", "add (18)_png", 2496, 668, 384, 344),
        deco("img_13", "add (15)_png", 3213, 331, 250, 246),
    ],
    "enemies": {
        "count": 52,
        "mix": {"101": 5, "102": 4, "103": 1, "104": 1, "105": 5, "107": 4, "108": 5, "109": 11,
                "110": 7, "111": 3, "112": 3, "113": 3},
        "hp_total": 7120,
        # Every enemy is placed by hand, in record order: by x, then "last".
        "placed": [
            # x 1280 to 2559
            foe("img_101", "110", 1538, 590),
            foe("img_102", "110", 1555, 117),
            foe("img_103", "110", 1799, 610),
            foe("img_104", "109", 1970, 72),
            foe("img_105", "109", 1986, 514),
            foe("img_106", "109", 2055, 710),
            foe("img_107", "109", 2267, 185),
            foe("img_108", "105", 2410, 422),
            foe("img_109", "101", 2432, 681),
            foe("img_110", "101", 2496, 166),
            # x 2560 to 3839
            foe("img_111", "108", 2838, 171),
            foe("img_112", "109", 3031, 606),
            foe("img_113", "109", 3369, 596),
            foe("img_114", "107", 3379, 194),
            foe("img_115", "111", 3762, 507),
            foe("img_116", "109", 3804, 228),
            # x 3840 to 5119
            foe("img_117", "110", 4162, 649),
            foe("img_118", "105", 4207, 197),
            foe("img_119", "108", 4426, 577),
            foe("img_120", "109", 4493, 268),
            foe("img_121", "107", 4676, 542),
            foe("img_122", "101", 4800, 52),
            foe("img_123", "109", 5087, 450),
            # x 5120 to 6399
            foe("img_124", "103", 5384, 725),
            foe("img_125", "112", 5556, 241),
            foe("img_126", "113", 5646, 702),
            foe("img_127", "112", 5864, 332),
            foe("img_128", "102", 6136, 300),
            foe("img_129", "102", 6140, 690),
            # x 6400 to 7679
            foe("img_130", "102", 6670, 128),
            foe("img_131", "105", 7104, 145),
            foe("img_132", "104", 7206, 632),
            foe("img_133", "107", 7555, 79),
            # x 7680 to 8959
            foe("img_134", "110", 7836, 682),
            foe("img_135", "108", 7849, 238),
            foe("img_136", "111", 8408, 618),
            foe("img_137", "108", 8426, 232),
            foe("img_138", "110", 8629, 169),
            foe("img_139", "105", 8794, 714),
            # x 8960 to 10239
            foe("img_140", "110", 9074, 150),
            foe("img_141", "107", 9379, 609),
            foe("img_142", "111", 9442, 292),
            foe("img_143", "105", 9754, 145),
            foe("img_144", "101", 9787, 699),
            foe("img_145", "108", 9942, 397),
            # x 10240 to 11519
            foe("img_146", "109", 10255, 248),
            foe("img_147", "101", 10352, 678),
            foe("img_148", "109", 10434, 178),
            foe("img_149", "113", 10471, 412),
            foe("img_150", "102", 10728, 696),
            foe("img_151", "112", 10948, 214),
            # "last": the boss waits for it
            foe("last", "113", 11214, 654),
        ],
        "segments": [
            {"segment": 2, "y": [72, 710], "codes": {"101": 2, "105": 1, "109": 4, "110": 3}},
            {"segment": 3, "y": [171, 606], "codes": {"107": 1, "108": 1, "109": 3, "111": 1}},
            {"segment": 4, "y": [52, 649], "codes": {"101": 1, "105": 1, "107": 1, "108": 1,
                "109": 2, "110": 1}},
            {"segment": 5, "y": [241, 725], "codes": {"102": 2, "103": 1, "112": 2, "113": 1}},
            {"segment": 6, "y": [79, 632], "codes": {"102": 1, "104": 1, "105": 1, "107": 1}},
            {"segment": 7, "y": [169, 714], "codes": {"105": 1, "108": 2, "110": 2, "111": 1}},
            {"segment": 8, "y": [145, 699], "codes": {"101": 1, "105": 1, "107": 1, "108": 1,
                "110": 1, "111": 1}},
            {"segment": 9, "y": [178, 696], "codes": {"101": 1, "102": 1, "109": 2, "112": 1,
                "113": 2}},
        ],
        # The only enemies that start partly or wholly beyond the top or bottom edge.
        "reach_past": ["img_122", "img_124", "img_139"],
        "names_from": 101,
        "names_to": 151,
        "unique_names_in_level": True,
    },
    "boss": {"asset": "boss14_png", "x": 12430, "y": 368,
             "width": 539, "height": 351,
             "xScale": 1, "yScale": 1,
             "hp": "4200", "code": "214"},
}
