#!/usr/bin/env python3
"""The Python module's cost per point against the same work in C++ (kelmo_python_reference), for C-12 in water and
10^6 energies from 1 keV/u to 1 GeV/u: kelmo.table (the calculator's table), kelmo.stopping and kelmo.csda_range of
an array of those energies. Processor time (not wall-clock time, which other programs on a busy machine stretch),
best of three runs each.

Usage: PYTHONPATH=build/python python3 bench/python/compare.py build/bin/kelmo_python_reference [points]
"""

import subprocess
import sys
import time

import numpy as np

import kelmo


def best_seconds(work, repeats=3):
    best = float("inf")
    for _ in range(repeats):
        start = time.process_time()
        work()
        best = min(best, time.process_time() - start)
    return best


def main():
    reference = sys.argv[1]
    points = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    carbon = kelmo.Particle(12, 6)
    water = kelmo.Target([(1, 1, 0.111894), (16, 8, 0.888106)], 1.0)
    energies = np.geomspace(12e-3, 12e3, points)
    python_s = {
        "table": best_seconds(lambda: kelmo.table(carbon, water, 12e3, points=points)),
        "stopping": best_seconds(lambda: kelmo.stopping(carbon, water, energies)),
        "csda_range": best_seconds(lambda: kelmo.csda_range(carbon, water, energies)),
    }
    lines = subprocess.run([reference, str(points), "3"], capture_output=True, text=True, check=True).stdout
    cpp_s = {name: float(seconds) for name, seconds in (line.split() for line in lines.splitlines())}
    print(f"C-12 in water, {points} energies; best of 3 runs; processor time in ns per point")
    print(f"{'call':<12} {'C++':>10} {'Python':>10} {'ratio':>7}")
    for name, seconds in python_s.items():
        print(f"{name:<12} {cpp_s[name] / points * 1e9:>10.1f} {seconds / points * 1e9:>10.1f} "
              f"{seconds / cpp_s[name]:>7.3f}")


if __name__ == "__main__":
    main()
