#!/usr/bin/env python3
"""Checks that the build keeps the floors apart (docs/ARCHITECTURE.md).

1. The folder-level include graph of engine/ and the game folders has no cycle.
2. For each probe, a file compiled with the flags of a lower floor's own sources
   - can include a header of its own floor (the flags work), and
   - cannot include the header of a floor above it: the compiler must stop with "No such file".

Usage: check_layering.py <source dir> <build dir with compile_commands.json>
"""
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

GAME_FOLDERS = ["meta", "ads", "services", "game_flow", "result_screen", "boot", "level_play",
                "minigames", "autoplay", "app"]

# (folder whose flags are used, a header of that folder, a header of a floor above it)
PROBES = [
    ("engine/core", "engine/core/Log.h", "engine/runtime/Application.h"),
    ("engine/scene", "engine/scene/GameObject.h", "engine/reflect/TypeRegistry.h"),
    ("engine/reflect", "engine/reflect/TypeRegistry.h", "engine/prefab/PrefabAsset.h"),
    ("engine/assets", "engine/assets/AssetDatabase.h", "engine/anim/AnimationClip.h"),
    ("engine/scene", "engine/scene/World.h", "engine/ui/Canvas.h"),
    ("engine/prefab", "engine/prefab/SceneManager.h", "engine/di/DiContainer.h"),
    ("engine/input", "engine/input/InputState.h", "engine/ui/GraphicRaycaster.h"),
    ("engine/ui", "engine/ui/Canvas.h", "engine/render/Mesh.h"),
    ("engine/render", "engine/render/Mesh.h", "engine/platform/IPlatform.h"),
    ("engine/net", "engine/net/IHttpClient.h", "engine/runtime/Application.h"),
    ("engine/platform", "engine/platform/IPlatform.h", "engine/runtime/EngineSystems.h"),
    ("game_flow", "game_flow/GameState.h", "boot/LoadingController.h"),
    ("meta", "meta/commands/ICommand.h", "game_flow/GameState.h"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def unit_of(path):
    parts = path.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return "engine/" + parts[1]
    return parts[0]


def include_graph(source_dir):
    roots = ("engine",) + tuple(GAME_FOLDERS)
    graph = {}
    for top in roots:
        for folder, _, files in os.walk(os.path.join(source_dir, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), source_dir)
                with open(os.path.join(source_dir, path), errors="replace") as text:
                    included = INCLUDE.findall(text.read())
                for target in included:
                    if target.split("/")[0] not in roots:
                        continue
                    a, b = unit_of(path), unit_of(target)
                    if a != b:
                        graph.setdefault(a, {}).setdefault(b, path)
    return graph


def find_cycle(graph):
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, {}):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if state.get(nxt) is None:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if state.get(node) is None:
            found = visit(node)
            if found:
                return found
    return None


def command_for(commands, folder, source_dir):
    prefix = os.path.join(os.path.realpath(source_dir), folder) + os.sep
    for entry in commands:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if path.startswith(prefix):
            return entry
    return None


def syntax_check(entry, header, scratch):
    probe = os.path.join(scratch, "probe.cpp")
    with open(probe, "w") as out:
        out.write(f'#include "{header}"\n')
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    cleaned = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-MD", "-MMD") or arg == entry["file"] or arg.endswith(os.path.basename(entry["file"])):
            continue
        cleaned.append(arg)
    cleaned += ["-fsyntax-only", probe]
    result = subprocess.run(cleaned, cwd=entry["directory"], capture_output=True, text=True)
    return result.returncode, result.stderr


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    source_dir, build_dir = sys.argv[1], sys.argv[2]
    failures = []

    cycle = find_cycle(include_graph(source_dir))
    if cycle:
        failures.append("the include graph has a cycle: " + " -> ".join(cycle))

    with open(os.path.join(build_dir, "compile_commands.json")) as text:
        commands = json.load(text)
    with tempfile.TemporaryDirectory() as scratch:
        for folder, own, upper in PROBES:
            missing = [h for h in (own, upper) if not os.path.exists(os.path.join(source_dir, h))]
            if missing:
                failures.append(f"{folder}: the probe names {missing[0]}, which is not in the tree; update the probe")
                continue
            entry = command_for(commands, folder, source_dir)
            if entry is None:
                failures.append(f"{folder}: no source of this folder in compile_commands.json")
                continue
            code, errors = syntax_check(entry, own, scratch)
            if code != 0:
                failures.append(f"{folder}: its own header {own} does not compile with its flags:\n{errors}")
                continue
            code, errors = syntax_check(entry, upper, scratch)
            if code == 0:
                failures.append(f"{folder}: including {upper} compiled; a floor must not see the floors above it")
            elif "No such file" not in errors:
                failures.append(f"{folder}: including {upper} failed, but not for want of the header:\n{errors}")
            else:
                print(f"ok  {folder} cannot include {upper}")

    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
