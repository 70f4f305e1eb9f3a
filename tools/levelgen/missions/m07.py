"""Mission 7: first 110s, three laser gunners, "last" followed by the 110s; boss boss22 (217)."""

BG7 = {"asset": "7_jpg", "width": 1536, "height": 1056, "xScale": 1.2, "yScale": 1.32, "y": 400,
       "tiles": [["img_44", 640], ["img_46", 2176], ["img_47", 3712], ["img_48", 5244],
                 ["img_49", 6780], ["img_50", 8316]]}


def deco(name, asset, x, y, w, h, xs=1, ys=1, rot=0):
    return {"name": name, "asset": asset, "x": x, "y": y, "width": w, "height": h,
            "xScale": xs, "yScale": ys, "rotation": rot}


def seg(n, codes, y):
    return {"segment": n, "codes": codes, "y": y}


MISSION = {
    "number": 7,
    "name": "level7",
    "canvas": [12800, 800],
    "background": BG7,
    "decorations": [
        deco("img_177", "add (13)_png", 924, 332, 376, 472),
        deco("img_178", "add (26)_png", 448, 734, 384, 412),
        deco("img_179", "add (28)_png", 1552, 128, 384, 385),
        deco("img_180", "add (4)_png", 1981, 764, 346, 280),
        deco("img_181", "add (5)_png", 2080, 656, 256, 256),
        deco("img_183", "add (20)_png", 2608, 348, 384, 376, rot=96),
    ],
    "enemies": {
        "placed": [
            {"name": "img_1236", "code": "105", "x": 1914, "y": 378, "lead": True},
            {"name": "img_1235", "code": "111", "x": 2434, "y": 246},
            {"name": "img_1253", "code": "111", "x": 4754, "y": 422},
            {"name": "img_1267", "code": "111", "x": 7938, "y": 166},
            {"name": "img_1239", "code": "109", "x": 2786, "y": 31},
            {"name": "img_1251", "code": "107", "x": 4979, "y": 751},
            {"name": "img_1282", "code": "106", "x": 9557, "y": -86},
            {"name": "img_1272", "code": "107", "x": 9507, "y": 767},
            {"name": "last", "code": "108", "x": 11590, "y": 276},
            {"name": "img_1287", "code": "110", "x": 2946, "y": 479, "after_last": True},
            {"name": "img_1288", "code": "110", "x": 5618, "y": 271, "after_last": True},
            {"name": "img_1289", "code": "110", "x": 6802, "y": 415, "after_last": True},
            {"name": "img_1290", "code": "110", "x": 8546, "y": 159, "after_last": True},
            {"name": "img_1291", "code": "110", "x": 10066, "y": 223, "after_last": True},
        ],
        "segments": [
            seg(2, {"105": 1, "111": 1}, [246, 378]),
            seg(3, {"101": 1, "102": 1, "107": 1, "108": 1, "109": 4, "110": 1}, [31, 735]),
            seg(4, {"104": 1, "105": 1, "106": 3, "107": 1, "111": 1}, [106, 751]),
            seg(5, {"101": 2, "104": 1, "105": 1, "108": 1, "110": 1}, [122, 692]),
            seg(6, {"101": 1, "102": 1, "103": 1, "108": 1, "109": 3, "110": 1}, [95, 692]),
            seg(7, {"102": 1, "105": 2, "109": 3, "110": 1, "111": 1}, [159, 719]),
            seg(8, {"101": 1, "106": 2, "107": 1, "108": 1, "109": 1, "110": 1}, [-86, 767]),
            seg(9, {"102": 1, "106": 3, "107": 1, "109": 1}, [79, 666]),
            seg(10, {"108": 1}, [276, 276]),
        ],
        "names_from": 1235,
        "names_to": 1291,
        "names_skip": [1255, 1256, 1273, 1286],
        "count": 54,
        "mix": {"101": 5, "102": 4, "103": 1, "104": 2, "105": 5, "106": 8, "107": 4,
                "108": 5, "109": 12, "110": 5, "111": 3},
        "hp_total": 5920,
        "reach_past": ["img_1282", "img_1239", "img_1251", "img_1272"],
        "unique_names_in_level": True,
    },
    "boss": {"asset": "boss22_png", "x": 12498, "y": 358, "width": 389, "height": 555,
             "xScale": 1, "yScale": 1, "hp": "3400", "code": "217"},
}
