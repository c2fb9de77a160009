// The limits of kelmo's request that belong to the command line. The limits of the model itself live with
// the model: the energy per nucleon in kelmo/physics/stopping.hpp (kMinEnergy_MeV_u, kMaxEnergy_MeV_u) and
// the atomic numbers in kelmo/data/tables.hpp (kMinZ, kMaxZ). The checks, the messages, --help, the man page
// and the README all take the numbers from these constants.
#pragma once

namespace kelmo::cli {

inline constexpr int kDefaultPoints = 200;
inline constexpr int kMinPoints = 1;
inline constexpr int kMaxPoints = 1000000;
inline constexpr double kMinDensity_g_cm3 = 1e-10;
inline constexpr double kMaxDensity_g_cm3 = 1e3;
inline constexpr int kMaxLayers = 20;  ///< layers of a stack (-L, -S)

}  // namespace kelmo::cli
