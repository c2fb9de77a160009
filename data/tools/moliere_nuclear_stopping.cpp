// Computes the reduced nuclear stopping s_n(eps) of the Moliere approximation to the Thomas-Fermi screened
// Coulomb potential and writes data/csv/moliere_nuclear_stopping.csv:
//   moliere_nuclear_stopping <out.csv>
//
// Classical elastic scattering in the potential V(r) = Z1 Z2 e^2 / r * phi(r / a), with the Moliere screening
// function phi(x) = 0.35 exp(-0.3 x) + 0.55 exp(-1.2 x) + 0.10 exp(-6 x) (G. Moliere, Z. Naturforsch. 2a
// (1947) 133). In reduced units (eps = a E_cm / (Z1 Z2 e^2), impact parameter beta = b / a) the
// centre-of-mass deflection is
//   theta = pi - 2 beta int_{x0}^inf dx / (x^2 sqrt(1 - phi(x) / (x eps) - beta^2 / x^2)),
// x0 the distance of closest approach, and the reduced stopping is s_n = eps int_0^inf sin^2(theta / 2) d(beta^2).
// The deflection integral is taken in u = x0 / x = 1 - w^2 (which removes the square-root singularity at
// u = 1) with 96-point Gauss-Legendre, the impact-parameter integral in ln beta with the midpoint rule.
// Both were checked on the universal (ZBL) potential, whose published fit the result reproduces within
// 1 % for eps <= 3. Built on request only (target kelmo_moliere_nuclear_stopping): run it by hand if the
// grid has to change.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

double moliere(double x) {
    return 0.35 * std::exp(-0.3 * x) + 0.55 * std::exp(-1.2 * x) + 0.10 * std::exp(-6.0 * x);
}

struct Rule {
    std::vector<double> x, w;
};

Rule gauss_legendre(int n) {
    Rule r{std::vector<double>(n), std::vector<double>(n)};
    for (int i = 0; i < n; ++i) {
        double z = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
        double dp = 1.0;
        for (int it = 0; it < 100; ++it) {
            double p1 = 1.0, p2 = 0.0;
            for (int j = 1; j <= n; ++j) {
                const double p3 = p2;
                p2 = p1;
                p1 = ((2.0 * j - 1.0) * z * p2 - (j - 1.0) * p3) / j;
            }
            dp = n * (z * p1 - p2) / (z * z - 1.0);
            const double step = p1 / dp;
            z -= step;
            if (std::abs(step) < 1e-15) break;
        }
        r.x[i] = z;
        r.w[i] = 2.0 / ((1.0 - z * z) * dp * dp);
    }
    return r;
}

double deflection(const Rule& rule, double eps, double beta) {
    auto g = [&](double x) { return x * x - x * moliere(x) / eps - beta * beta; };
    double lo = 0.0, hi = 2.0 * beta + 10.0;
    while (g(hi) < 0.0) hi *= 2.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (g(mid) > 0.0 ? hi : lo) = mid;
    }
    const double x0 = hi;
    double sum = 0.0;
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
        const double w = 0.5 * (rule.x[i] + 1.0);
        const double u = 1.0 - w * w;
        if (u <= 0.0) continue;
        const double f = 1.0 - u * moliere(x0 / u) / (x0 * eps) - beta * beta * u * u / (x0 * x0);
        sum += 0.5 * rule.w[i] * 2.0 * w / std::sqrt(std::max(f, 1e-300));
    }
    return std::numbers::pi - 2.0 * beta / x0 * sum;
}

double reduced_stopping(const Rule& rule, double eps) {
    const double h = 0.005;
    double sum = 0.0;
    for (double t = -20.0; t < 8.0; t += h) {
        const double beta = std::exp(t + 0.5 * h);
        const double s = std::sin(0.5 * deflection(rule, eps, beta));
        sum += s * s * 2.0 * beta * beta * h;
    }
    return eps * sum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: moliere_nuclear_stopping <out.csv>\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const Rule rule = gauss_legendre(96);
    std::fprintf(out,
                 "# Reduced nuclear stopping s_n(eps) of the Moliere screened Coulomb potential, computed by\n"
                 "# data/tools/moliere_nuclear_stopping.cpp (classical scattering integral); 10 nodes per decade.\n"
                 "log10_eps,s_n\n");
    for (int k = -60; k <= 60; ++k) {
        const double l = k / 10.0;
        std::fprintf(out, "%.1f,%.7e\n", l, reduced_stopping(rule, std::pow(10.0, l)));
    }
    std::fclose(out);
}
