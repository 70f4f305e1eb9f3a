"""The template level "szablon": the same form as a mission, never loaded by the game."""
import assets
import build

ROCKS = [
    ("rock1_png", 75, 74, "50", [-38, -10, 4, -37, 30, -28, 36, -15, 36, 11, 24, 37, 6, 37, -26, 21],
     (1, 0.5, 3)),
    ("rock2_png", 269, 405, "300",
     [-120, -124, -22, -202, 96, -122, 134, 90, 80, 190, 10, 202, -98, 110, -124, 62], (0, 0, 12)),
    ("rock3_png", 449, 362, None,
     [-224, 133, -110, -162, -44, -181, 204, -170, 224, -138, 152, 23, 10, 174, -170, 180],
     (0, 0, 12)),
]

TILE = {"asset": "space_bg_png", "width": 2048, "height": 1280, "xScale": 1.6, "yScale": 1.6,
        "y": 400, "tiles": [[f"img_{k + 1}", 400 + 2048 * k] for k in range(11)]}
SHIP = {"name": "player", "asset": "player", "x": 208, "y": 400, "width": 128, "height": 128,
        "properties": {"HP": "100", "cHP": "100", "shotSpeed": "4", "shotPower": "8"}}
ROCK = {"name": "img_126", "asset": "rock3_png", "x": 3490, "y": 647, "width": 229, "height": 238,
        "xScale": 0.510022271714922, "yScale": 0.657458563535912, "rotation": 56,
        "properties": {"cHP": "40", "HP": "40", "tojest": "rock"}}


def build_template():
    """(level record, facts record) of the template."""
    records = [assets.record("ship_png", 128, 128, assets.no_body(), anchor=0)]
    for key, w, h, hp, shape, (bounce, friction, density) in ROCKS:
        records.append(assets.record(key, w, h, assets.sensor_body(shape, bounce, friction, density),
                                     extra={"HP": hp} if hp else None))
    records.append(assets.record("space_bg_png", 1280, 800, assets.no_body()))
    tiles = [build.obj(n, TILE["asset"], x, TILE["y"], TILE["width"], TILE["height"],
                       TILE["xScale"], TILE["yScale"]) for n, x in TILE["tiles"]]
    ship = build.obj(SHIP["name"], SHIP["asset"], SHIP["x"], SHIP["y"], SHIP["width"],
                     SHIP["height"], props=dict(SHIP["properties"]))
    rock = build.obj(ROCK["name"], ROCK["asset"], ROCK["x"], ROCK["y"], ROCK["width"],
                     ROCK["height"], ROCK["xScale"], ROCK["yScale"], ROCK["rotation"],
                     dict(ROCK["properties"]))
    content = [tiles, [], [ship], [rock], [], []]
    level = {"name": "szablon", "canvasWidth": 16000, "canvasHeight": 800, "spriteSheetData": {},
             "assets": {r["name"]: r for r in records},
             "layers": [build.layer(n, s, c) for (n, s), c in zip(build.LAYERS, content)]}
    facts = {"name": "szablon", "template": True, "canvas": [16000, 800], "tiles": TILE,
             "decorations": [], "player": SHIP, "rocks": [ROCK],
             "assets": {r["name"]: [r["width"], r["height"]] for r in records}}
    return level, facts
