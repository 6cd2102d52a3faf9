#!/usr/bin/env python3
"""Measures the pace of the design data with the play bot: runs `zorvik-sim --bot` for each
policy and seed and prints the pace figures as a Markdown table (and, with --charts DIR, the
chart of each policy's first seed).

    data/bot_pace.py --sim build/release/bin/zorvik-sim [--minutes 480] [--seeds 1 2 3]
                     [--policies free video away] [--charts DIR] [--data DIR]
"""
import argparse
import csv
import os
import subprocess
import sys
import tempfile

POLICIES = ["free", "video", "away"]


def run(sim, policy, seed, minutes, chart=None, data=None):
    with tempfile.TemporaryDirectory() as folder:
        table = os.path.join(folder, "rows.csv")
        command = [sim, "--bot", "--minutes", str(minutes), "--seed", str(seed),
                   "--policy", policy, "--csv", table]
        if chart:
            command += ["--chart", chart]
        if data:
            command += ["--data", data]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(table, newline="") as f:
            return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]


def first_minute(rows, test):
    for row in rows:
        if test(row):
            return int(row["minute"])
    return None


def pace(rows):
    """The figures the data is tuned to, from one run's minute rows."""
    longest_gap, last_new, best = 0, 0, 0
    for row in rows:
        if row["minute"] > 30:
            break
        if row["car"] > best:
            best = row["car"]
            longest_gap = max(longest_gap, row["minute"] - last_new)
            last_new = row["minute"]
    early = [row for row in rows if row["minute"] <= 30]
    # The wait after the last new level counts too, unless it was the highest there is.
    if early and best < 30:
        longest_gap = max(longest_gap, early[-1]["minute"] - last_new)
    hour = [row for row in rows if row["minute"] <= 60]
    # A board of car 30 has nothing left to build, so its waits are told apart from the climb's.
    climb = [row for row in rows if row["car"] < 30]
    # The largest single reward against what play earned (cars, taps, enemies) in the ten
    # minute rows up to its own, as minutes of those earnings.
    reward_minutes = 0.0
    for i in range(9, len(rows)):
        earned = sum(r["idle"] + r["tap"] + r["kills"] for r in rows[i - 9:i + 1]) / 10
        if earned > 0:
            reward_minutes = max(reward_minutes, rows[i]["reward"] / earned)
    return {
        "car_gap_30": int(longest_gap),
        "car15": first_minute(rows, lambda r: r["car"] >= 15),
        "car20": first_minute(rows, lambda r: r["car"] >= 20),
        "car_end": int(rows[-1]["car"]) if rows else 0,
        "wait": max((row["waited"] for row in rows), default=0),
        "wait_climb": max((row["waited"] for row in climb), default=0),
        "car30": first_minute(rows, lambda r: r["car"] >= 30),
        "reward_minutes": reward_minutes,
        "battle_60": int(hour[-1]["battle"]) if hour else 0,
        "battle_end": int(rows[-1]["battle"]) if rows else 0,
        "hearts_3": sum(int(row["hearts"]) for row in rows if row["battle"] <= 3),
    }


def shown(value, unit=""):
    return "never" if value is None else f"{value:g}{unit}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", default="build/release/bin/zorvik-sim")
    parser.add_argument("--minutes", type=int, default=480)
    parser.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    parser.add_argument("--policies", nargs="+", default=POLICIES)
    parser.add_argument("--charts", help="a folder for each policy's chart (first seed)")
    parser.add_argument("--data", help="another design data folder than the one of the build")
    args = parser.parse_args()
    print("| policy | seed | longest wait for a new car, first 30 min | car 15 | car 20 | car 30 | "
          f"car after {args.minutes} min | longest wait with nothing to buy or merge, "
          "before car 30 | the same, at any time | largest single reward, minutes of earnings | "
          "battle level at 60 min | battle level at the end | hearts lost in levels 1-3 |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for policy in args.policies:
        for seed in args.seeds:
            chart = None
            if args.charts and seed == args.seeds[0]:
                chart = os.path.join(args.charts, f"bot-{policy}.svg")
            figures = pace(run(args.sim, policy, seed, args.minutes, chart, args.data))
            print(f"| {policy} | {seed} | {figures['car_gap_30']} min | "
                  f"{shown(figures['car15'], ' min')} | {shown(figures['car20'], ' min')} | "
                  f"{shown(figures['car30'], ' min')} | {figures['car_end']} | "
                  f"{figures['wait_climb']:g} s | {figures['wait']:g} s | "
                  f"{figures['reward_minutes']:.1f} | {figures['battle_60']} | "
                  f"{figures['battle_end']} | {figures['hearts_3']} |")
            sys.stdout.flush()


if __name__ == "__main__":
    main()
