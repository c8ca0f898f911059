#!/usr/bin/env python3
"""The start of lumira-cli against /bin/true's, paired in one run.

    python3 bench/cli_start.py LUMIRA-CLI [RUNS] [ARG ...]

Starts /bin/true and `LUMIRA-CLI analyse` (or the ARGs given) alternately, RUNS times each
(default 200), output to /dev/null, and prints for both the medians of the wall time (spawn to
exit) and of the CPU time (user + system, the loader's work included), and their ratios.
Alternating keeps the machine's load the same for both; the CPU time hardly depends on that
load. The goal is a ratio of at most 1.5 (docs/PERFORMANCE.md). Exits 1 when lumira-cli fails,
never because of the ratio.
"""
import os
import statistics
import sys
import time


def run_once(argv, devnull):
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
    t0 = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    t1 = time.perf_counter_ns()
    return t1 - t0, (usage.ru_utime + usage.ru_stime) * 1e9, os.waitstatus_to_exitcode(status)


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    cli = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    args = sys.argv[3:] or ["analyse"]
    true = "/bin/true"
    devnull = os.open(os.devnull, os.O_WRONLY)
    wall = {true: [], cli: []}
    cpu = {true: [], cli: []}
    for _ in range(3):  # warm the page cache for both
        run_once([true], devnull)
        run_once([cli] + args, devnull)
    for _ in range(runs):
        for argv in ([true], [cli] + args):
            ns, cpu_ns, code = run_once(argv, devnull)
            if code != 0:
                print(f"cli_start: {' '.join(argv)} ended with {code}", file=sys.stderr)
                return 1
            wall[argv[0]].append(ns)
            cpu[argv[0]].append(cpu_ns)
    name = "lumira-cli " + " ".join(args)
    print(f"medians of {runs} starts      wall ms    CPU ms")
    for label, key in (("/bin/true", true), (name, cli)):
        print(f"{label:<28}{statistics.median(wall[key]) / 1e6:8.3f}  {statistics.median(cpu[key]) / 1e6:8.3f}")
    wall_ratio = statistics.median(wall[cli]) / statistics.median(wall[true])
    cpu_ratio = statistics.median(cpu[cli]) / max(statistics.median(cpu[true]), 1.0)
    print(f"{'ratio (goal: at most 1.5)':<28}{wall_ratio:8.2f}  {cpu_ratio:8.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
