#!/usr/bin/env python3
"""Start-up of two builds of the demo compared pair by pair: each whole process
(`corvale-manager-demo --first-page`) run in turn, A B A B ..., after one warm-up each, on the
environment as given (QT_QPA_PLATFORM, the bus variables). Prints the median CPU and wall time of
each and the median of the pairwise ratios A/B with a 95 % bootstrap interval: pairing keeps the
ratio meaningful on a shared machine whose speed drifts during the runs.

Usage: startup_compare.py DEMO_A DEMO_B [PAIRS]   (PAIRS: default 40)"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time


def run(demo, home):
    """One run: (cpu seconds, wall seconds), the child's own accounting of user and system time."""
    env = dict(os.environ, HOME=home)  # the demo keeps its settings there: not the user's
    start = time.monotonic()
    child = subprocess.Popen([demo, "--first-page"], env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{demo} ended with status {code}")
    return usage.ru_utime + usage.ru_stime, wall


def interval(ratios, draws=4000):
    """The 95 % bootstrap interval of the median ratio; fixed seed, so a run's figures repeat."""
    pick = random.Random(1)
    medians = sorted(statistics.median(pick.choices(ratios, k=len(ratios))) for _ in range(draws))
    return medians[int(draws * 0.025)], medians[int(draws * 0.975) - 1]


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    a, b = sys.argv[1], sys.argv[2]
    pairs = int(sys.argv[3]) if len(sys.argv) == 4 else 40
    with tempfile.TemporaryDirectory() as home:
        run(a, home)
        run(b, home)
        runs = [(run(a, home), run(b, home)) for _ in range(pairs)]
    print(f"{pairs} pairs, QT_QPA_PLATFORM={os.environ.get('QT_QPA_PLATFORM', '')}, "
          f"load {os.getloadavg()[0]:.1f}; medians, A/B with its 95 % interval")
    for column, name in ((0, "CPU"), (1, "wall")):
        ratios = [ra[column] / rb[column] for ra, rb in runs]
        low, high = interval(ratios)
        print(f"{name:5} A {statistics.median(ra[column] for ra, _ in runs):.3f} s  "
              f"B {statistics.median(rb[column] for _, rb in runs):.3f} s  "
              f"A/B {statistics.median(ratios):.4f} [{low:.4f}, {high:.4f}]")


main()
