#include "MaterialLibrary.h"

#include <charconv>
#include <cmath>
#include <set>

#include "Numbers.h"

namespace calc {

namespace {

constexpr int kColumns = 7;
constexpr int kLowestZ = 1;
constexpr int kHighestZ = 92;
// The library rounds each fraction to six decimals, so a material's fractions may miss 1 by a few 1e-6.
constexpr double kFractionSumTolerance = 1e-5;

// Thrown inside the reader only; ReadMaterialLibrary turns it into the error text.
struct LibraryFault {
    std::string text;
};

[[noreturn]] void Refuse(std::size_t lineNumber, const std::string& what) {
    throw LibraryFault{"material library, line " + std::to_string(lineNumber) + ": " + what};
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

bool IsKey(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// A positive finite number that fills the whole field, in the C library's syntax.
double PositiveNumber(std::string_view field, std::size_t lineNumber, const char* what) {
    std::size_t consumed = 0;
    const double value = ReadReal(field, &consumed);
    if (field.empty() || consumed != field.size() || !std::isfinite(value) || !(value > 0.0)) {
        Refuse(lineNumber, std::string(what) + " '" + std::string(field) + "' is not a number above 0");
    }
    return value;
}

int AtomicNumber(std::string_view field, std::size_t lineNumber) {
    int z = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), z);
    if (field.empty() || error != std::errc{} || end != field.data() + field.size() || z < kLowestZ || z > kHighestZ) {
        Refuse(lineNumber, "component_Z '" + std::string(field) + "' is not a whole number from 1 to 92");
    }
    return z;
}

void CheckFractionSum(const Material& material, std::size_t lastLineNumber) {
    double sum = 0.0;
    for (const MaterialComponent& component : material.components) sum += component.massFraction;
    if (std::fabs(sum - 1.0) > kFractionSumTolerance) {
        Refuse(lastLineNumber,
               "the mass fractions of '" + material.key + "' add up to " + FormatFixed(sum) + ", not 1");
    }
}

class LibraryParser {
public:
    std::vector<Material> Parse(std::string_view text) {
        std::size_t lineNumber = 0;
        bool headerSeen = false;
        std::size_t lastRowLine = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            for (const char c : line) {
                if (static_cast<unsigned char>(c) > 126 || (static_cast<unsigned char>(c) < 32 && c != '\t')) {
                    Refuse(lineNumber, "holds a character that is not printable ASCII");
                }
            }
            if (!headerSeen) {
                if (line.starts_with('#')) continue;
                if (line != kMaterialLibraryHeader) {
                    Refuse(lineNumber, "expected the header '" + std::string(kMaterialLibraryHeader) + "'");
                }
                headerSeen = true;
                continue;
            }
            if (line.empty()) Refuse(lineNumber, "is empty; every line after the header is one component");
            if (line.starts_with('#')) Refuse(lineNumber, "comment lines belong at the top of the file");
            AddRow(line, lineNumber);
            lastRowLine = lineNumber;
        }
        if (!headerSeen) throw LibraryFault{"material library: the header line is missing"};
        if (materials_.empty()) throw LibraryFault{"material library: no material after the header"};
        CheckFractionSum(materials_.back(), lastRowLine);
        return std::move(materials_);
    }

private:
    void AddRow(std::string_view line, std::size_t lineNumber) {
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() != kColumns) {
            Refuse(lineNumber,
                   "has " + std::to_string(fields.size()) + " fields, expected " + std::to_string(kColumns));
        }
        const std::string_view key = fields[0];
        const std::string_view name = fields[1];
        const std::string_view state = fields[4];
        if (!IsKey(key)) Refuse(lineNumber, "material_key '" + std::string(key) + "' is not a snake_case identifier");
        if (name.empty()) Refuse(lineNumber, "display_name is empty");
        if (state != "solid" && state != "liquid" && state != "gas") {
            Refuse(lineNumber, "state '" + std::string(state) + "' is not solid, liquid or gas");
        }
        const double density = PositiveNumber(fields[2], lineNumber, "density_g_per_cm3");
        const double excitation = PositiveNumber(fields[3], lineNumber, "I_eV");
        const int z = AtomicNumber(fields[5], lineNumber);
        const double fraction = PositiveNumber(fields[6], lineNumber, "component_mass_fraction");
        if (fraction > 1.0) Refuse(lineNumber, "component_mass_fraction '" + std::string(fields[6]) + "' is above 1");

        if (materials_.empty() || materials_.back().key != key) {
            if (!materials_.empty()) CheckFractionSum(materials_.back(), lineNumber - 1);
            if (!keys_.insert(std::string(key)).second) {
                Refuse(lineNumber, "the rows of '" + std::string(key) + "' are not consecutive");
            }
            Material material;
            material.key = key;
            material.displayName = name;
            material.density_g_cm3 = density;
            material.densityText = fields[2];
            material.meanExcitation_eV = excitation;
            material.state = state;
            materials_.push_back(std::move(material));
        } else {
            const Material& current = materials_.back();
            if (current.displayName != name || current.densityText != fields[2] ||
                current.meanExcitation_eV != excitation || current.state != state) {
                Refuse(lineNumber,
                       "the name, density, I or state of '" + std::string(key) + "' differ from its first row");
            }
        }
        Material& material = materials_.back();
        for (const MaterialComponent& component : material.components) {
            if (component.Z == z)
                Refuse(lineNumber, "element Z " + std::to_string(z) + " appears twice in '" + material.key + "'");
        }
        material.components.push_back(MaterialComponent{z, fraction, std::string(fields[6])});
    }

    std::vector<Material> materials_;
    std::set<std::string> keys_;
};

}  // namespace

MaterialLibraryRead ReadMaterialLibrary(std::string_view text) {
    MaterialLibraryRead read;
    try {
        read.materials = LibraryParser().Parse(text);
    } catch (const LibraryFault& fault) {
        read.error = fault.text;
    }
    return read;
}

}  // namespace calc
