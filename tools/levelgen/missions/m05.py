"""Mission 5: more 102, 103 and 114, "last" is the first record; boss boss23 (215)."""

BG1 = {"asset": "space_bg2__jpg", "width": 1480, "height": 1054,
       "xScale": 1.15625, "yScale": 1.3175, "y": 399}


def deco(name, asset, x, y, w, h, xs=1, ys=1, rot=0):
    return {"name": name, "asset": asset, "x": x, "y": y, "width": w, "height": h,
            "xScale": xs, "yScale": ys, "rotation": rot}


def seg(n, codes, y):
    return {"segment": n, "codes": codes, "y": y}


MISSION = {
    "number": 5,
    "name": "level5",
    "canvas": [12800, 800],
    "background": dict(BG1, tiles=[["img_27", 612], ["img_29", 2068], ["img_30", 3528],
                                   ["img_31", 4986], ["img_32", 6444], ["img_33", 7912],
                                   ["img_34", 9368]]),
    "decorations": [
        deco("img_34", "add (26)_png", 288, 174, 384, 412),
        deco("img_35", "add (27)_png", 480, 629, 384, 394),
        deco("img_37", "add (24)_png", 724, 311, 232, 238),
        deco("img_39", "add (8)_png", 1384, 629, 335, 298),
        deco("img_40", "add_png", 1853, 222, 346, 253, rot=142),
        deco("img_42", "add1_png", 2640, 662, 512, 235, rot=137),
        deco("img_44", "add (4)_png", 2973, 172, 346, 280),
    ],
    "enemies": {
        "placed": [
            {"name": "last", "code": "102", "x": 11656, "y": 189},
            {"name": "img_165", "code": "102", "x": 1384, "y": 221, "lead": True},
            {"name": "img_175", "code": "101", "segment": 3, "y": 724},
            {"name": "img_181", "code": "109", "segment": 4, "y": 783},
            {"name": "img_187", "code": "103", "segment": 5, "y": 757},
            {"name": "img_192", "code": "105", "segment": 6, "y": 714},
            {"name": "img_210", "code": "104", "segment": 8, "y": 154},
        ],
        "segments": [
            seg(2, {"102": 2, "103": 1, "104": 1, "114": 1}, [221, 661]),
            seg(3, {"101": 3, "103": 1, "105": 1, "108": 1}, [180, 724]),
            seg(4, {"107": 1, "108": 2, "109": 3, "114": 2}, [127, 783]),
            seg(5, {"102": 1, "103": 2, "104": 1, "114": 1}, [149, 757]),
            seg(6, {"101": 1, "105": 2, "106": 2, "107": 1, "109": 3}, [143, 714]),
            seg(7, {"101": 1, "102": 1, "105": 1, "106": 3, "107": 1, "114": 1}, [74, 692]),
            seg(8, {"101": 1, "102": 1, "103": 1, "104": 1, "105": 2, "108": 2}, [154, 676]),
            seg(9, {"102": 1, "103": 1, "106": 2, "107": 1, "109": 3, "114": 1}, [154, 687]),
            seg(10, {"102": 1}, [189, 189]),
        ],
        "names_from": 160,
        "last_record": "first",
        "count": 59,
        "mix": {"101": 6, "102": 7, "103": 6, "104": 3, "105": 6, "106": 7, "107": 4,
                "108": 5, "109": 9, "114": 6},
        "hp_total": 6370,
        "reach_past": ["img_175", "img_181", "img_187", "img_192", "img_210"],
    },
    "boss": {"asset": "boss23_png", "x": 12548, "y": 397, "width": 425, "height": 506,
             "xScale": 1.36655948553055, "yScale": 1.265, "hp": "3000", "code": "215"},
}
