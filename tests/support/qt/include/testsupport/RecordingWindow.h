#pragma once
// The main window as the calculation front end sees it (calc::RunWindow), without widgets: it keeps what
// it was told, and the order in which it was told.

#include <string>
#include <vector>

#include "calc/PointSeries.h"
#include "calc/RunWindow.h"

namespace testsupport {

class RecordingWindow : public calc::RunWindow {
public:
    void ShowComposition(const calc::TCompositionList& composition) override;
    int ComponentCount() const override { return static_cast<int>(items.size()); }
    void SelectComponent(int index) override;
    void SetTotalComponents(const std::string& text) override;
    void SetCurrentComponent(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    calc::SeriesSink& RangeSeries() override { return range; }
    calc::SeriesSink& DedxSeries() override { return dedx; }
    void ResultRead() override;

    // The state of the component list, the counters and the status bar; the series hold the points.
    std::vector<std::string> items;
    int selection = -1;
    std::string totalComponents = "0";
    std::string currentComponent = "0";
    std::vector<std::string> statusTexts;  // every status text in turn; the last one is in view
    calc::PointSeries range;
    calc::PointSeries dedx;

    // Every call above that changes the list, a counter or the status bar, in order: "items 2" (the
    // number of items), "select -1", "total 3", "current 3", "status <text>"; and "result read <number of
    // range points>" when a run's result has replaced the points of the series.
    std::vector<std::string> effects;
};

}  // namespace testsupport
