// Each answer side by side with what it costs to compute by hand, in one run.
//
// Run from a finished bundle, as scripts/bench.sh lays it out: X.app/Contents/MacOS holds this
// program and the zel-first-call-* programs, X.app/Contents/Frameworks the shared libraries,
// X.app/Contents/Resources exists, and X.app/Contents is also reachable through the link
// Contents-link beside X.app.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/dll/runtime_symbol_info.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "ExportedStatic.h"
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

void GetLocationsAfterFirstCall(benchmark::State& state) {
    AppLocations::GetLocations();
    zelbench::ExportedFunctionLocalStatic();
    SideBySide(
        state, __func__, 1.25, [] { benchmark::DoNotOptimize(&AppLocations::GetLocations()); },
        [] { benchmark::DoNotOptimize(&zelbench::ExportedFunctionLocalStatic()); });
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
    const std::string& e = ExecutableDirectoryText();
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

std::string Program(const char* name) { return ExecutableDirectoryText() + "/" + name; }

const char* const kLibraryProgram = "zel-first-call-library";
const char* const kEmptyLibrariesProgram = "zel-first-call-empty-libraries";
const char* const kByHandProgram = "zel-first-call-by-hand";
// zel-first-call-library built against the static archives, from a second build (bench.sh).
const char* const kStaticProgram = "zel-first-call-static";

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
    const std::string report = ExecutableDirectoryText() + "/../strace-report.txt";
    // Each program's own start is left out: only what deciding the layout adds counts.
    const auto added = [&report](const char* name) {
        const long nothing = SystemCalls(Program(name), "nothing", report);
        const long select = SystemCalls(Program(name), "select", report);
        return nothing < 0 || select < 0 ? -1 : select - nothing;
    };
    long ours = -1;
    long byHand = -1;
    for (auto _ : state) {
        ours = added(kLibraryProgram);
        byHand = added(kByHandProgram);
    }
    std::remove(report.c_str());
    if (ours < 0 || byHand < 0) {
        state.SkipWithError("strace is not available or cannot trace here");
        return;
    }
    state.counters["ours_syscalls"] = static_cast<double>(ours);
    state.counters["by_hand_syscalls"] = static_cast<double>(byHand);
    state.counters["ratio"] = static_cast<double>(ours) / static_cast<double>(byHand);
    state.counters["bound"] = 1.0;
    Record(__func__, static_cast<double>(ours) / static_cast<double>(byHand), 1.0);
    Record("FirstCallSystemCalls, count", static_cast<double>(ours), 8);
}

// Starts `program mode` by its absolute path and waits for it to end. Returns how long that took
// in nanoseconds, or a negative number when it could not start or did not exit with 0. With
// `output`, the program's standard output is read into it.
double StartAndWait(const std::string& program, const char* mode, std::string* output) {
    // Close-on-exec, so that only the child's standard output, its dup2 copy, stays open in it.
    int pipeEnds[2] = {-1, -1};
    if (output != nullptr && pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::string modeText = mode;
    std::string programText = program;
    char* const arguments[] = {programText.data(), modeText.data(), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output != nullptr) {
        close(pipeEnds[1]);
        output->clear();
        char buffer[4096];
        ssize_t n = 0;
        while (spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            output->append(buffer, static_cast<std::size_t>(n));
        }
        close(pipeEnds[0]);
    }
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::nano>(end - start).count();
}

// One fresh process's first question: what it took, as the process measured it.
struct Sample {
    double nanoseconds;
    double minorFaults;
};

// What a program started in a timed mode reports for its first question, or a negative time when
// it failed or its answer is not `expected`.
Sample ReportedSample(const std::string& program, const char* mode, const std::string& expected) {
    std::string output;
    if (StartAndWait(program, mode, &output) < 0) return {-1, 0};
    std::istringstream fields(output);
    Sample sample{-1, 0};
    std::string answer;
    fields >> sample.nanoseconds >> sample.minorFaults;
    fields.get();
    std::getline(fields, answer);
    return answer == expected ? sample : Sample{-1, 0};
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct Start {
    const char* program;
    const char* mode;
};

// Starts each of `starts` once per round, beginning each round one further along, so that no
// program always follows the same one; returns the median of each one's samples, field by field
// (a `measure` that fails for any start leaves an empty vector).
template <typename Measure>
std::vector<Sample> MediansInAlternation(const std::vector<Start>& starts, int rounds,
                                         Measure measure) {
    std::vector<std::vector<double>> times(starts.size());
    std::vector<std::vector<double>> faults(starts.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::size_t which = (i + static_cast<std::size_t>(round)) % starts.size();
            const Sample sample = measure(Program(starts[which].program), starts[which].mode);
            if (sample.nanoseconds < 0) return {};
            times[which].push_back(sample.nanoseconds);
            faults[which].push_back(sample.minorFaults);
        }
    }
    std::vector<Sample> medians;
    medians.reserve(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        medians.push_back({Median(times[i]), Median(faults[i])});
    }
    return medians;
}

// Whole processes, from posix_spawn to the end of waitpid, each asking its first question and
// printing the answer, or asking nothing.
void FirstCallProcesses(benchmark::State& state) {
    enum {
        kOurs,
        kEmptyLibraries,
        kEmptyLibrariesNothing,
        kByHand,
        kNothing,
        kOursNothing,
        kStatic,
        kStaticNothing
    };
    const std::vector<Start> starts = {
        {kLibraryProgram, "print"},           // ours, shared libraries
        {kEmptyLibrariesProgram, "print"},    // two empty libraries, the work by hand
        {kEmptyLibrariesProgram, "nothing"},  // two empty libraries alone
        {kByHandProgram, "print"},            // the work by hand, no libraries of ours
        {kByHandProgram, "nothing"},          // a C++ program and nothing else
        {kLibraryProgram, "nothing"},         // ours, shared libraries, asking nothing
        {kStaticProgram, "print"},            // ours compiled in from the static archives
        {kStaticProgram, "nothing"},          // the same, asking nothing
    };
    std::vector<Sample> medians;
    for (auto _ : state) {
        medians = MediansInAlternation(starts, static_cast<int>(state.range(0)),
                                       [](const std::string& program, const char* mode) {
                                           return Sample{StartAndWait(program, mode, nullptr), 0};
                                       });
    }
    if (medians.empty()) {
        state.SkipWithError("a first-call program did not start or failed");
        return;
    }
    const auto time = [&medians](int start) { return medians[start].nanoseconds; };
    state.counters["ours_ns"] = time(kOurs);
    state.counters["baseline_ns"] = time(kEmptyLibraries);
    state.counters["nothing_ns"] = time(kNothing);
    state.counters["static_ns"] = time(kStatic);
    state.counters["by_hand_ns"] = time(kByHand);
    state.counters["ratio"] = time(kOurs) / time(kEmptyLibraries);
    state.counters["bound"] = 1.05;
    Record("FirstCallProcess vs empty libraries", time(kOurs) / time(kEmptyLibraries), 1.05);
    Record("FirstCallProcess, static, vs by hand", time(kStatic) / time(kByHand), 1.05);
    Record("FirstCallProcess vs by hand", time(kOurs) / time(kByHand), 0);
    Record("FirstCallProcess vs static", time(kOurs) / time(kStatic), 0);
    Record("FirstCallProcess vs asking nothing", time(kOurs) / time(kOursNothing), 0);
    Record("FirstCallProcess, static, vs asking nothing", time(kStatic) / time(kStaticNothing), 0);
    Record("ByHandProcess vs asking nothing", time(kByHand) / time(kNothing), 0);
    Record("FirstCallProcess vs nothing", time(kOurs) / time(kNothing), 0);
    Record("EmptyLibrariesProcess vs nothing", time(kEmptyLibrariesNothing) / time(kNothing), 0);
    Record("StaticProcess asking nothing vs nothing", time(kStaticNothing) / time(kNothing), 0);
}

// The first question timed by the process that asks it, once per fresh process, in both
// questions' programs taking turns; each program reports its time, its page faults and its
// answer, and ours and the one by hand must answer the same folder.
void FirstCallInProcess(benchmark::State& state) {
    const std::string resources = RealPath(JoinedResources());
    const std::string& folder = ExecutableDirectoryText();
    // Ours, then by hand checked as ours checks (the bound's baseline), then by hand unchecked.
    const std::vector<Start> starts = {{kLibraryProgram, "timed"},
                                       {kEmptyLibrariesProgram, "timed-checked"},
                                       {kEmptyLibrariesProgram, "timed"},
                                       {kLibraryProgram, "timed-folder"},
                                       {kEmptyLibrariesProgram, "timed-folder-checked"},
                                       {kEmptyLibrariesProgram, "timed-folder"}};
    std::vector<Sample> medians;
    for (auto _ : state) {
        medians = MediansInAlternation(
            starts, static_cast<int>(state.range(0)),
            [&](const std::string& program, const char* mode) {
                const bool forFolder = std::strncmp(mode, "timed-folder", 12) == 0;
                return ReportedSample(program, mode, forFolder ? folder : resources);
            });
    }
    if (medians.empty()) {
        state.SkipWithError("a first-call program failed or answered another folder");
        return;
    }
    const auto report = [&state, &medians](const char* name, std::size_t ours, double bound) {
        const double ratio = medians[ours].nanoseconds / medians[ours + 1].nanoseconds;
        const double unchecked = medians[ours].nanoseconds / medians[ours + 2].nanoseconds;
        const std::string prefix = ours == 0 ? "resources_" : "folder_";
        state.counters[prefix + "ours_ns"] = medians[ours].nanoseconds;
        state.counters[prefix + "baseline_ns"] = medians[ours + 1].nanoseconds;
        state.counters[prefix + "unchecked_ns"] = medians[ours + 2].nanoseconds;
        state.counters[prefix + "ratio"] = ratio;
        state.counters[prefix + "bound"] = bound;
        Record(name, ratio, bound);
        Record(std::string(name) + ", against by hand unchecked", unchecked, 0);
        Record(std::string(name) + ", page faults", medians[ours].minorFaults, 0);
        Record(std::string(name) + ", page faults by hand", medians[ours + 1].minorFaults, 0);
    };
    report("FirstCallInProcess, resources", 0, 1.0);
    report("FirstCallInProcess, executable folder", 3, 1.2);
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
BENCHMARK(FirstCallProcesses)->Arg(400)->Iterations(1);
BENCHMARK(FirstCallInProcess)->Arg(400)->Iterations(1);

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

    std::cout << "\nratio (ours / baseline), or a count, measured side by side in this run:\n";
    for (const Result& result : results) {
        std::ostringstream verdict;
        if (result.bound == 0) {
            verdict << "(reported)";
        } else {
            verdict << (result.ratio <= result.bound ? "within " : "OVER ") << result.bound;
        }
        std::printf("  %-52s %8.3f  %s\n", result.name.c_str(), result.ratio,
                    verdict.str().c_str());
    }
    return 0;
}
