#!/usr/bin/env python3
"""Writes levels/<name>.json and levels/facts/<name>.json for every mission module in
tools/levelgen/missions/ and for the template level. Run from anywhere:

    python3 tools/levelgen/levelgen.py

The output depends only on the mission modules (and the outline table when present).
With --check nothing is written: it lists the files that differ from what it would write
and exits with 1 if any does.
"""
import glob
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import assets  # noqa: E402
import build  # noqa: E402
import enemy_types  # noqa: E402
import jsonfmt  # noqa: E402
import placement  # noqa: E402
import template  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
LEVELS = os.path.join(ROOT, "levels")
OUTLINES = os.path.join(ROOT, "assets", "level_art", "outlines.json")


def load_mission(path):
    spec = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod.MISSION


STALE = []


def write(path, record, check_only):
    text = jsonfmt.dumps(record)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old == text:
        return
    if check_only:
        STALE.append(os.path.relpath(path, ROOT))
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    check_only = "--check" in sys.argv[1:]
    outlines = assets.Outlines(OUTLINES)
    totals, sizes, failed = {}, {}, False
    paths = sorted(glob.glob(os.path.join(HERE, "missions", "m[0-9][0-9].py")))
    for path in paths:
        try:
            m = load_mission(path)
            level, facts, mix = build.build(m, outlines)
        except (build.BuildError, placement.PlacementError, KeyError) as e:
            print(f"{os.path.basename(path)}: {e}", file=sys.stderr)
            failed = True
            continue
        write(os.path.join(LEVELS, m["name"] + ".json"), level, check_only)
        write(os.path.join(LEVELS, "facts", m["name"] + ".json"), facts, check_only)
        for code, n in mix.items():
            totals[code] = totals.get(code, 0) + n
        for key, size in facts["assets"].items():
            if sizes.setdefault(key, (size, m["name"]))[0] != size:
                print(f"{m['name']}: asset {key} is {size[0]} x {size[1]}, but "
                      f"{sizes[key][0][0]} x {sizes[key][0][1]} in {sizes[key][1]}", file=sys.stderr)
                failed = True
    level, facts = template.build_template()
    write(os.path.join(LEVELS, "szablon.json"), level, check_only)
    write(os.path.join(LEVELS, "facts", "szablon.json"), facts, check_only)
    for path in STALE:
        print(f"{path}: differs from what the mission descriptions give; run "
              f"python3 tools/levelgen/levelgen.py", file=sys.stderr)
    if len(paths) == 15 and not failed and totals != enemy_types.PLANNED_TOTALS:
        for code in sorted(enemy_types.PLANNED_TOTALS):
            have, want = totals.get(code, 0), enemy_types.PLANNED_TOTALS[code]
            if have != want:
                print(f"note: code {code}: {have} enemies in all missions, plan says {want}",
                      file=sys.stderr)
    return 1 if failed or STALE else 0


if __name__ == "__main__":
    sys.exit(main())
