// The shell correction and the Barkas term of the Bethe stopping number in the form of ICRU Report 49 (1993):
//   L = 1/2 ln(2 m c^2 beta^2 gamma^2 W_max / I^2) - beta^2 - C/Z2 + (z f + 0.29) L1 + (Bloch, Mott: Lindhard-Sorensen)
//       - delta/2
// Both are functions of the projectile's speed only (x = beta^2 / alpha^2, the squared speed in units of the Bohr
// speed) and of the target element; the projectile's charge z multiplies L1 where the two are composed, with f the
// share of the z^3 term that remains in the Bohr regime (barkas_bohr_regime_factor) and 0.29 L1 the part that does
// not grow with the charge (kBarkasChargeIndependentShare).
#pragma once

#include <vector>

namespace kelmo::physics {

/// One Walske shell function C(theta, eta) at a fixed theta, as a smooth curve in ln(eta): cubic Hermite
/// interpolation of the tabulated nodes (value and slope continuous, the nodes reproduced exactly), the
/// tabulated asymptotic form above the last node (continuous with the table there), and below the table the
/// straight line in ln(eta) that continues the first interval (value and slope continuous).
class WalskeCurve {
public:
    /// shell 'K' or 'L'; theta is interpolated linearly between the tabulated values and clamped to them.
    WalskeCurve(char shell, double theta);
    /// C for the shell's electrons (2 for K, 8 for L) at eta = x / Z_s^2.
    double operator()(double eta) const;

private:
    std::vector<double> ln_eta_, value_, slope_;
    double U_ = 0.0, V_ = 0.0, W_ = 0.0;  // asymptote (U + V / eta + W / eta^2) / eta above the last node
};

/// The ICRU 49 (Bichsel) shell correction C of one target element: the Walske K shell with Z_K = Z - 0.3
/// (hydrogen: Z_K = 1 and half the K term for its single electron), the L shell with Z_L = Z - Z_D, and the
/// M, N and O+P groups as the L-shell function at eta scaled by Bichsel's factors H_M, H_N, H_OP, each shell
/// weighted by its electrons / 8 (shell_correction_parameters.csv). The L table's row at eta = 7, which is not
/// smooth, is left out and the L asymptote is matched at eta = 5 (the rows the table marks as recommended).
class ShellCorrection {
public:
    explicit ShellCorrection(int target_Z);
    /// C (enters the stopping number as C / Z2) at x = beta^2 / alpha^2.
    double operator()(double x) const;

private:
    struct Shell {
        double weight;     // electrons of the group / electrons of the tabulated shell
        double eta_per_x;  // eta = x * eta_per_x
        bool k_shell;
    };
    std::vector<Shell> shells_;
    WalskeCurve k_curve_, l_curve_;
};

/// C of element Z at x = beta^2 / alpha^2 (builds the element's ShellCorrection; for repeated use keep one).
double shell_correction_icru49(int target_Z, double x);

/// Bichsel's parameter b of the Ashley-Ritchie-Brandt Barkas term for element Z (ICRU 49): 1.8 for H (0.6 for
/// condensed hydrogen), 0.6 for He, 1.8 for Li-Ne and Ar, 1.4 for Na-Cl and K-Mn, 1.35 for Fe-Sn, 1.3 for Sb-Eu
/// (Ag and Z >= 64 have forms of their own, see barkas_term_icru49).
double barkas_b_parameter(int target_Z, bool condensed);

/// The Ashley-Ritchie-Brandt function F(W): the tabulated nodes, interpolated monotonically and without a corner
/// (piecewise cubic in ln W, ln F with Fritsch-Carlson slopes); F(10) 10 / W above the table, and the power law of
/// the first interval below it.
double ashley_ritchie_brandt_F(double W);

/// Barkas term L1 per unit charge (it enters the stopping number as z L1), ICRU 49: with X = x / Z2 and
/// W = b / sqrt(X), L1 = F(W) / (sqrt(Z2) X^(3/2)); for silver 0.006812 beta^-0.9 and for Z2 >= 64
/// 0.002833 beta^-1.2. x = beta^2 / alpha^2. `condensed` selects b = 0.6 for hydrogen.
double barkas_term_icru49(int target_Z, double x, bool condensed = false);

/// The source these numbers were read from (see data/csv/barkas_ashley_ritchie_brandt.csv) puts 1.29 z L1 into
/// the stopping number. NIST's tables show that only z L1 grows with the charge: with 1.29 z L1 the model's alpha
/// stopping lies above ASTAR by 0.25-1.4 % more than its proton stopping lies above PSTAR at the same speed (2 MeV/u
/// in water, aluminium, copper and gold; 0.07-0.3 % at 10 MeV/u), as much as 0.29 L1 / L predicts; with z L1 the two
/// agree within 0.2 % from 2.5 to 200 MeV/u (test BarkasTerm.AlphaAndProtonAgreeWithTheTablesAlike). The other
/// 0.29 L1 does not depend on the charge (it belongs with the shell correction, which it adjusts) and is kept for
/// every particle: the stopping number takes (z + 0.29) L1. For a proton that is the source's 1.29 L1; for U-238
/// at 50 MeV/u (z = 80) 1.29 z L1 would have added 23 % to the z^3 term.
inline constexpr double kBarkasChargeIndependentShare = 0.29;

/// The share of the z^3 term z L1 that remains for a projectile of charge z at speed beta in the Bohr regime
/// (kappa = 2 y > 1, y = z alpha / beta): 1 - R / Lambda, at least 0, with R = ln(1.781 y) the part of the range
/// of impact parameters that Bohr's collision diameter z e^2 / (m v^2) takes from the close collisions (rounded
/// off smoothly to 0 below kappa = 1) and Lambda Bethe's logarithm L0 = 1/2 ln(2 m c^2 beta^2 gamma^2 W_max / I^2)
/// - beta^2 (floored smoothly at 1).
/// Why: collisions closer than the collision diameter are not a perturbation; they are the free-electron Coulomb
/// collisions that the Bloch term (inside Lindhard-Sorensen) describes exactly - for y >> 1 it tends to -R - and
/// those have no z^3 part (Coulomb scattering does not depend on the sign of the charge). The z^3 term loses the
/// same share of its own logarithmic range (J. Lindhard, Nucl. Instrum. Meth. 132 (1976) 1, splits it evenly
/// between close and distant collisions, which gives the same share). Protons and alphas from 1 MeV/u keep
/// 97-100 % of it; U-238 at 50 MeV/u (z = 80, kappa = 3.7) keeps 75 %.
double barkas_bohr_regime_factor(double charge, double beta, double bethe_log);

}  // namespace kelmo::physics
