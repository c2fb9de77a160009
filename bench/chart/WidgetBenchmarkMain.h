#pragma once
// The main function of a benchmark that draws widgets: an application object, on the screen-less
// platform unless QT_QPA_PLATFORM says otherwise, then Google Benchmark with the command line.

#include <benchmark/benchmark.h>
#include <QApplication>

inline int RunWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
