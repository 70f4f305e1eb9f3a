"""Mission 11: the first level on the space_bg_png background, and the sparsest.

45 enemies; paired high/low enemies, a falling line of three turrets, and a closing line of
three 108s whose lowest, at (10918, 596), is "last". Boss: boss21_png drawn 417 x 490, smaller
than its image, 4200 hit points, code 221.
"""

from records import deco, foe


MISSION = {
    "number": 11,
    "name": "level11",
    "canvas": [12800, 800],
    "background": {
        "asset": "space_bg_png", "width": 1506, "height": 1088,
        "xScale": 1.1765625, "yScale": 1.36, "y": 384,
        "tiles": [["img_1", 625], ["img_2", 2115], ["img_3", 3600], ["img_4", 5090],
                  ["img_5", 6578], ["img_6", 8066]],
    },
    "decorations": [
        deco("img_7", "add (24)_png", 436, 167, 232, 238),
        deco("img_8", "add (25)_png", 624, 606, 384, 379),
        deco("img_9", "add (20)_png", 1328, 268, 384, 376),
        deco("img_10", "add (22)_png", 1856, 632, 385, 368),
        deco("img_11", "add_png", 2615, 318, 558, 413, 1.61271676300578, 1.63241106719368, 309),
    ],
    "enemies": {
        "count": 45,
        "mix": {"101": 2, "102": 3, "103": 2, "104": 2, "105": 7, "107": 3, "108": 7, "109": 4,
                "110": 5, "111": 3, "112": 3, "113": 4},
        "hp_total": 7400,
        # Every enemy is placed by hand, in record order: by x, then "last".
        "placed": [
            # x 1280 to 2559
            foe("img_101", "110", 1602, 223),
            foe("img_102", "110", 1986, 479),
            foe("img_103", "111", 2050, 118),
            foe("img_104", "105", 2442, 186),
            # x 2560 to 3839
            foe("img_105", "108", 2726, 676),
            foe("img_106", "113", 3102, 654),
            foe("img_107", "107", 3107, 223),
            foe("img_108", "101", 3392, 708),
            foe("img_109", "109", 3410, 319),
            foe("img_110", "109", 3442, 95),
            foe("img_111", "102", 3704, 685),
            # x 3840 to 5119
            foe("img_112", "105", 4042, 442),
            foe("img_113", "113", 4046, 126),
            foe("img_114", "103", 4232, 245),
            foe("img_115", "112", 4244, 726),
            foe("img_116", "103", 4568, 453),
            foe("img_117", "104", 4902, 186),
            foe("img_118", "102", 5088, 563),
            # x 5120 to 6399
            foe("img_119", "110", 5427, 543),
            foe("img_120", "105", 5650, 698),
            foe("img_121", "110", 5766, 285),
            foe("img_122", "112", 5928, 608),
            foe("img_123", "111", 6306, 550),
            foe("img_124", "101", 6336, 228),
            # x 6400 to 7679
            foe("img_125", "108", 6576, 231),
            foe("img_126", "113", 6636, 481),
            foe("img_127", "107", 6886, 491),
            foe("img_128", "108", 6975, 139),
            foe("img_129", "113", 7262, 149),
            foe("img_130", "102", 7320, 525),
            # x 7680 to 8959
            foe("img_131", "104", 7734, 74),
            foe("img_132", "112", 7812, 550),
            foe("img_133", "108", 8049, 260),
            foe("img_134", "107", 8371, 495),
            foe("img_135", "105", 8698, 666),
            foe("img_136", "111", 8738, 262),
            # x 8960 to 10239
            foe("img_137", "109", 9410, 671),
            foe("img_138", "105", 9434, 234),
            foe("img_139", "105", 9658, 426),
            foe("img_140", "105", 9882, 618),
            foe("img_141", "109", 9954, 175),
            foe("img_142", "110", 10146, 159),
            # x 10240 to 11519
            foe("img_143", "108", 10518, 84),
            foe("img_144", "108", 10662, 340),
            # "last": the boss waits for it
            foe("last", "108", 10918, 596),
        ],
        "segments": [
            {"segment": 2, "y": [118, 479], "codes": {"105": 1, "110": 2, "111": 1}},
            {"segment": 3, "y": [95, 708], "codes": {"101": 1, "102": 1, "107": 1, "108": 1,
                "109": 2, "113": 1}},
            {"segment": 4, "y": [126, 726], "codes": {"102": 1, "103": 2, "104": 1, "105": 1,
                "112": 1, "113": 1}},
            {"segment": 5, "y": [228, 698], "codes": {"101": 1, "105": 1, "110": 2, "111": 1,
                "112": 1}},
            {"segment": 6, "y": [139, 525], "codes": {"102": 1, "107": 1, "108": 2, "113": 2}},
            {"segment": 7, "y": [74, 666], "codes": {"104": 1, "105": 1, "107": 1, "108": 1,
                "111": 1, "112": 1}},
            {"segment": 8, "y": [159, 671], "codes": {"105": 3, "109": 2, "110": 1}},
            {"segment": 9, "y": [84, 596], "codes": {"108": 3}},
        ],
        # The only enemies that start partly or wholly beyond the top or bottom edge.
        "reach_past": ["img_103", "img_115", "img_131", "img_143"],
        "names_from": 101,
        "names_to": 144,
        "unique_names_in_level": True,
    },
    "boss": {"asset": "boss21_png", "x": 12464, "y": 341,
             "width": 417, "height": 490,
             "xScale": 0.870563674321503, "yScale": 0.746951219512195,
             "hp": "4200", "code": "221"},
}
