#pragma once
// How a kept run is named on the charts.

#include <string>

namespace calc {

struct RunLegend {
    std::string text;      // short enough for a legend line
    std::string fullText;  // the whole target, for a tooltip and the Layer window
};

}  // namespace calc
