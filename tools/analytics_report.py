#!/usr/bin/env python3
"""Reads the analytics journals the game writes and prints the level funnel and the ads.

    python3 tools/analytics_report.py DATA_DIR [DATA_DIR ...] [--chart funnel.png]

Each DATA_DIR is one install's data folder (the game's --data-dir); its events are in
DATA_DIR/analytics/<service>.jsonl, one JSON object a line. The report reads the product-analytics
journal (the social or app-metrics one when it is missing: all three get the ordinary game events) and
prints, per level, how many players reached it and the median time they took from its start to its
completion; then interstitials and rewarded videos per placement (shown, and for rewarded videos
watched to the end or skipped). The funnel is also drawn as a bar chart, DATA_DIR/analytics/funnel.png
unless --chart says otherwise.
"""
import json
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import write_png  # noqa: E402

JOURNALS = ("product_analytics", "social", "app_metrics")


def read_events(data_dir):
    folder = os.path.join(data_dir, "analytics")
    for service in JOURNALS:
        path = os.path.join(folder, service + ".jsonl")
        if not os.path.isfile(path):
            continue
        events = []
        with open(path, encoding="utf-8", errors="replace") as journal:
            for number, line in enumerate(journal, 1):
                line = line.strip()
                if not line:
                    continue
                try:
                    event = json.loads(line)
                except json.JSONDecodeError:
                    print(f"{path}:{number}: not a JSON line, skipped", file=sys.stderr)
                    continue
                if isinstance(event, dict) and isinstance(event.get("event"), str):
                    events.append(event)
        return path, events
    return None, []


def ad_events(data_dir):
    """Ad events go to every ordinary service; one journal is enough, the same one as the funnel's."""
    return read_events(data_dir)[1]


def level_of(event):
    value = (event.get("params") or {}).get("level_number")
    return value if isinstance(value, int) else None


def funnel(installs):
    reached = {}
    durations = {}
    for events in installs:
        seen = set()
        started = {}
        for event in events:
            level = level_of(event)
            if level is None:
                continue
            t = event.get("session_time")
            if event["event"] == "game_start_level":
                seen.add(level)
                if isinstance(t, (int, float)):
                    started[level] = t
            elif event["event"] == "game_complete_level" and level in started and isinstance(t, (int, float)):
                durations.setdefault(level, []).append(t - started.pop(level))
        for level in seen:
            reached[level] = reached.get(level, 0) + 1
    return reached, durations


def ads(installs):
    table = {}
    for events in installs:
        for event in events:
            name = event["event"]
            kind = {"ad_interstitial_start": ("interstitial", "shown"),
                    "ad_interstitial_fail": ("interstitial", "failed"),
                    "ad_rewarded_start": ("rewarded", "shown"),
                    "ad_rewarded_show": ("rewarded", "watched"),
                    "ad_rewarded_close": ("rewarded", "skipped"),
                    "ad_rewarded_failed": ("rewarded", "failed")}.get(name)
            if not kind:
                continue
            placement = (event.get("params") or {}).get("placement") or "(none)"
            row = table.setdefault((kind[0], placement), {})
            row[kind[1]] = row.get(kind[1], 0) + 1
    return table


# A 3 x 5 pixel font, enough for the chart's labels.
GLYPHS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", "L": "100100100100111", "E": "111100110100111",
    "V": "101101101101010", "F": "111100110100100", "U": "101101101101111", "N": "111101101101101",
    "P": "111101111100100", "A": "010101111101101", "Y": "101101010010010", "R": "110101110101101",
    "S": "111100111001111", " ": "000000000000000",
}


def chart(path, reached):
    levels = sorted(reached)
    width, height = max(320, 40 + 28 * len(levels)), 260
    background, bar, ink = (255, 251, 240, 255), (242, 163, 58, 255), (40, 44, 56, 255)
    pixels = [background] * (width * height)

    def put(x, y, colour):
        if 0 <= x < width and 0 <= y < height:
            pixels[y * width + x] = colour

    def text(x, y, value, scale=2):
        for i, ch in enumerate(value.upper()):
            glyph = GLYPHS.get(ch, GLYPHS[" "])
            for gy in range(5):
                for gx in range(3):
                    if glyph[gy * 3 + gx] == "1":
                        for sy in range(scale):
                            for sx in range(scale):
                                put(x + i * 4 * scale + gx * scale + sx, y + gy * scale + sy, ink)

    text(12, 10, "LEVEL FUNNEL")
    top = max(reached.values()) if reached else 1
    base, room = height - 30, height - 80
    for i, level in enumerate(levels):
        x0 = 30 + i * 28
        h = max(1, round(room * reached[level] / top))
        for y in range(base - h, base):
            for x in range(x0, x0 + 20):
                put(x, y, bar)
        text(x0 + 2, base - h - 14, str(reached[level]))
        text(x0 + 2, base + 6, str(level))
    for x in range(20, width - 10):
        put(x, base, ink)
    pixels_rows = [pixels[r * width:(r + 1) * width] for r in range(height)]
    write_png(path, width, height, [p for row in pixels_rows for p in row])


def main(argv):
    chart_path = None
    dirs = []
    args = iter(argv)
    for arg in args:
        if arg == "--chart":
            chart_path = next(args, None)
            if not chart_path:
                print("analytics_report: --chart needs a file name", file=sys.stderr)
                return 2
        elif arg in ("-h", "--help"):
            print(__doc__.strip())
            return 0
        else:
            dirs.append(arg)
    if not dirs:
        print("usage: analytics_report.py DATA_DIR [DATA_DIR ...] [--chart FILE] (see --help)", file=sys.stderr)
        return 2
    installs = []
    for data_dir in dirs:
        path, events = read_events(data_dir)
        if path is None:
            print(f"analytics_report: {data_dir} has no analytics journal "
                  f"(looked for analytics/{{{','.join(JOURNALS)}}}.jsonl)", file=sys.stderr)
            return 1
        print(f"{path}: {len(events)} events")
        installs.append(events)

    reached, durations = funnel(installs)
    print("\nLevel funnel")
    print(f"{'level':>6} {'players':>8} {'median time':>12}")
    for level in sorted(reached):
        times = durations.get(level)
        median = f"{statistics.median(times):.1f} s" if times else "-"
        print(f"{level:>6} {reached[level]:>8} {median:>12}")

    print("\nAds per placement")
    table = ads(installs)
    if not table:
        print("  none")
    for (kind, placement), row in sorted(table.items()):
        parts = ", ".join(f"{row[k]} {k}" for k in ("shown", "watched", "skipped", "failed") if k in row)
        print(f"  {kind:<12} {placement:<20} {parts}")

    chart_path = chart_path or os.path.join(dirs[0], "analytics", "funnel.png")
    chart(chart_path, reached)
    print(f"\nfunnel chart: {chart_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
