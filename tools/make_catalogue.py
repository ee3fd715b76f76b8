#!/usr/bin/env python3
"""Writes the shipped level catalogue: the level list (content/configs/levels/TestLevels.json) and the
asset table that maps each sub-level id to its prefab (content/configs/levels/TestLevelAssets.json).

    python3 tools/make_catalogue.py [content-dir]

The chore generators (tools/make_*_levels.py) write the sub-level prefabs; this script only orders them
into levels. The first levels bring in one chore kind at a time, each first shown with its tutorial
hint; after every kind has been met, the levels mix them and grow longer. Every level but the first
(the tutorial) is marked to repeat: once the authored list is played out, the catalogue's repetition
strategy replays those.
"""
import json
import os
import sys

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")

# Sub-level id -> prefab GUID, as the chore generators fix them.
SUB_LEVELS = {
    # cleaning (tools/make_cleaning_levels.py)
    "kitchen_floor": "126a8163eda658353e4273b289d3c171",
    "table_spill": "0bae1b98020b08d0134c1a5b662eef03",
    "dirty_window": "3193511efdd7171b5e1862ef458e65cd",
    "steamy_mirror": "6461741fb838b08ff1a548c825b72a1f",
    "garden_wall": "dafaeb898b6ac5a794433ff83432404c",
    "front_door": "24cf7c568afe866c0b9ab9104fda009f",
    # workshop (tools/make_workshop_levels.py)
    "shelf": "5328f650532b4f4daa18f730bd863360",
    "bucket": "2b5b6aa0e09548238a2f5541f26d57cd",
    "washer": "655167c79353450292a1812127d6ae2f",
    # money sorting, printer, packing (tools/make_money_packing_levels.py)
    "money_check": "a4c593b1531f640b2c722a11ca07b4c3",
    "money_night": "e2be765f80f554f785dd0efde458b57b",
    "money_rush": "02bbe0a974e2e71fb892b7b51e885f19",
    "printer": "590b103119ab12eb69964f778f9ed71f",
    "pack_books": "8b271bbed718b7cd3f728c576210391f",
    "pack_toys": "5495f278430410aa3c94ab3dd10156c4",
    "pack_teddy": "971ca2a2e8b903924d6616700e5fe5fd",
    # razor, syringe, tweezers, throwing (tools/make_tool_levels.py)
    "shave_leg": "1ef74d11ed3c135c9af1893517183202",
    "shave_back": "33be50beb4c7e8e206004a98a27df2ab",
    "flu_shot": "08307e1382932039b03c134db5d5cfca",
    "splinters": "10f12c9922eaf5341d69b23a6ec16108",
    "loose_tooth": "a3f208306a60489be08ee2e47be9c684",
    "paper_bin": "0569e87f268387d444549adfde3a2efd",
    "laundry_basket": "61281b352cab24264ed65de1697ed15b",
    # tap, collect, fire, install, hammer, type (tools/make_chore_levels.py)
    "gift_boxes": "b28f6512f6b31944fe5be987c58cdffc",
    "balloons": "85c61e5852d956b3de5138530ae84ddf",
    "toy_tidy": "1fdeffc60e3ab01afd8666e5fdb26f22",
    "apple_picking": "10f117680311063168f82a6fcb6c1c8a",
    "campfire": "78fa2f18bac45223e08b8f0401dec182",
    "fireplace": "10957ad92e6e785046afe730443f99c5",
    "picture_wall": "8c8ae61626f0f09008f827bd4179caf9",
    "bookshelf": "968e6fe9938c383b82dcb7aedfb35752",
    "crate_lid": "51a550c8da2bb11032ce10a9d27c9dc4",
    "deck_plank": "ff1a847f4ab735c4c4d23c1580be818f",
    "shop_sign": "ccc2d71b0e1f088e510797b3b9421599",
    "birthday_cake": "06050b47ef5dbb5ee60d637b82918cd9",
}

# (level id, sub-levels). The first levels introduce the kinds in turn; the rest mix them.
LEVELS = [
    ("kitchen", ["kitchen_floor", "table_spill"]),          # brush and sponge: the tutorial
    ("windows", ["dirty_window", "steamy_mirror"]),         # mop and glass
    ("paint_job", ["garden_wall", "front_door"]),           # spray can
    ("fix_up", ["shelf", "bucket"]),                        # workshop buttons
    ("laundry_day", ["washer"]),
    ("party_prep", ["gift_boxes", "balloons"]),             # tap objects through steps
    ("money_check", ["money_check", "money_night"]),        # sorting under the lamp
    ("toy_box", ["toy_tidy", "apple_picking"]),             # collect
    ("shave_day", ["shave_leg", "shave_back"]),             # razor
    ("print_shop", ["printer", "money_rush"]),              # printer, a longer sort
    ("cosy_fire", ["campfire", "fireplace"]),               # collect into a fire
    ("clinic", ["flu_shot", "splinters"]),                  # syringe, tweezers
    ("decorating", ["picture_wall", "bookshelf"]),          # install
    ("moving_day", ["pack_books", "pack_toys", "pack_teddy"]),  # packing items and a body
    ("target_practice", ["paper_bin", "laundry_basket"]),   # throwing
    ("carpentry", ["crate_lid", "deck_plank"]),             # hammer
    ("dentist", ["loose_tooth"]),
    ("sign_writing", ["shop_sign", "birthday_cake"]),       # type a word
    # Every kind met: mixed days, growing longer.
    ("spring_clean", ["dirty_window", "garden_wall", "toy_tidy"]),
    ("bank_run", ["money_night", "printer", "money_rush"]),
    ("house_call", ["flu_shot", "splinters", "loose_tooth"]),
    ("workshop_day", ["shelf", "crate_lid", "picture_wall"]),
    ("grooming", ["shave_back", "shave_leg", "steamy_mirror"]),
    ("party_night", ["balloons", "gift_boxes", "birthday_cake"]),
    ("autumn", ["apple_picking", "campfire", "garden_wall"]),
    ("moving_out", ["pack_toys", "pack_books", "bookshelf"]),
    ("sports_day", ["paper_bin", "laundry_basket", "table_spill"]),
    ("renovation", ["deck_plank", "front_door", "bucket", "shop_sign"]),
    ("night_shift", ["money_check", "fireplace", "steamy_mirror", "pack_teddy"]),
    ("full_service", ["washer", "kitchen_floor", "laundry_basket", "money_rush"]),
]


def coin_reward(index):
    # A little more for each level, capped where the later levels settle.
    return min(40 + 5 * index, 150)


def catalogue():
    levels = []
    for index, (level_id, sub_levels) in enumerate(LEVELS):
        levels.append({
            "LevelId": level_id,
            "RepeatLevel": index > 0,
            "CoinReward": coin_reward(index),
            "SubLevels": [{"SubLevelId": s, "UseFade": i > 0} for i, s in enumerate(sub_levels)],
        })
    return {"type": "LevelsConfig", "Levels": levels}


def asset_table():
    used = []
    for _, sub_levels in LEVELS:
        for s in sub_levels:
            if s not in used:
                used.append(s)
    return {
        "type": "LevelsConfigAddressable",
        "Levels": [{"m_AssetGUID": SUB_LEVELS[s]} for s in used],
        "LevelInfos": [{"Name": s, "NeedInstantiate": True} for s in used],
    }


def check():
    ids = [level_id for level_id, _ in LEVELS]
    assert len(ids) == len(set(ids)), "level ids must be unique"
    for level_id, sub_levels in LEVELS:
        assert 1 <= len(sub_levels) <= 4, level_id + ": a level has 1 to 4 sub-levels"
        for s in sub_levels:
            assert s in SUB_LEVELS, level_id + ": unknown sub-level " + s
    unused = set(SUB_LEVELS) - {s for _, subs in LEVELS for s in subs}
    assert not unused, "sub-levels no level plays: " + ", ".join(sorted(unused))


def write(path, data):
    full = os.path.join(CONTENT, path)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=2, ensure_ascii=False)
        out.write("\n")


def main():
    check()
    write("configs/levels/TestLevels.json", catalogue())
    write("configs/levels/TestLevelAssets.json", asset_table())


if __name__ == "__main__":
    main()
