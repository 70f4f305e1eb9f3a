"""Mission 1: ten enemy types, mostly the light 109 and 106; boss boss11 (211)."""

BG1 = {"asset": "space_bg2__jpg", "width": 1480, "height": 1054,
       "xScale": 1.15625, "yScale": 1.3175, "y": 399}


def deco(name, asset, x, y, w, h, xs=1, ys=1, rot=0):
    return {"name": name, "asset": asset, "x": x, "y": y, "width": w, "height": h,
            "xScale": xs, "yScale": ys, "rotation": rot}


MISSION = {
    "number": 1,
    "name": "level1",
    "canvas": [12800, 800],
    "background": dict(BG1, tiles=[["img_27", 612], ["img_29", 2068], ["img_30", 3528],
                                   ["img_31", 4986], ["img_32", 6444], ["img_33", 7912],
                                   ["img_34", 9368]]),
    "decorations": [
        deco("img_15", "add (1)_png", 661, 700, 266, 216),
        deco("img_16", "add (15)_png", 1149, 203, 250, 246),
        deco("img_17", "add (23)_png", 1600, 142, 384, 413),
        deco("img_19", "add (24)_png", 2436, 711, 232, 238),
        deco("img_20", "add (25)_png", 2848, 158, 384, 379),
        deco("img_21", "add1_png", 3520, 614, 512, 235),
        deco("img_22", "add_png", 4432, 292, 832, 585, 2.40462427745665, 2.31225296442688),
    ],
    "enemies": {
        "placed": [
            {"code": "105", "x": 1594, "y": 282, "lead": True},
            {"code": "109", "x": 1682, "lead": True},
            {"code": "101", "x": 1936, "lead": True},
            {"code": "106", "x": 2389, "y": -54},
            {"name": "img_143", "code": "114", "x": 2479, "y": 452, "hp": "270"},
            {"code": "109", "x": 7554, "y": 847},
            {"name": "last", "code": "108", "x": 11302, "y": 180},
        ],
        "segments": [
            {"segment": 2, "codes": {"101": 1, "105": 1, "106": 1, "109": 1, "114": 1},
             "y": [-54, 655]},
            {"segment": 3, "codes": {"101": 1, "102": 1, "106": 1, "107": 1, "109": 2},
             "y": [52, 634]},
            {"segment": 4, "codes": {"102": 1, "104": 1, "106": 2, "108": 1, "109": 2},
             "y": [90, 687]},
            {"segment": 5, "codes": {"106": 2, "107": 1, "108": 1, "109": 4}, "y": [191, 778]},
            {"segment": 6, "codes": {"101": 1, "102": 1, "106": 2, "108": 1, "109": 4},
             "y": [15, 847]},
            {"segment": 7, "codes": {"102": 1, "106": 1, "107": 1, "108": 1, "109": 3},
             "y": [148, 671]},
            {"segment": 8, "codes": {"101": 1, "103": 1, "106": 2, "108": 2}, "y": [68, 650]},
            {"segment": 9, "codes": {"101": 2, "105": 1, "108": 1}, "y": [116, 660]},
        ],
        "names_from": 58,
        "count": 52,
        "mix": {"101": 6, "102": 4, "103": 1, "104": 1, "105": 2, "106": 11, "107": 3,
                "108": 7, "109": 16, "114": 1},
    },
    "boss": {"asset": "boss11_png", "x": 12522, "y": 368, "width": 468, "height": 415,
             "xScale": 1, "yScale": 1, "hp": "2000", "code": "211"},
}
