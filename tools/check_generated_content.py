#!/usr/bin/env python3
"""Checks that the content generators reproduce the shipped content byte for byte.

    python3 tools/check_generated_content.py [content-dir]

Copies the content folder to a temporary one, runs every generator of tools/ over the copy, and compares
the two trees: a file a generator writes differently, or a file it writes that is not shipped, is an
error (exit 1, one line each). Hand-made files (fonts, shaders, settings) are compared too, so a
generator that writes over them is caught.
"""
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))

# Each generator and the arguments that point it at the copy ("{content}" is the copy's folder). The
# generators that write under ./content run from the copy's parent.
GENERATORS = [
    ("make_paint_textures.py", ["{content}/textures/painting"]),
    ("make_hint_sprites.py", ["{content}/textures/ui"]),
    ("make_hud_sprites.py", ["{content}/textures/ui"]),
    ("make_cleaning_levels.py", []),
    ("make_workshop_levels.py", ["{content}"]),
    ("make_money_packing_levels.py", ["{content}"]),
    ("make_tool_levels.py", []),
    ("make_chore_levels.py", ["{content}"]),
    ("make_ads_content.py", ["{content}"]),
    ("make_catalogue.py", ["{content}"]),
    # The encoder numbers each stream anew, so the sounds themselves are not compared; their database and
    # prefabs are.
    ("make_sounds.py", ["--database-only"]),
    ("make_settings_panel.py", []),
    ("make_reward_panels.py", []),
]


def IndexEntries(path):
    with open(path, encoding="utf-8") as index:
        return sorted(json.dumps(entry, sort_keys=True) for entry in json.load(index)["assets"])


def tree(root):
    files = set()
    for folder, _, names in os.walk(root):
        for name in names:
            files.add(os.path.relpath(os.path.join(folder, name), root))
    return files


def main(argv):
    shipped = os.path.abspath(argv[0] if argv else os.path.join(TOOLS, "..", "content"))
    errors = []
    with tempfile.TemporaryDirectory(prefix="oddjobs-content-") as work:
        copy = os.path.join(work, "content")
        shutil.copytree(shipped, copy)
        for script, args in GENERATORS:
            path = os.path.join(TOOLS, script)
            if not os.path.isfile(path):
                errors.append(f"tools/{script}: missing")
                continue
            command = [sys.executable, path] + [a.replace("{content}", copy) for a in args]
            result = subprocess.run(command, cwd=work, capture_output=True, text=True)
            if result.returncode != 0:
                errors.append(f"tools/{script}: exit {result.returncode}: {result.stderr.strip()[-400:]}")
        before, after = tree(shipped), tree(copy)
        for name in sorted(after - before):
            errors.append(f"content/{name}: written by a generator but not shipped")
        for name in sorted(before & after):
            if name == "assets.json":
                # The index is a set of entries; the generators each rewrite their own block of it.
                if IndexEntries(os.path.join(shipped, name)) != IndexEntries(os.path.join(copy, name)):
                    errors.append("content/assets.json: the generators list other assets (regenerate and commit)")
                continue
            if not filecmp.cmp(os.path.join(shipped, name), os.path.join(copy, name), shallow=False):
                errors.append(f"content/{name}: the generators write it differently (regenerate and commit)")
    for line in errors:
        print(line)
    print(f"generated content check: {len(GENERATORS)} generators, {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
