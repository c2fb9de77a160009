"""What the tests of the module share: the kelmo binary of the same build, and the data tables of the tree."""

import csv
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]


def _rows(name):
    with open(SOURCE / "data" / "csv" / name, newline="") as f:
        return list(csv.DictReader(line for line in f if not line.startswith("#")))


@pytest.fixture(scope="session")
def library_components():
    """The -c values of kelmo for each material of the library: A (the rounded atomic weight), Z, mass fraction as
    the library writes it."""
    weights = {int(r["Z"]): float(r["atomic_weight_g_mol"]) for r in _rows("elements.csv")}
    components = {}
    for r in _rows("material_library.csv"):
        z = int(r["component_Z"])
        components.setdefault(r["material_key"], []).append(
            f"{round(weights[z])},{z},{r['component_mass_fraction']}")
    return components


@pytest.fixture(scope="session")
def kelmo_cli():
    """Runs the kelmo binary and returns its lines split into their three printed fields."""
    binary = os.environ.get("KELMO_BINARY")
    if not binary:
        pytest.fail("KELMO_BINARY is not set: run the tests through ctest, which names the kelmo of the build")

    def run(*args, standard_input=None):
        done = subprocess.run([binary, *map(str, args)], input=standard_input, capture_output=True, text=True,
                              timeout=120)
        assert done.returncode == 0, f"kelmo {' '.join(map(str, args))}: {done.stderr}"
        return [line.split(" ") for line in done.stdout.splitlines()]

    return run
