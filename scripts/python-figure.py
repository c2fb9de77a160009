#!/usr/bin/env python3
"""Draws README's Python picture, docs/python-stopping.png: the stopping power of protons, alphas and C-12 ions in
liquid water against the energy per nucleon, computed by the module kelmo of a build (the example of README's
"Python" section, with its file name added).

Usage: PYTHONPATH=build/python python3 scripts/python-figure.py [docs/python-stopping.png]
Needs matplotlib (Debian: python3-matplotlib).
"""

import sys

import matplotlib

matplotlib.use("Agg")  # no display needed

# --- the README example ---
import matplotlib.pyplot as plt
import numpy as np

import kelmo

water = kelmo.Target.from_library("water_liquid")
energy_MeV_u = np.geomspace(1e-3, 1e3, 400)
for name, A, Z in [("p", 1, 1), ("alpha", 4, 2), ("C-12", 12, 6)]:
    stopping = kelmo.stopping(kelmo.Particle(A, Z), water, energy_MeV_u=energy_MeV_u)
    plt.loglog(energy_MeV_u, stopping, label=name)
plt.xlabel("energy [MeV/u]")
plt.ylabel("stopping power in water [MeV/cm]")
plt.legend()
# --- end of the example ---

plt.grid(True, which="major", alpha=0.3)
plt.gcf().set_size_inches(6.4, 4.0)
plt.tight_layout()
plt.savefig(sys.argv[1] if len(sys.argv) > 1 else "docs/python-stopping.png", dpi=100,
            metadata={"Software": None})  # no matplotlib version in the file: the same picture from every run
