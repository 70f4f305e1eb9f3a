"""Enemy types: code -> asset, placed size, full hit points and state properties.

The rows are read from the game's own table in game/levels/enemy_types.cpp, so the generator
and the game cannot hold two versions of it. The table is read strictly: anything in it but
rows of the expected form stops the generator with a line naming the file and what it found.
"""
import os
import re

TABLE_SOURCE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "game", "levels", "enemy_types.cpp")

# The table's initialiser, from its opening brace to the one closing it.
_TABLE_START = re.compile(r"static const std::vector<EnemyType> table = \{")
_TOKEN = re.compile(r'\s*(?:(\{)|(\})|(,)|(-?\d+)|"((?:[^"\\])*)")')


class TableError(Exception):
    """The enemy-type table could not be read."""


def _tokens(text, where):
    pos = 0
    while pos < len(text):
        if text[pos:].strip() == "":
            return
        m = _TOKEN.match(text, pos)
        if not m:
            raise TableError("%s: unexpected text in the table: %r" % (where, text[pos:pos + 30]))
        pos = m.end()
        brace, close, comma, number, string = m.groups()
        if brace:
            yield "{"
        elif close:
            yield "}"
        elif comma:
            yield ","
        elif number is not None:
            yield int(number)
        else:
            yield ("str", string)


def _nest(tokens, where):
    """Nested lists from a brace initialiser's tokens (a trailing comma allowed)."""
    stack = [[]]
    for t in tokens:
        if t == "{":
            stack.append([])
        elif t == "}":
            if len(stack) == 1:
                raise TableError("%s: a closing brace without an opening one" % where)
            done = stack.pop()
            stack[-1].append(done)
        elif t == ",":
            continue
        else:
            stack[-1].append(t[1] if isinstance(t, tuple) else t)
    if len(stack) != 1:
        raise TableError("%s: an opening brace is not closed" % where)
    return stack[0]


def _is_text(v):
    return isinstance(v, str)


def _row(item, where):
    if (not isinstance(item, list) or len(item) != 6 or not isinstance(item[0], int) or
            not 100 <= item[0] <= 999 or
            not _is_text(item[1]) or not isinstance(item[2], int) or
            not isinstance(item[3], int) or not _is_text(item[4]) or
            not isinstance(item[5], list)):
        raise TableError('%s: a row is not {three-digit code, "asset", width, height, "cHP", '
                         '{state}}: %r' % (where, item))
    state = []
    for pair in item[5]:
        if not isinstance(pair, list) or len(pair) != 2 or not all(map(_is_text, pair)):
            raise TableError("%s: row %d: a state property is not {\"name\", \"value\"}: %r"
                             % (where, item[0], pair))
        state.append((pair[0], pair[1]))
    return str(item[0]), (item[1], item[2], item[3], item[4], state)


def parse_table(source, where=TABLE_SOURCE):
    """The rows of the C++ table in `source` (the text of enemy_types.cpp), keyed by code."""
    source = re.sub(r"//[^\n]*", "", source)
    m = _TABLE_START.search(source)
    if not m:
        raise TableError("%s: no enemy-type table found" % where)
    end = source.find("};", m.end())
    if end < 0:
        raise TableError("%s: the enemy-type table is not closed" % where)
    rows = {}
    for item in _nest(_tokens(source[m.end():end], where), where):
        code, row = _row(item, where)
        if code in rows:
            raise TableError("%s: code %s appears twice" % (where, code))
        rows[code] = row
    if not rows:
        raise TableError("%s: the enemy-type table is empty" % where)
    return rows


def _load():
    with open(TABLE_SOURCE, encoding="utf-8") as f:
        return parse_table(f.read())


# code: (asset key, width, height, cHP, [(state property, start value), ...])
ENEMY_TYPES = _load()

# Objects of each type over all fifteen missions, as the mission plan counts them.
PLANNED_TOTALS = {
    "101": 79, "102": 65, "103": 44, "104": 37, "105": 82, "106": 86, "107": 57,
    "108": 80, "109": 150, "110": 46, "111": 33, "112": 27, "113": 47, "114": 12,
    "115": 27,
}


def size(code):
    """Placed (width, height) of an enemy of this code."""
    t = ENEMY_TYPES[code]
    return t[1], t[2]


def properties(code, hp=None):
    """Game properties of an enemy of this code, in the order the game sets them."""
    asset, _, _, chp, state = ENEMY_TYPES[code]
    hp = hp or chp
    props = {"cHP": hp, "HP": hp, "tojest": "enemy", "shooting": code}
    for key, value in state:
        props[key] = value
    return props
