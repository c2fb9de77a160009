#include "MaterialFilter.h"

#include <algorithm>
#include <string>

namespace calc {

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
    return lowered;
}

std::vector<std::string> LoweredWords(std::string_view text) {
    std::vector<std::string> words;
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        std::size_t end = i;
        while (end < text.size() && !isBlank(text[end])) ++end;
        if (end > i) words.push_back(Lowered(text.substr(i, end - i)));
        i = end;
    }
    return words;
}

}  // namespace

std::vector<std::size_t> FilterMaterials(const std::vector<Material>& materials, std::string_view typedText) {
    const std::vector<std::string> words = LoweredWords(typedText);
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const std::string name = Lowered(materials[i].displayName);
        const std::string key = Lowered(materials[i].key);
        const bool all = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
            return name.find(word) != std::string::npos || key.find(word) != std::string::npos;
        });
        if (all) matches.push_back(i);
    }
    return matches;
}

}  // namespace calc
