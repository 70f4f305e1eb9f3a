"""Record helpers the mission modules write their tables with: one decoration, one enemy
placed by hand, one segment of counted enemies."""


def deco(name, asset, x, y, w, h, xs=1, ys=1, rot=0):
    return {"name": name, "asset": asset, "x": x, "y": y, "width": w, "height": h,
            "xScale": xs, "yScale": ys, "rotation": rot}


def foe(name, code, x, y, **extra):
    return dict({"name": name, "code": code, "x": x, "y": y}, **extra)


def seg(n, codes, y):
    return {"segment": n, "codes": codes, "y": y}
