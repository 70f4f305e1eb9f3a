"""Builds a mission's level record and its facts record from its MISSION dict."""
import assets
import enemy_types
import placement

LAYERS = [("LayerBg", 1), ("adds", 2), ("player", 0), ("rocks", 5), ("enemies", 5), ("boss", 0)]


class BuildError(Exception):
    pass


def obj(name, asset, x, y, width, height, xscale=1, yscale=1, rotation=0, props=None):
    """One object record, fields in the order of the level format."""
    o = {"name": name, "objType": "image", "class": "", "width": width, "height": height,
         "x": x, "y": y, "xScale": xscale, "yScale": yscale, "rotation": rotation,
         "enableDrag": False, "referencePoint": 0, "anchorX": 0.5, "anchorY": 0.5,
         "assetName": asset}
    if props is not None:
        o["properties"] = props
    return o


def layer(name, speed, objects):
    return {"name": name, "speed": {"x": speed, "y": 0}, "repeated": False, "objects": objects}


def image_size(width, height, xscale, yscale):
    return int(round(width / xscale)), int(round(height / yscale))


class _Table:
    """Asset table under construction; checks that every use of a key agrees on its size."""

    def __init__(self, head, outlines):
        self.records = {r["name"]: r for r in head}
        self.outlines = outlines

    def add(self, key, width, height, body):
        have = self.records.get(key)
        if have:
            if (have["width"], have["height"]) != (width, height):
                raise BuildError(f"asset {key}: image size {width} x {height} disagrees with "
                                 f"{have['width']} x {have['height']}")
            return
        physics = (assets.sensor_body(self.outlines.shape(key, width, height)) if body
                   else assets.no_body())
        self.records[key] = assets.record(key, width, height, physics)


def _check_counts(m, enemies):
    en = m["enemies"]
    mix = {}
    for e in enemies:
        mix[e["code"]] = mix.get(e["code"], 0) + 1
    if "count" in en and en["count"] != len(enemies):
        raise BuildError(f"{m['name']}: segments hold {len(enemies)} enemies, count says {en['count']}")
    if "mix" in en and en["mix"] != mix:
        raise BuildError(f"{m['name']}: counts by code {mix} differ from the mix {en['mix']}")
    total = sum(int(e["hp"] or enemy_types.ENEMY_TYPES[e["code"]][3]) for e in enemies)
    if "hp_total" in en and en["hp_total"] != total:
        raise BuildError(f"{m['name']}: full hit points add up to {total}, not {en['hp_total']}")
    return mix


def build(m, outlines):
    """(level record, facts record, enemy mix) of one mission."""
    table = _Table(assets.mission_head(), outlines)
    bg = m["background"]
    table.add(bg["asset"], *image_size(bg["width"], bg["height"], bg["xScale"], bg["yScale"]), False)
    tiles = [obj(n, bg["asset"], x, bg["y"], bg["width"], bg["height"], bg["xScale"], bg["yScale"])
             for n, x in bg["tiles"]]
    adds = []
    for d in m["decorations"]:
        table.add(d["asset"], *image_size(d["width"], d["height"], d["xScale"], d["yScale"]), False)
        adds.append(obj(d["name"], d["asset"], d["x"], d["y"], d["width"], d["height"],
                        d["xScale"], d["yScale"], d["rotation"]))
    enemies = placement.place(m)
    mix = _check_counts(m, enemies)
    for code in sorted(mix):
        asset, w, h = enemy_types.ENEMY_TYPES[code][:3]
        table.add(asset, w, h, True)
    foes = []
    for e in enemies:
        asset, w, h = enemy_types.ENEMY_TYPES[e["code"]][:3]
        foes.append(obj(e["name"], asset, e["x"], e["y"], w, h,
                        props=enemy_types.properties(e["code"], e["hp"])))
    b = m["boss"]
    table.add(b["asset"], *image_size(b["width"], b["height"], b["xScale"], b["yScale"]), True)
    boss = obj("boss", b["asset"], b["x"], b["y"], b["width"], b["height"], b["xScale"],
               b["yScale"], 0, {"cHP": b["hp"], "HP": b["hp"], "tojest": "enemy",
                                "shooting": b["code"]})
    for key, w, h in m.get("extra_assets", []):
        table.add(key, w, h, False)
    ship = obj("player", "ship_new_png", 154, 384, 243, 128)
    content = [tiles, adds, [ship], [], foes, [boss]]
    level = {"name": m["name"], "canvasWidth": m["canvas"][0], "canvasHeight": m["canvas"][1],
             "spriteSheetData": {}, "assets": table.records,
             "layers": [layer(n, s, c) for (n, s), c in zip(LAYERS, content)]}
    return level, facts(m, enemies, mix, table), mix


def facts(m, enemies, mix, table):
    """What the level check verifies beyond the common form, all from the description."""
    en = m["enemies"]
    segs = []
    for s in sorted(en["segments"], key=lambda s: s["segment"]):
        n = s["segment"]
        segs.append({"segment": n, "xFrom": (n - 1) * placement.SEGMENT,
                     "xTo": n * placement.SEGMENT - 1, "codes": dict(sorted(s["codes"].items())),
                     "yMin": s["y"][0], "yMax": s["y"][1]})
    placed = []
    for p in en["placed"]:
        f = {k: p[k] for k in ("name", "code", "x", "y", "hp", "segment", "lead") if k in p}
        placed.append(f)
    last = next(p for p in en["placed"] if p.get("name") == "last")
    order = en.get("last_record", "final")
    index = 0 if order == "first" else len(enemies) - 1 - sum(
        1 for p in en["placed"] if p.get("after_last"))
    f = {"name": m["name"], "template": False, "canvas": list(m["canvas"]),
         "enemyCount": len(enemies), "countsByCode": dict(sorted(mix.items())),
         "segments": segs, "placed": placed,
         "last": {"code": last["code"], "x": last["x"], "y": last["y"],
                  "hp": last.get("hp") or enemy_types.ENEMY_TYPES[last["code"]][3],
                  "recordIndex": index, "rightmost": en.get("last_rightmost", True)},
         "boss": dict(m["boss"]), "tiles": dict(m["background"]),
         "decorations": list(m["decorations"]),
         "hpOverrides": {p["name"]: p["hp"] for p in en["placed"] if "hp" in p and "name" in p},
         "names": {"from": en.get("names_from", 1), "to": en.get("names_to"),
                   "skip": list(en.get("names_skip", []))},
         "uniqueNamesInLevel": en.get("unique_names_in_level", False),
         "assets": {k: [r["width"], r["height"]] for k, r in table.records.items()}}
    if "reach_past" in en:
        f["reachPast"] = sorted(en["reach_past"])
    if f["names"]["to"] is None:
        del f["names"]["to"]
    return f
