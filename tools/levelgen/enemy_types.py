"""Enemy types: code -> asset, placed size, full hit points and state properties.

Mirrors game/levels/enemy_types.cpp; the level check compares every generated level
against the game's copy, so a drift between the two is caught there.
"""

# code: (asset key, width, height, cHP, [(state property, start value), ...])
ENEMY_TYPES = {
    "101": ("enemy1_png", 128, 169, "60", []),
    "102": ("enemy1c_png", 176, 186, "40", []),
    "103": ("enemy2a_png", 145, 170, "80", []),
    "104": ("enemy3_png", 300, 309, "90", []),
    "105": ("enemy_png", 180, 180, "220", [("changer", "1"), ("rot", "0")]),
    "106": ("Blackship (11)_png", 170, 83, "30", [("launched", "0")]),
    "107": ("enemy (2)_png", 230, 158, "180", []),
    "108": ("enemy (3)_png", 139, 200, "150", []),
    "109": ("enemy1b_png", 100, 94, "20", [("launched", "0")]),
    "110": ("enemy (4)_png", 132, 190, "100", []),
    "111": ("enemy (5)_png", 387, 300, "550", [("trig", "0")]),
    "112": ("enemy22_png", 232, 300, "340", [("positioned", "0"), ("trig", "0")]),
    "113": ("enemy21_png", 156, 156, "110", [("positioned", "0"), ("trig", "0")]),
    "114": ("enemy11_png", 350, 296, "300", []),
    "115": ("enemy (7)_png", 254, 217, "600", []),
}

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
