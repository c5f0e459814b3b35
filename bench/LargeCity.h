// The large demo city opened by the module loader in a shown main window, as the user has it:
// the main window made over the large city's program folder as the program makes it (the
// folder's dictionary "zal.mcr" and settings included), shared by the benchmarks that run on it.
// The city and its program folder are written by: cmake --build <build> --target quelto_demo_large
#pragma once

#include "ModuleOpen.h"

#include "map/Plentor.h"

#include <QSize>
#include <QString>

#include <benchmark/benchmark.h>

inline const QString kLargeCityName = QStringLiteral("Красноярск");

// The program folder holding the large city (QUELTO_LARGE_PROGRAM_DIR overrides the build's).
QString largeProgramDir();

class LargeCity {
public:
    // Opened as a city module, or as a region module for what only a region has.
    explicit LargeCity(QSize window, TModuleKind kind = TModuleKind::City);
    ~LargeCity();
    LargeCity(const LargeCity&) = delete;
    LargeCity& operator=(const LargeCity&) = delete;

private:
    TBenchModuleOpen opened_;

public:
    TDataModule3& data = opened_.data;
    TFormMain& main = opened_.main;
    TFormLoad& load = opened_.load;
    bool loaded = false;
    QString failure; // why it did not open
};

// The city opened once for all benchmarks of the program, or null with the benchmark skipped.
LargeCity* largeCity(benchmark::State& state, QSize window = QSize(1024, 720));
// The same city opened once as a region module.
LargeCity* largeCityAsRegion(benchmark::State& state, QSize window = QSize(1024, 720));

// Runs the program's benchmarks under an offscreen application (unless another platform is
// asked for), with the font stand-ins installed, and closes the city before the application.
int runLargeCityBenchmarks(int argc, char** argv);
