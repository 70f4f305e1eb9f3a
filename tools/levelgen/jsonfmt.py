"""Writes level JSON readably and byte-for-byte reproducibly.

Short values stay on one line, layer objects are one line each, the rest is indented.
"""
import json

WIDTH = 110


def _clean(v):
    if isinstance(v, float) and v.is_integer():
        return int(v)
    if isinstance(v, dict):
        return {k: _clean(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [_clean(x) for x in v]
    return v


def _compact(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _fmt(v, ind, key=None):
    one = _compact(v)
    if len(one) + ind <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return one
    pad = " " * (ind + 2)
    if isinstance(v, list):
        if key == "objects" or all(not isinstance(x, (dict, list)) for x in v):
            items = [_compact(x) for x in v]
        else:
            items = [_fmt(x, ind + 2) for x in v]
        return "[\n" + ",\n".join(pad + s for s in items) + "\n" + " " * ind + "]"
    items = [pad + _compact(k) + ": " + _fmt(x, ind + 2, k) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * ind + "}"


def dumps(value):
    """The JSON text of a level or facts record, ending in a newline."""
    return _fmt(_clean(value), 0) + "\n"
