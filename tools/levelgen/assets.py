"""Asset records of a level's asset table: the fixed head records and the builders."""
import json
import os

SHIP_SHAPE = [-122, -5, 2, -64, 70, -64, 120, -2, 120, 1, 70, 64, 2, 64, -122, 4]


def file_of(key):
    """Image file of an asset key: the last "_" turns back into "."."""
    i = key.rfind("_")
    return key if i < 0 else key[:i] + "." + key[i + 1:]


def no_body():
    return {"isEnabled": False, "source": "Asset", "bodyType": "static",
            "isFixedRotation": False, "isSleepingAllowed": True, "isSensor": False,
            "isBullet": False, "shapes": []}


def sensor_body(shape, bounce=0, friction=0, density=1):
    """A dynamic sensor body with one polygon fixture, as every hittable object has."""
    return {"isEnabled": True, "source": "Asset", "bodyType": "dynamic",
            "isFixedRotation": False, "isSleepingAllowed": True, "isSensor": True,
            "isBullet": False,
            "shapes": [{"bodyShape": "Polygon", "shape": list(shape), "bounce": bounce,
                        "friction": friction, "density": density, "radius": 0,
                        "categoryBits": 0, "maskBits": 0, "groupIndex": 0}]}


def record(key, width, height, physics, anchor=0.5, extra=None):
    """One asset record, fields in the order of the level format."""
    r = {"file": file_of(key), "name": key, "class": "", "anchorX": anchor, "anchorY": anchor,
         "width": width, "height": height, "frame": 0, "spriteSheetName": "", "frameCount": 0}
    for k, v in (extra or {}).items():
        r[k] = v
    r["sequenceData"] = []
    r["sequenceInfo"] = {"default": "", "play": False}
    r["physics"] = physics
    return r


def mission_head():
    """The four records that head every mission's asset table."""
    return [
        record("space_bg2_jpg", 1280, 800, no_body(), anchor=0),
        record("ship_new_png", 243, 128, sensor_body(SHIP_SHAPE), extra={
            "cHP": "100", "HP": "100", "shotPower": "8", "shotSpeed": "4"}),
        record("add (1)_png", 266, 216, no_body()),
        record("add (2)_png", 256, 274, no_body()),
    ]


def default_outline(width, height):
    """Convex octagon inside 80% of the image box, wound like the ship's outline."""
    a, b = 0.4 * width, 0.4 * height
    pts = [(-a, -b / 2), (-a / 2, -b), (a / 2, -b), (a, -b / 2),
           (a, b / 2), (a / 2, b), (-a / 2, b), (-a, b / 2)]
    return [int(round(c)) for p in pts for c in p]


class Outlines:
    """Hand-traced outlines by image file name, when the art folder provides them."""

    def __init__(self, path):
        self.table = {}
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                self.table = json.load(f)

    def shape(self, key, width, height):
        pts = self.table.get(file_of(key))
        if isinstance(pts, list) and len(pts) == 16:
            return [int(round(v)) if float(v).is_integer() else v for v in pts]
        return default_outline(width, height)
