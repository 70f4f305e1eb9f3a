"""Places a mission's enemies: the fixed ones as given, the rest by segment.

The free enemies of a segment are laid out in waves along x that grow through the
segment (weaker types first); their y stays inside the segment's range, the range's
ends are each taken by at least one enemy, and no two enemies' boxes overlap at the
start. Everything is drawn from one generator seeded by the mission number.
"""
import random

import enemy_types

SEGMENT = 1280
SCREEN_H = 800
TRIES = 600


class PlacementError(Exception):
    pass


def segment_of(x):
    return x // SEGMENT + 1


def _overlaps(a, b):
    return (abs(a["x"] - b["x"]) * 2 < a["w"] + b["w"]
            and abs(a["y"] - b["y"]) * 2 < a["h"] + b["h"])


def _fits_screen(h, y):
    return y * 2 >= h and (SCREEN_H - y) * 2 >= h


class _Placer:
    def __init__(self, mission):
        self.m = mission
        self.en = mission["enemies"]
        self.rng = random.Random(mission["number"])
        self.segments = {s["segment"]: s for s in self.en["segments"]}
        self.onscreen = "reach_past" in self.en
        self.items = []
        for i, p in enumerate(self.en["placed"]):
            w, h = enemy_types.size(p["code"])
            seg = p.get("segment") or segment_of(p["x"])
            self.items.append({"name": p.get("name"), "code": p["code"], "x": p.get("x"),
                               "y": p.get("y"), "hp": p.get("hp"), "w": w, "h": h,
                               "seg": seg, "lead": p.get("lead", False),
                               "after_last": p.get("after_last", False), "order": i,
                               "fixed": "x" in p and "y" in p})
        last = [it for it in self.items if it["name"] == "last"]
        if len(last) != 1 or last[0]["x"] is None or last[0]["y"] is None:
            raise PlacementError("exactly one placed enemy must be \"last\", with x and y")
        self.last_x = last[0]["x"] if self.en.get("last_rightmost", True) else None
        leads = [it["x"] for it in self.items if it["lead"]]
        self.lead_x = max(leads) if leads else None

    def _rand(self, lo, hi):
        return lo + int(self.rng.random() * (hi - lo + 1)) if hi > lo else lo

    def _free_range(self, seg):
        lo, hi = seg["segment"] * SEGMENT - SEGMENT, seg["segment"] * SEGMENT - 1
        if self.lead_x is not None:
            lo = max(lo, self.lead_x + 1)
        if self.last_x is not None:
            hi = min(hi, self.last_x - 1)
        if lo > hi:
            raise PlacementError(f"segment {seg['segment']}: no room for free enemies in x")
        return lo, hi

    def _check_fixed(self):
        for it in self.items:
            seg = self.segments.get(it["seg"])
            if seg is None:
                raise PlacementError(f"placed {it['code']} at x {it['x']}: segment "
                                     f"{it['seg']} holds no enemies")
            if it["x"] is not None and segment_of(it["x"]) != it["seg"]:
                raise PlacementError(f"placed {it['code']} at x {it['x']} is not in segment "
                                     f"{it['seg']}")
            if it["y"] is not None and not seg["y"][0] <= it["y"] <= seg["y"][1]:
                raise PlacementError(f"placed {it['code']} y {it['y']} outside segment "
                                     f"{it['seg']} range {seg['y']}")
        for it in self.items:
            if (self.last_x is not None and it["name"] != "last" and it["x"] is not None
                    and it["x"] >= self.last_x):
                raise PlacementError(f"placed {it['code']} at x {it['x']} is not left of last")

    def _new_items(self):
        for n, seg in sorted(self.segments.items()):
            left = dict(seg["codes"])
            for it in self.items:
                if it["seg"] == n:
                    left[it["code"]] = left.get(it["code"], 0) - 1
            for code in sorted(left, key=lambda c: (int(enemy_types.ENEMY_TYPES[c][3]), c)):
                if left[code] < 0:
                    raise PlacementError(f"segment {n}: more placed {code} than its count")
                for _ in range(left[code]):
                    w, h = enemy_types.size(code)
                    self.items.append({"name": None, "code": code, "x": None, "y": None,
                                       "hp": None, "w": w, "h": h, "seg": n, "lead": False,
                                       "after_last": False, "order": len(self.items),
                                       "fixed": False})

    def _assign_ends(self, n, seg, members, boxes):
        ymin, ymax = seg["y"]
        for end in sorted({ymin, ymax}):
            if any(it["y"] == end or it.get("end") == end for it in members):
                continue
            free = [it for it in members if it["y"] is None and "end" not in it and (
                it["x"] is None or not any(_overlaps(dict(it, y=end), b) for b in boxes))]
            fitting = [it for it in free if _fits_screen(it["h"], end)]
            pool = fitting or ([] if self.onscreen else free)
            if not pool:
                raise PlacementError(f"segment {n}: no enemy can stand at y {end}")
            pick = min(pool, key=lambda it: (it["x"] is not None, it["h"], it["order"]))
            pick["end"] = end

    def _y_choices(self, seg, it):
        if it["y"] is not None:
            return it["y"], it["y"]
        if "end" in it:
            return it["end"], it["end"]
        lo, hi = seg["y"]
        slo, shi = max(lo, (it["h"] + 1) // 2), min(hi, SCREEN_H - (it["h"] + 1) // 2)
        return (slo, shi) if slo <= shi else (lo, hi)

    def _place_segment(self, n, seg, placed_boxes):
        members = [it for it in self.items if it["seg"] == n]
        self._assign_ends(n, seg, members, placed_boxes)
        free_x = [it for it in members if it["x"] is None]
        lo, hi = self._free_range(seg) if free_x else (0, 0)
        waves, size = [], 1
        rest = list(free_x)
        while rest:
            take = size if len(rest) - size >= size + 1 or len(rest) <= size else len(rest)
            waves.append(rest[:take])
            rest = rest[take:]
            size += 1
        step = (hi - lo) / max(len(waves), 1)
        for i, wave in enumerate(waves):
            for it in wave:
                it["wave_x"] = lo + step * (i + 0.5)
        todo = [it for it in members if it["x"] is None or it["y"] is None]
        todo.sort(key=lambda it: (it["x"] is None, "end" not in it, it["order"]))
        for it in todo:
            self._place_one(n, seg, it, lo, hi, step, placed_boxes)
            placed_boxes.append(it)

    def _place_one(self, n, seg, it, lo, hi, step, boxes):
        ylo, yhi = self._y_choices(seg, it)
        for attempt in range(TRIES):
            if it["x"] is not None:
                x = it["x"]
            elif attempt < TRIES // 2:
                half = step * 0.45
                x = min(hi, max(lo, int(round(it["wave_x"] - half + self.rng.random() * 2 * half))))
            else:
                x = self._rand(lo, hi)
            y = self._rand(ylo, yhi)
            cand = dict(it, x=x, y=y)
            if not any(_overlaps(cand, b) for b in boxes):
                it["x"], it["y"] = x, y
                return
        raise PlacementError(f"segment {n}: no free place for a {it['code']} enemy")

    def _name(self):
        used = {it["name"] for it in self.items if it["name"]}
        skip = set(self.en.get("names_skip", []))
        num = self.en.get("names_from", 1)
        for it in sorted(self.items, key=lambda it: (it["x"], it["y"], it["order"])):
            if it["name"]:
                continue
            while f"img_{num}" in used or num in skip:
                num += 1
            it["name"] = f"img_{num}"
            used.add(it["name"])
        top = self.en.get("names_to")
        for it in self.items:
            if it["name"] != "last":
                k = int(it["name"][4:])
                if (top is not None and k > top) or k in skip or k < self.en.get("names_from", 1):
                    raise PlacementError(f"name {it['name']} outside the mission's name range")

    def _verify(self):
        for a in range(len(self.items)):
            for b in range(a + 1, len(self.items)):
                ia, ib = self.items[a], self.items[b]
                if _overlaps(ia, ib) and not (ia["fixed"] and ib["fixed"]):
                    raise PlacementError(f"{ia['code']} and {ib['code']} overlap")
        if self.onscreen:
            past = sorted(it["name"] for it in self.items if not _fits_screen(it["h"], it["y"]))
            if past != sorted(self.en["reach_past"]):
                raise PlacementError(f"enemies reaching past the screen: {past}, "
                                     f"expected {sorted(self.en['reach_past'])}")

    def run(self):
        self._check_fixed()
        self._new_items()
        boxes = [it for it in self.items if it["x"] is not None and it["y"] is not None]
        for n, seg in sorted(self.segments.items()):
            self._place_segment(n, seg, boxes)
        self._verify()
        self._name()
        ordered = sorted((it for it in self.items if it["name"] != "last" and not it["after_last"]),
                         key=lambda it: (it["x"], it["y"], it["order"]))
        last = [it for it in self.items if it["name"] == "last"]
        tail = sorted((it for it in self.items if it["after_last"]), key=lambda it: it["order"])
        if self.en.get("last_record", "final") == "first":
            return last + ordered + tail
        return ordered + last + tail


def place(mission):
    """The mission's enemies in record order: dicts with name, code, x, y, hp."""
    return _Placer(mission).run()
