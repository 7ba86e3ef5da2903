#!/usr/bin/env python3
"""Start-up time and peak memory of the game window next to the bare GL window floor.

Runs bench/medley_gl_floor (a cleared frame; with --triangle, one triangle drawn with the
smallest shader, which is what the driver costs before any shaded frame; and with --programs N, N
such programs, as many as the game builds in its first two seconds) and `medley` (with
MEDLEY_EXIT_AFTER_FRAMES=1) offscreen, RUNS rounds of one run each in turn, and prints medians of: the time from starting the process to its "first frame presented"
line, the time to its exit (and between the two: the quit), and its peak RSS (the kernel's maxrss, what /usr/bin/time -v reports).
The game runs once more for 120 frames (two seconds of menu), so that work moved past the first
frame still shows in a peak RSS.

usage: bench/render/startup.py [BUILD_DIR] [RUNS] [PROGRAMS]     (default build/release, 11 runs, 6 programs)

Six programs by two seconds: the lit shapes, the crowd, the sky, the particles, and the UI's
textured and flat ones. The floor's are as small as programs get, so its row is the least the
driver could cost a game drawing with that many.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(command, env):
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first = None
    for line in child.stdout:
        if first is None and line.startswith("first frame presented"):
            first = time.perf_counter() - start
    _, status, usage = os.wait4(child.pid, 0)
    done = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0 or first is None:
        sys.exit(f"{command[0]}: exit {child.returncode}, first frame {'seen' if first else 'never reported'}")
    return first, done, usage.ru_maxrss / 1024.0


def report(name, samples):
    first, done, rss = (statistics.median(column) for column in zip(*samples))
    quit_ms = statistics.median(1000.0 * (d - f) for f, d, _ in samples)
    print(f"{name:7} first frame {first:6.3f} s   exit {done:6.3f} s   quit {quit_ms:5.1f} ms   peak RSS {rss:6.1f} MB")
    return first, rss


def measure(name, command, env, runs):
    run_once(command, env)  # page cache and shader caches warm, as on a second launch
    return report(name, [run_once(command, env) for _ in range(runs)])


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    programs = int(sys.argv[3]) if len(sys.argv) > 3 else 6
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    print(f"{runs} runs each, medians; {os.cpu_count()} cores; SDL_VIDEODRIVER=offscreen, "
          f"SDL_AUDIODRIVER={env.get('SDL_AUDIODRIVER', '(default)')}")
    floor = [os.path.join(build, "bench/medley_gl_floor")]
    with tempfile.TemporaryDirectory() as store:
        game = [os.path.join(build, "src/app/medley"), "--store", os.path.join(store, "p.db")]
        # In turn, run by run: the machine's speed drifts over a minute (other work on it, a
        # virtual machine's host), and a ratio of runs taken side by side does not.
        commands = {"floor": (floor, env), "shaded": (floor + ["--triangle"], env),
                    f"{programs} progs": (floor + ["--programs", str(programs)], env),
                    "medley": (game, dict(env, MEDLEY_EXIT_AFTER_FRAMES="1"))}
        for command, command_env in commands.values():
            run_once(command, command_env)  # page cache and shader caches warm, as on a second launch
        samples = {name: [] for name in commands}
        for _ in range(runs):
            for name, (command, command_env) in commands.items():
                samples[name].append(run_once(command, command_env))
        figures = {name: report(name, samples[name]) for name in commands}

        def paired(a, b):
            return statistics.median(x[0] / y[0] for x, y in zip(samples[a], samples[b]))

        print(f"medley / floor: start {paired('medley', 'floor'):.2f}x, "
              f"peak RSS +{figures['medley'][1] - figures['floor'][1]:.1f} MB; "
              f"medley / shaded: start {paired('medley', 'shaded'):.2f}x (medians of the runs' own ratios)")
        later = measure("2 s in", game, dict(env, MEDLEY_EXIT_AFTER_FRAMES="120"), max(3, runs // 3))
        print(f"after two seconds: peak RSS +{later[1] - figures['floor'][1]:.1f} MB over the floor, "
              f"+{later[1] - figures[f'{programs} progs'][1]:.1f} MB over the floor with {programs} programs")


if __name__ == "__main__":
    main()
