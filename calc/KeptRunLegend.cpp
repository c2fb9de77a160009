#include "KeptRunLegend.h"

#include <algorithm>

#include "MaterialTargetTexts.h"

namespace calc {

namespace {

// Each component written out takes some 15 characters: with more than two, a legend line grows wider
// than half a chart.
constexpr std::size_t kMostComponentsNamed = 2;

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// " -c 1,1,0.111894 -c 16,8,0.888106" as "1,1,0.111894 + 16,8,0.888106".
std::string ComponentsText(const TCompositionList& list) {
    constexpr std::string_view kOption = " -c ";
    const std::string args = NormaliseComposition(list).compositionArgs;
    std::string text;
    std::size_t start = 0;
    while (start < args.size()) {
        start += kOption.size();
        const std::size_t next = std::min(args.find(kOption, start), args.size());
        if (!text.empty()) text += " + ";
        text.append(args, start, next - start);
        start = next;
    }
    return text.empty() ? "no component" : text;
}

}  // namespace

RunLegend KeptRunLegend(std::string_view aText, std::string_view zText, std::string_view eText,
                        const TCompositionList& list, std::string_view densityText, const Material* chosenMaterial) {
    const std::string particle = "A=" + std::string(Trimmed(aText)) + " Z=" + std::string(Trimmed(zText)) +
                                 " E=" + std::string(Trimmed(eText)) + " MeV in ";
    const std::string density = " at " + std::string(Trimmed(densityText)) + " g/cm3";
    if (chosenMaterial != nullptr && CompositionIsMaterial(list, *chosenMaterial)) {
        std::string legend = particle + chosenMaterial->displayName;
        if (!DensityIsMaterial(densityText, *chosenMaterial)) legend += density;
        return {legend, legend};
    }
    std::string full = particle + ComponentsText(list) + density;
    if (list.size() <= kMostComponentsNamed) return {full, full};
    return {particle + std::to_string(list.size()) + " components" + density, std::move(full)};
}

}  // namespace calc
