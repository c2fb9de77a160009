#include "testsupport/RecordingWindow.h"

namespace testsupport {

void RecordingWindow::ShowComposition(const calc::TCompositionList& composition) {
    items.clear();
    for (const calc::TTargetComponent& component : composition) items.push_back(component.itemText);
    selection = -1;
    effects.push_back("items " + std::to_string(items.size()));
}

void RecordingWindow::SelectComponent(int index) {
    selection = index;
    effects.push_back("select " + std::to_string(index));
}

void RecordingWindow::SetTotalComponents(const std::string& text) {
    totalComponents = text;
    effects.push_back("total " + text);
}

void RecordingWindow::SetCurrentComponent(const std::string& text) {
    currentComponent = text;
    effects.push_back("current " + text);
}

void RecordingWindow::SetStatusText(const std::string& text) {
    statusTexts.push_back(text);
    effects.push_back("status " + text);
}

void RecordingWindow::ResultRead() {
    effects.push_back("result read " + std::to_string(range.Count()));
}

}  // namespace testsupport
