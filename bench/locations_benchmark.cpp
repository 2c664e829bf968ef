// Each answer side by side with what it costs to compute by hand, in one run.
//
// Run from a finished bundle, as scripts/bench.sh lays it out: X.app/Contents/MacOS holds this
// program and zel-bench-first-call, X.app/Contents/Resources exists, and X.app/Contents is also
// reachable through the link Contents-link beside X.app.
#include <benchmark/benchmark.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <boost/dll/runtime_symbol_info.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace {

using Tavrin::ioPath;
using Tavrin::Core::AppLocations;
using Tavrin::Core::AppLocationsMac;
using Clock = std::chrono::steady_clock;

struct Result {
    std::string name;
    double ratio;
    double bound;  // 0: reported only
};
std::vector<Result> results;

void Record(const std::string& name, double ratio, double bound) {
    for (Result& result : results) {
        if (result.name == name) {
            result.ratio = ratio;
            return;
        }
    }
    results.push_back({name, ratio, bound});
}

// Times `ours` and `baseline` in alternating batches, so that both see the same machine, and
// reports their costs and ours / baseline.
template <typename Ours, typename Baseline>
void SideBySide(benchmark::State& state, const char* name, double bound, Ours ours,
                Baseline baseline) {
    const int batch = static_cast<int>(state.range(0));
    double oursNs = 0;
    double baselineNs = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        const auto time = [batch](auto&& call) {
            const auto start = Clock::now();
            for (int i = 0; i < batch; ++i) call();
            return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        };
        double a = 0;
        double b = 0;
        if (oursFirst) {
            a = time(ours);
            b = time(baseline);
        } else {
            b = time(baseline);
            a = time(ours);
        }
        oursFirst = !oursFirst;
        oursNs += a;
        baselineNs += b;
    }
    const double calls = static_cast<double>(state.iterations()) * batch;
    state.counters["ours_ns"] = oursNs / calls;
    state.counters["baseline_ns"] = baselineNs / calls;
    state.counters["ratio"] = oursNs / baselineNs;
    if (bound > 0) state.counters["bound"] = bound;
    Record(name, oursNs / baselineNs, bound);
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

const std::string& ExecutableDirectoryText() {
    static const std::string text = AppLocationsMac::GetCurrentExecutableDirectory().string();
    return text;
}

// The bundle's resources folder as the layout joins it, before resolution.
const std::string& JoinedResources() {
    static const std::string text = ExecutableDirectoryText() + "/../Resources";
    return text;
}

// What a caller would keep in a function-local static of its own.
struct Selected {
    virtual ~Selected() = default;
};

const Selected& FunctionLocalStatic() {
    static const Selected selected;
    return selected;
}

void GetLocationsAfterFirstCall(benchmark::State& state) {
    AppLocations::GetLocations();
    FunctionLocalStatic();
    SideBySide(
        state, __func__, 1.5, [] { benchmark::DoNotOptimize(&AppLocations::GetLocations()); },
        [] { benchmark::DoNotOptimize(&FunctionLocalStatic()); });
}

void ExecutableDirectory(benchmark::State& state) {
    const std::string& text = ExecutableDirectoryText();
    SideBySide(
        state, __func__, 1.5,
        [] { benchmark::DoNotOptimize(AppLocationsMac::GetCurrentExecutableDirectory()); },
        [&text] {
            std::string copy = text;
            benchmark::DoNotOptimize(copy);
        });
}

void ResourcesPresent(benchmark::State& state) {
    const AppLocations& locations = AppLocations::GetLocations();
    const std::string& joined = JoinedResources();
    SideBySide(
        state, __func__, 1.0,
        [&locations] { benchmark::DoNotOptimize(locations.GetPathToResources()); },
        [&joined] { benchmark::DoNotOptimize(RealPath(joined)); });
}

void FontConfigFilePresent(benchmark::State& state) {
    const AppLocations& locations = AppLocations::GetLocations();
    const std::string& joined = JoinedResources();
    SideBySide(
        state, __func__, 1.0,
        [&locations] { benchmark::DoNotOptimize(locations.GetPathToFontConfigFile()); },
        [&joined] { benchmark::DoNotOptimize(ioPath(RealPath(joined)) / "fonts.conf"); });
}

// The bundle's resources folder moved away for the while.
class ResourcesAway {
public:
    ResourcesAway() : resources_(JoinedResources()) {
        std::rename(resources_.c_str(), (resources_ + ".away").c_str());
    }
    ~ResourcesAway() { std::rename((resources_ + ".away").c_str(), resources_.c_str()); }

private:
    std::string resources_;
};

void ResourcesMissing(benchmark::State& state) {
    const AppLocations& locations = AppLocations::GetLocations();
    const std::string& joined = JoinedResources();
    const ResourcesAway away;
    SideBySide(
        state, __func__, 1.5,
        [&locations] { benchmark::DoNotOptimize(locations.GetPathToResources()); },
        [&joined] {
            struct stat entry {};
            benchmark::DoNotOptimize(stat(joined.c_str(), &entry));
            std::string copy = joined;
            benchmark::DoNotOptimize(copy);
        });
}

void CanonicalThroughLinkAndDotDot(benchmark::State& state) {
    const std::string e = ExecutableDirectoryText();
    const std::string bundleRoot = e.substr(0, e.rfind("/X.app/"));
    const std::string text = bundleRoot + "/Contents-link/MacOS/../Resources";
    const ioPath path(text);
    SideBySide(
        state, __func__, 1.05,
        [&path] { benchmark::DoNotOptimize(AppLocationsMac::CanonicalPreferredPath(path)); },
        [&text] {
            char resolved[PATH_MAX];
            benchmark::DoNotOptimize(realpath(text.c_str(), resolved));
        });
}

void ExecutableDirectoryAgainstBoostDll(benchmark::State& state) {
    SideBySide(
        state, __func__, 0,
        [] { benchmark::DoNotOptimize(AppLocationsMac::GetCurrentExecutableDirectory()); },
        [] { benchmark::DoNotOptimize(boost::dll::program_location().parent_path()); });
}

void ExecutableDirectoryAgainstStdCanonical(benchmark::State& state) {
    SideBySide(
        state, __func__, 0,
        [] { benchmark::DoNotOptimize(AppLocationsMac::GetCurrentExecutableDirectory()); },
        [] {
            benchmark::DoNotOptimize(std::filesystem::canonical("/proc/self/exe").parent_path());
        });
}

void ResourcesAllocations(benchmark::State& state, bool present) {
    const AppLocations& locations = AppLocations::GetLocations();
    std::unique_ptr<ResourcesAway> away;
    if (!present) away = std::make_unique<ResourcesAway>();
    long calls = 0;
    const long before = zelbench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(locations.GetPathToResources());
        ++calls;
    }
    state.counters["allocations_per_call"] =
        static_cast<double>(zelbench::AllocationCount() - before) / static_cast<double>(calls);
}

// System calls of one process started with `mode`, counted by strace -f -c.
long SystemCalls(const std::string& program, const char* mode, const std::string& report) {
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("strace", "strace", "-f", "-c", "-o", report.c_str(), program.c_str(), mode,
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
    std::ifstream in(report);
    std::string line;
    long total = -1;
    while (std::getline(in, line)) {
        // "100.00    0.000123           1        98         3 total"
        if (line.find(" total") == std::string::npos) continue;
        std::istringstream fields(line);
        double percent = 0;
        double seconds = 0;
        long usecsPerCall = 0;
        fields >> percent >> seconds >> usecsPerCall >> total;
    }
    return total;
}

void FirstCallSystemCalls(benchmark::State& state) {
    const std::string program = ExecutableDirectoryText() + "/zel-bench-first-call";
    const std::string report = ExecutableDirectoryText() + "/../strace-report.txt";
    long ours = -1;
    long byHand = -1;
    for (auto _ : state) {
        const long nothing = SystemCalls(program, "nothing", report);
        ours = SystemCalls(program, "library", report) - nothing;
        byHand = SystemCalls(program, "by-hand", report) - nothing;
        if (nothing < 0) {
            state.SkipWithError("strace is not available or cannot trace here");
            return;
        }
    }
    std::remove(report.c_str());
    state.counters["ours_syscalls"] = static_cast<double>(ours);
    state.counters["by_hand_syscalls"] = static_cast<double>(byHand);
    state.counters["ratio"] = static_cast<double>(ours) / static_cast<double>(byHand);
    state.counters["bound"] = 1.0;
    Record(__func__, static_cast<double>(ours) / static_cast<double>(byHand), 1.0);
}

BENCHMARK(GetLocationsAfterFirstCall)->Arg(1024);
BENCHMARK(ExecutableDirectory)->Arg(256);
BENCHMARK(ResourcesPresent)->Arg(16);
BENCHMARK(FontConfigFilePresent)->Arg(16);
BENCHMARK(ResourcesMissing)->Arg(16);
BENCHMARK(CanonicalThroughLinkAndDotDot)->Arg(16);
BENCHMARK(ExecutableDirectoryAgainstBoostDll)->Arg(16);
BENCHMARK(ExecutableDirectoryAgainstStdCanonical)->Arg(16);
BENCHMARK_CAPTURE(ResourcesAllocations, present, true);
BENCHMARK_CAPTURE(ResourcesAllocations, missing, false);
BENCHMARK(FirstCallSystemCalls)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (ExecutableDirectoryText().find("/X.app/Contents/MacOS") == std::string::npos) {
        std::cerr << "run from a finished bundle: bash scripts/bench.sh\n";
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "\nratio (ours / baseline), measured side by side in this run:\n";
    for (const Result& result : results) {
        std::ostringstream verdict;
        if (result.bound == 0) {
            verdict << "(reported)";
        } else {
            verdict << (result.ratio <= result.bound ? "within " : "OVER ") << result.bound;
        }
        std::printf("  %-40s %8.3f  %s\n", result.name.c_str(), result.ratio,
                    verdict.str().c_str());
    }
    return 0;
}
