// The replay of a fuzz target as a test: every seed, then a fixed number of deterministic
// mutations of them, through the target's libFuzzer entry point. `--write-seeds DIR` writes the
// seeds as a corpus for libFuzzer instead; `--input N` runs only mutation N (to reproduce);
// QUELTO_FUZZ_VERBOSE=1 lets Qt's warnings through.
#include "FuzzMutator.h"
#include "FuzzSeeds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// Font caches that fontconfig keeps until the process ends are not leaks of a reader.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

namespace {

// Which input is running, for the message when it brings the process down.
char g_current[96] = "a seed";

void sayWhichInput() {
    const char prefix[] = "\nfuzz replay: the failing input is ";
    (void)!write(2, prefix, sizeof prefix - 1);
    (void)!write(2, g_current, std::strlen(g_current));
    (void)!write(2, "\n", 1);
}

// Qt's warnings about the damaged inputs are expected by the thousand; only a failure is told.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

void onFatalSignal(int signal) {
    sayWhichInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int writeSeeds(const std::vector<QByteArray>& seeds, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("seed-%1").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(seeds[i]) != seeds[i].size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    long mutations = 2000;
    long only = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--write-seeds") {
            return writeSeeds(fuzzSeeds(), QString::fromLocal8Bit(argv[i + 1]));
        }
        if (option == "--mutations") {
            mutations = std::strtol(argv[i + 1], nullptr, 10);
        } else if (option == "--input") {
            only = std::strtol(argv[i + 1], nullptr, 10);
        }
    }
    if (qEnvironmentVariableIsEmpty("QUELTO_FUZZ_VERBOSE")) {
        qInstallMessageHandler(quiet);
    }
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(sayWhichInput);
    }
    std::signal(SIGABRT, onFatalSignal);
    std::signal(SIGSEGV, onFatalSignal);

    QElapsedTimer timer;
    timer.start();
    const std::vector<QByteArray> seeds = fuzzSeeds();
    if (seeds.empty()) {
        std::fprintf(stderr, "the target gave no seeds\n");
        return 1;
    }
    if (only < 0) {
        for (size_t i = 0; i < seeds.size(); ++i) {
            std::snprintf(g_current, sizeof g_current, "seed %zu", i);
            fuzzOne(seeds[i]);
        }
    }
    // Each mutation has its own generator, so one input is reproduced without the ones before.
    for (long n = only < 0 ? 0 : only; n < (only < 0 ? mutations : only + 1); ++n) {
        std::snprintf(g_current, sizeof g_current, "mutation %ld (rerun with --input %ld)", n, n);
        TFuzzMutator mutator(0x5EED0000ULL + std::uint64_t(n));
        fuzzOne(mutator.mutate(seeds[size_t(n) % seeds.size()]));
    }
    std::printf("%zu seeds and %ld mutations replayed in %lld ms\n", seeds.size(), only < 0 ? mutations : 1,
                static_cast<long long>(timer.elapsed()));
    return 0;
}
