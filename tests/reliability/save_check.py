"""Checks a chapter-1 save folder: every save file parses in its shape, nothing was kept aside as
damaged, and the chapter's flags and bag agree. Shared by the kill and monkey tests."""
import json
import os

# Chapter 1: item -> (pick-up flag, flags that together use it up).
CHAPTER1_ITEMS = {
    "M1Box": ("GetM1Box", ["SetM1AllStones"]),  # leaves the bag in the step of the last stone
    "M1Rag": ("GetM1Rag", ["CleanM1Dish1", "CleanM1Dish2", "CleanM1Dish3", "CleanM1Dish4"]),
    "M1StoneGreen": ("GetM1StoneGreen", ["SetM1Stone1"]),
    "M1StoneRed": ("GetM1StoneRed", ["SetM1Stone2"]),
    "M1StoneBlue": ("GetM1StoneBlue", ["SetM1Stone0"]),
    "M1Turnip": ("GetM1Turnip", ["CutM1Turnip"]),
    "M1Broom": ("GetM1Broom", ["SetM1Broom"]),
    "M1Knife": ("GetM1Knife", ["CutM1Turnip", "CutM1Brand"]),
    "M1TurnipSlice": ("CutM1Turnip", ["SetM1TurnipSlice0", "SetM1TurnipSlice1", "SetM1TurnipSlice2"]),
    "M1MouseTrap": ("GetM1MouseTrap", ["SetM1MouseTrap"]),
    "M1Key": ("GetM1Key", ["OpenM1Door"]),
}


def read_json(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    return json.loads(data.decode("utf-8"))


def load_dict(path, problems):
    if not os.path.exists(path):
        return {}
    try:
        doc = read_json(path)
        keys, values = doc["keys"], doc["values"]
        if not all(isinstance(x, str) for x in keys + values):
            raise ValueError("not strings")
        return dict(zip(keys, values))
    except Exception as e:  # noqa: BLE001 - any failure is a damaged file
        problems.append(f"{os.path.basename(path)} does not parse: {e}")
        return {}


def load_list(path, problems):
    if not os.path.exists(path):
        return []
    try:
        target = read_json(path)["target"]
        if not all(isinstance(x, str) for x in target):
            raise ValueError("not strings")
        return target
    except Exception as e:  # noqa: BLE001
        problems.append(f"{os.path.basename(path)} does not parse: {e}")
        return []


def check(folder):
    """Returns (damaged, disagreements, setting): lists of messages and the settings dict."""
    damaged = []
    disagreements = []
    for name in os.listdir(folder):
        if ".damaged" in name:
            damaged.append(f"{name} was kept aside")
    setting = load_dict(os.path.join(folder, "Setting"), damaged)
    flags = load_dict(os.path.join(folder, "Mission1"), damaged)
    bag = load_list(os.path.join(folder, "Mission1Bag"), damaged)
    done = lambda f: flags.get(f) == "1"  # noqa: E731
    for item, (pick, used) in CHAPTER1_ITEMS.items():
        held = bag.count(item)
        expected = 1 if done(pick) and not (used and all(done(u) for u in used)) else 0
        if held != expected:
            disagreements.append(f"{item} held {held} times, flags say {expected} ({flags})")
    for item in bag:
        if item not in CHAPTER1_ITEMS:
            disagreements.append(f"unexpected item {item} in the bag")
    return damaged, disagreements, setting
