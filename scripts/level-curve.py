"""The level curve: how often the built-in autoplayer wins, level by level, for a grid of player
profiles (reaction time x share of wrong taps). Plays every race as its own headless
`medley sim --autoplay` process, as many at once as there are cores, and writes a Markdown table
and a PNG chart of win rate against level, one line per profile.

    scripts/level-curve                          # levels 2-60, 40 seeds, every profile
    scripts/level-curve --levels 2,5,12,46 --seeds 60 --reactions 250 --mistakes 0
    scripts/level-curve --settings tuned.json    # scene settings overrides, as medley sim takes them
"""

import argparse
import os
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor, as_completed

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_MEDLEY = os.path.join(ROOT, "build", "release", "src", "app", "medley")


def parse_levels(text):
    """'2-60', '2,5,12' or a mix such as '2-11,12,20-25'."""
    levels = []
    for part in text.split(","):
        try:
            if "-" in part:
                lo, hi = (int(v) for v in part.split("-", 1))
                if lo > hi:
                    raise ValueError
                levels.extend(range(lo, hi + 1))
            else:
                levels.append(int(part))
        except ValueError:
            raise argparse.ArgumentTypeError(f"levels are N, N-M or a comma list of those, not '{text}'")
    if any(level < 1 for level in levels):
        raise argparse.ArgumentTypeError(f"levels start at 1, not '{text}'")
    return sorted(set(levels))


def parse_numbers(kind, lo, hi):
    def parse(text):
        try:
            values = [kind(v) for v in text.split(",")]
        except ValueError:
            raise argparse.ArgumentTypeError(f"a comma list of numbers, not '{text}'")
        if any(not lo <= v <= hi for v in values):
            raise argparse.ArgumentTypeError(f"each value must be from {lo} to {hi}, not '{text}'")
        return values
    return parse


def arguments():
    p = argparse.ArgumentParser(prog="scripts/level-curve", description=__doc__.split("\n\n")[0],
                                formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--levels", type=parse_levels, default=parse_levels("2-60"), help="levels to play (default 2-60)")
    p.add_argument("--seeds", type=int, default=40, help="seeds 1..N per level and profile (default 40)")
    p.add_argument("--reactions", type=parse_numbers(int, 0, 5000), default=[150, 250, 400, 600],
                   help="reaction times in ms (default 150,250,400,600)")
    p.add_argument("--mistakes", type=parse_numbers(float, 0.0, 1.0), default=[0.0, 0.1, 0.2],
                   help="shares of wrong taps (default 0,0.1,0.2)")
    # The cores this process may run on, as nproc counts them.
    p.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                   help="races at once (default: every core)")
    p.add_argument("--settings", help="scene settings overrides handed to every race")
    p.add_argument("--medley", default=DEFAULT_MEDLEY, help="the medley executable (default: the release build)")
    p.add_argument("--out", default=os.path.join(ROOT, "docs", "level-curve"),
                   help="writes OUT.md and OUT.png (default docs/level-curve)")
    p.add_argument("--no-chart", action="store_true", help="the table only")
    a = p.parse_args()
    if a.seeds < 1 or a.jobs < 1:
        p.error("--seeds and --jobs must be at least 1")
    if not os.access(a.medley, os.X_OK):
        p.error(f"no medley executable at {a.medley}; build it with: cmake --preset release && "
                "cmake --build --preset release")
    if a.settings and not os.path.isfile(a.settings):
        p.error(f"no settings file at {a.settings}")
    return a


def profile_name(reaction, mistakes):
    return f"{reaction} ms, {round(mistakes * 100)} % wrong"


def play(a, level, seed, reaction, mistakes):
    """The race's outcome: win, loss, or none when the run gave no result."""
    cmd = [a.medley, "sim", "--level", str(level), "--seed", str(seed), "--autoplay", "--reaction", str(reaction),
           "--mistakes", repr(mistakes), "--until", "result"]
    if a.settings:
        cmd += ["--settings", a.settings]
    run = subprocess.run(cmd, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} exited {run.returncode}: {run.stderr.strip()}")
    # The last event is "end", with the outcome.
    last = run.stdout.rstrip("\n").rsplit("\n", 1)[-1]
    for outcome in ("win", "loss"):
        if f'"outcome":"{outcome}"' in last:
            return outcome
    return "none"


def progress(done, total, started):
    elapsed = time.monotonic() - started
    left = elapsed / done * (total - done)
    line = f"level-curve: {done}/{total} races, {elapsed:.0f} s, about {left:.0f} s left"
    # On a terminal the line is redrawn in place; into a file it is written every tenth of the way.
    if sys.stderr.isatty():
        sys.stderr.write("\r" + line + " ")
    elif done * 10 // total != (done - 1) * 10 // total:
        sys.stderr.write(line + "\n")
    sys.stderr.flush()


def run_grid(a):
    profiles = [(r, m) for m in a.mistakes for r in a.reactions]
    races = [(level, seed, r, m) for level in a.levels for (r, m) in profiles for seed in range(1, a.seeds + 1)]
    wins = {(level, r, m): 0 for level in a.levels for (r, m) in profiles}
    unfinished = 0
    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {pool.submit(play, a, *race): race for race in races}
        for done, future in enumerate(as_completed(futures), 1):
            level, _, r, m = futures[future]
            try:
                outcome = future.result()
            except RuntimeError as failure:
                # One failed race (a bad settings file, say) fails them all alike: stop at the first.
                sys.stderr.write(f"\nlevel-curve: {failure}\n")
                pool.shutdown(wait=False, cancel_futures=True)
                sys.exit(1)
            wins[(level, r, m)] += outcome == "win"
            unfinished += outcome == "none"
            progress(done, len(races), started)
    if sys.stderr.isatty():
        sys.stderr.write("\n")
    return profiles, wins, unfinished, time.monotonic() - started


def write_table(a, profiles, wins, unfinished, path):
    head = ["level"] + [profile_name(r, m) for r, m in profiles]
    lines = [
        f"Races won by the autoplayer out of {a.seeds} seeds (1 to {a.seeds}) per level and profile"
        + (f", settings {a.settings}" if a.settings else "") + ".",
        "",
        "| " + " | ".join(head) + " |",
        "|" + "---:|" * len(head),
    ]
    # Neighbouring levels with the same results share a row: levels of one row of the level table
    # build the same tracks from the same seed.
    rows = []
    for level in a.levels:
        cells = [str(wins[(level, r, m)]) for r, m in profiles]
        if rows and rows[-1][1] == level - 1 and rows[-1][2] == cells:
            rows[-1][1] = level
        else:
            rows.append([level, level, cells])
    for first, last, cells in rows:
        name = str(first) if first == last else f"{first}–{last}"
        lines.append(f"| {name} | " + " | ".join(cells) + " |")
    if unfinished:
        lines += ["", f"{unfinished} races ended with no result."]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def write_chart(a, profiles, wins, path):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    colours = ["#1b9e77", "#2c7fb8", "#d95f02", "#c51b7d", "#6a3d9a", "#666666"]
    markers = ["o", "s", "^", "D", "v", "x"]
    fig, panels = plt.subplots(len(a.mistakes), 1, figsize=(9, 3.2 * len(a.mistakes) + 0.8), sharex=True,
                               squeeze=False)
    for panel, m in zip(panels[:, 0], a.mistakes):
        for i, r in enumerate(a.reactions):
            rate = [100.0 * wins[(level, r, m)] / a.seeds for level in a.levels]
            # Wider lines under narrower ones, so that profiles with the same results stay visible.
            panel.plot(a.levels, rate, marker=markers[i % len(markers)], markersize=4, linewidth=4.0 - 0.8 * i,
                       color=colours[i % len(colours)], label=f"reaction {r} ms", alpha=0.9)
        panel.axhline(95, color="#999999", linestyle="--", linewidth=1)
        panel.axhline(50, color="#999999", linestyle=":", linewidth=1)
        panel.set_ylim(-3, 103)
        panel.set_ylabel("races won (%)")
        panel.set_title(f"{round(m * 100)} % wrong taps", loc="left", fontsize=11)
        panel.grid(True, alpha=0.3)
        # The levels where the track changes shape: more areas, a new state, a third racer.
        for level in (5, 12, 20, 26, 34, 46):
            if a.levels[0] <= level <= a.levels[-1]:
                panel.axvline(level, color="#dddddd", linewidth=0.8, zorder=0)
    panels[0, 0].legend(loc="lower left", fontsize=9, ncol=len(a.reactions))
    panels[-1, 0].set_xlabel("level")
    fig.suptitle(f"Autoplayer win rate by level ({a.seeds} seeds a point; dashed 95 %, dotted 50 %)")
    fig.tight_layout()
    fig.savefig(path, dpi=110)


def main():
    a = arguments()
    profiles, wins, unfinished, seconds = run_grid(a)
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    write_table(a, profiles, wins, unfinished, a.out + ".md")
    if not a.no_chart:
        write_chart(a, profiles, wins, a.out + ".png")
    print(f"level-curve: {len(a.levels) * len(profiles) * a.seeds} races in {seconds:.0f} s; wrote {a.out}.md"
          + ("" if a.no_chart else f" and {a.out}.png"))


if __name__ == "__main__":
    main()
