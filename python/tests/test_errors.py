"""Each error is a ValueError with its message, and nothing is printed."""

import re

import numpy as np
import pytest

import kelmo

PROTON = kelmo.Particle(1, 1)
WATER = kelmo.Target.from_library("water_liquid")

CASES = [
    (lambda: kelmo.Particle(0, 1), "particle mass number A must be >= 1"),
    (lambda: kelmo.Particle(4, 0), "particle atomic number Z must be >= 1"),
    (lambda: kelmo.Particle(300, 93), "particle atomic number Z must be <= 92"),
    (lambda: kelmo.Particle(1, 2), "particle atomic number Z = 2 is larger than its mass number A = 1"),
    (lambda: kelmo.Target([], 1.0), "the target has no component"),
    (lambda: kelmo.Target([(1, 93, 1.0)], 1.0), "target component Z = 93 is outside 1..92"),
    (lambda: kelmo.Target([(0, 1, 1.0)], 1.0), "target component A must be >= 1"),
    (lambda: kelmo.Target([(1, 1, 0.0)], 1.0), "target component weight must be > 0 and finite"),
    (lambda: kelmo.Target([(1, 1, 1.0)], 0.0), "the target density must be > 0 and finite"),
    (lambda: kelmo.Target([(1, 1, 1.0)], 1.0, mean_excitation_energy_eV=5),
     "the mean excitation energy must be within 10..2000 eV"),
    (lambda: kelmo.Target.from_library("water"),
     "no material 'water' in the material library; did you mean water_liquid, water_vapour?"),
    (lambda: kelmo.Target.from_library("unobtainium"),
     "no material 'unobtainium' in the material library; kelmo.materials() lists its names"),
    (lambda: kelmo.stopping(PROTON, WATER, 0.0), "energy_MeV: the energy must be a positive number of MeV, got 0"),
    (lambda: kelmo.stopping(PROTON, WATER, [1.0, np.nan]),
     "energy_MeV: the energy must be a positive number of MeV, got nan"),
    (lambda: kelmo.csda_range(PROTON, WATER, energy_MeV_u=-2.0),
     "energy_MeV_u: the energy must be a positive number of MeV per nucleon, got -2"),
    (lambda: kelmo.csda_range(kelmo.Particle(4, 2), WATER, 5e4),
     "energy_MeV: 50000 MeV is above the model's upper limit of 10000 MeV per nucleon (40000 MeV for A = 4)"),
    (lambda: kelmo.stopping(PROTON, WATER, energy_MeV_u=[1e-7]),
     "energy_MeV_u: 1e-07 MeV per nucleon is below the model's lower limit of 1e-06 MeV per nucleon "
     "(1e-06 MeV for A = 1)"),
    (lambda: kelmo.stopping(PROTON, WATER),
     "give the energies either as energy_MeV (the whole particle) or as energy_MeV_u (per nucleon), not both and "
     "not neither"),
    (lambda: kelmo.stopping(PROTON, WATER, 1.0, energy_MeV_u=1.0),
     "give the energies either as energy_MeV (the whole particle) or as energy_MeV_u (per nucleon), not both and "
     "not neither"),
    (lambda: kelmo.stopping(PROTON, WATER, {"E": 1}), "energy_MeV must be a number or an array of numbers, got dict"),
    (lambda: kelmo.stopping(PROTON, WATER, 1.0, part="both"),
     "part must be 'total', 'electronic' or 'nuclear', got 'both'"),
    (lambda: kelmo.table(PROTON, WATER, 10.0, grid="linear"), "grid must be 'log' or 'lin', got 'linear'"),
    (lambda: kelmo.table(PROTON, WATER, 10.0, points=0), "points must be at least 1, got 0"),
    (lambda: kelmo.Target([(12, 6, 1.0)], 2.0, phase="solid"), "phase must be gas or condensed, got 'solid'"),
    (lambda: kelmo.stack(PROTON, 10.0, []), "a stack has 1 to 20 layers, got 0"),
    (lambda: kelmo.stack(PROTON, 10.0, [(WATER, 1.0), (WATER, -2.0)]),
     "layer 2: the thickness must be > 0 and finite, got -2 cm"),
    (lambda: kelmo.stack(PROTON, -1.0, [(WATER, 1.0)]), "energy_MeV: the energy must be a positive number of MeV, got -1"),
    (lambda: kelmo.table(PROTON, WATER, 10.0, lowest_MeV=20.0),
     "lowest_MeV: the lowest energy must not be above energy_MeV"),
    (lambda: kelmo.table(PROTON, WATER, 2e4), 
     "energy_MeV: 20000 MeV is above the model's upper limit of 10000 MeV per nucleon (10000 MeV for A = 1)"),
]


@pytest.mark.parametrize("call, message", CASES, ids=[c[1][:50] for c in CASES])
def test_error(call, message, capfd):
    with pytest.raises(ValueError, match="^" + re.escape(message) + "$"):
        call()
    assert capfd.readouterr() == ("", "")


def test_nothing_printed_by_a_calculation(capfd):
    kelmo.table(PROTON, WATER, 100.0)
    kelmo.stopping(PROTON, WATER, np.geomspace(1e-3, 1e3, 50))
    assert capfd.readouterr() == ("", "")
