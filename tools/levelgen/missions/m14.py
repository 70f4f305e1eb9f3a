"""Mission 14: 57 enemies of every code but 106 and 114.

A wedge of 110s in the opening, five 113s spread over the height at x 5262-5838 followed by
two crossed 112/103 pairs, and a 110 at (11314, 223) as "last". Enemies are named img_1617 to
img_1672 in record order. Boss: boss23_png at its own 311 x 400, 5000 hit points, code 224.
"""


def deco(name, asset, x, y, w, h, xs=1, ys=1, rot=0):
    return {"name": name, "asset": asset, "x": x, "y": y, "width": w, "height": h,
            "xScale": xs, "yScale": ys, "rotation": rot}


def foe(name, code, x, y, **extra):
    return dict({"name": name, "code": code, "x": x, "y": y}, **extra)


MISSION = {
    "number": 14,
    "name": "level14",
    "canvas": [12800, 800],
    "background": {
        "asset": "space_bg_png", "width": 1506, "height": 1088,
        "xScale": 1.1765625, "yScale": 1.36, "y": 384,
        "tiles": [["img_1", 625], ["img_2", 2115], ["img_3", 3600], ["img_4", 5090],
                  ["img_5", 6578], ["img_6", 8066]],
    },
    "decorations": [
        deco("img_7", "add (18)_png", 704, 396, 384, 344),
        deco("img_8", "add (1)_png", 1093, 76, 266, 216),
        deco("img_9", "add (2)_png", 1024, 745, 256, 274),
        deco("img_10", "add (24)_png", 1684, 231, 232, 238),
        deco("img_11", "add (23)_png", 2176, 718, 384, 413),
        deco("img_12", "add (22)_png", 2704, 280, 385, 368),
    ],
    "enemies": {
        "count": 57,
        "mix": {"101": 4, "102": 2, "103": 4, "104": 3, "105": 5, "107": 4, "108": 4, "109": 6,
                "110": 5, "111": 3, "112": 4, "113": 8, "115": 5},
        "hp_total": 10840,
        # Every enemy is placed by hand, in record order: by x, then "last".
        "placed": [
            # x 1280 to 2559
            foe("img_1617", "107", 1523, 399),
            foe("img_1618", "108", 1750, 596),
            foe("img_1619", "108", 1766, 180),
            foe("img_1620", "110", 1938, 415),
            foe("img_1621", "110", 2114, 127),
            foe("img_1622", "110", 2130, 655),
            foe("img_1623", "111", 2450, 406),
            # x 2560 to 3839
            foe("img_1624", "115", 2879, 448),
            foe("img_1625", "115", 2884, 118),
            foe("img_1626", "105", 3018, 714),
            foe("img_1627", "109", 3154, 135),
            foe("img_1628", "109", 3458, 815),
            foe("img_1629", "101", 3520, 99),
            foe("img_1630", "109", 3522, 585),
            # x 3840 to 5119
            foe("img_1631", "102", 3944, 733),
            foe("img_1632", "102", 3960, 171),
            foe("img_1633", "108", 4373, 196),
            foe("img_1634", "101", 4418, 667),
            foe("img_1635", "108", 4582, 363),
            foe("img_1636", "111", 4850, 822),
            foe("img_1637", "101", 4900, 171),
            foe("img_1638", "107", 4951, 504),
            # x 5120 to 6399
            foe("img_1639", "113", 5262, 414),
            foe("img_1640", "113", 5400, 142),
            foe("img_1641", "113", 5430, 686),
            foe("img_1642", "113", 5640, 300),
            foe("img_1643", "113", 5838, 560),
            foe("img_1644", "112", 6020, 230),
            foe("img_1645", "103", 6024, 533),
            foe("img_1646", "112", 6372, 662),
            foe("img_1647", "103", 6376, 197),
            # x 6400 to 7679
            foe("img_1648", "113", 6626, 396),
            foe("img_1649", "103", 6829, 88),
            foe("img_1650", "101", 6960, 690),
            foe("img_1651", "105", 7115, 148),
            foe("img_1652", "104", 7414, 714),
            foe("img_1653", "104", 7542, 138),
            # x 7680 to 8959
            foe("img_1654", "110", 8013, 591),
            foe("img_1655", "105", 8129, 189),
            foe("img_1656", "112", 8403, 173),
            foe("img_1657", "107", 8605, 609),
            foe("img_1658", "115", 8785, 168),
            foe("img_1659", "115", 8911, 691),
            # x 8960 to 10239
            foe("img_1660", "107", 9171, 380),
            foe("img_1661", "105", 9321, 136),
            foe("img_1662", "115", 9487, 568),
            foe("img_1663", "113", 9620, 195),
            foe("img_1664", "113", 9870, 206),
            foe("img_1665", "103", 10056, 548),
            foe("img_1666", "112", 10196, 154),
            # x 10240 to 11519
            foe("img_1667", "109", 10354, 420),
            foe("img_1668", "104", 10486, 634),
            foe("img_1669", "109", 10560, 200),
            foe("img_1670", "109", 10722, 380),
            foe("img_1671", "105", 10810, 154),
            foe("img_1672", "111", 11010, 598),
            # "last": the boss waits for it
            foe("last", "110", 11314, 223),
        ],
        "segments": [
            {"segment": 2, "y": [127, 655], "codes": {"107": 1, "108": 2, "110": 3, "111": 1}},
            {"segment": 3, "y": [99, 815], "codes": {"101": 1, "105": 1, "109": 3, "115": 2}},
            {"segment": 4, "y": [171, 822], "codes": {"101": 2, "102": 2, "107": 1, "108": 2,
                "111": 1}},
            {"segment": 5, "y": [142, 686], "codes": {"103": 2, "112": 2, "113": 5}},
            {"segment": 6, "y": [88, 714], "codes": {"101": 1, "103": 1, "104": 2, "105": 1,
                "113": 1}},
            {"segment": 7, "y": [168, 691], "codes": {"105": 1, "107": 1, "110": 1, "112": 1,
                "115": 2}},
            {"segment": 8, "y": [136, 568], "codes": {"103": 1, "105": 1, "107": 1, "112": 1,
                "113": 2, "115": 1}},
            {"segment": 9, "y": [154, 634], "codes": {"104": 1, "105": 1, "109": 3, "110": 1,
                "111": 1}},
        ],
        # The only enemies that start partly or wholly beyond the top or bottom edge.
        "reach_past": ["img_1626", "img_1628", "img_1631", "img_1636", "img_1646", "img_1652",
                       "img_1653"],
        "names_from": 1617,
        "names_to": 1672,
        "unique_names_in_level": True,
    },
    "boss": {"asset": "boss23_png", "x": 12204, "y": 360,
             "width": 311, "height": 400,
             "xScale": 1, "yScale": 1,
             "hp": "5000", "code": "224"},
}
