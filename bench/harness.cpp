/*
 * Registers benchmarks with Google Benchmark, runs them and gathers one table row from each.
 * AddRatio and AddFigure only register a body; the preparation and the measuring happen later,
 * inside RunSpecifiedBenchmarks. Each body first replaces the shared folder, which ScratchPath
 * then hands out, and finally appends its row to the shared table. Run prints that table last,
 * while main turns the exceptions it catches into a message and exit code 1.
 */
#include "bench/harness.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "interface/vuxo.h"
#include "tests/support/temp_dir.h"

namespace vuxo::bench {
namespace {

constexpr int kRounds = 9;
constexpr uint64_t kQuickDivisor = 64;

bool gQuick = false;
std::optional<test::TempDir> gFolder;
std::vector<std::string> gTable;

// Benchmarks may reuse file names and still create them as new, because each one starts in its own
// folder.
void UseFreshFolder() { gFolder.emplace(test::GetFastFolder()); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // Nine rounds give the fifth smallest value; an even count gives the upper of the middle two.
  // The vector must not be empty.
  return values[values.size() / 2];
}

std::string Format(double value, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%s", value, unit);
  return text;
}

void AddRow(const std::string& name, const std::string& times, double figure, double limit,
            const char* unit) {
  // The unrounded figure is compared, so 15.004 against a limit of 15 prints as 15.00x beside
  // "15.00x MISSED".
  const std::string verdict = limit == kNoLimit ? "none"
                              : figure <= limit ? Format(limit, unit)
                                                : Format(limit, unit) + " MISSED";
  gTable.push_back("| " + name + " | " + times + " | " + Format(figure, unit) + " | " + verdict +
                   " |");
}

double ReadStatusMiB(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The field is a prefix that includes its colon. stod skips the blanks and stops before "kB":
    // 51200 kB gives 50 MiB.
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024;
  }
  throw std::runtime_error("the system does not tell the resident memory");
}

template <typename Body>
void Register(const std::string& name, int iterations, Body body) {
  // The fixed iteration count keeps the library from calling the body repeatedly to find one,
  // which would repeat the preparation and add more rows.
  benchmark::RegisterBenchmark(name.c_str(), body)
      ->Iterations(iterations)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

void AddRatio(const std::string& name, double limit, const std::function<Comparison()>& prepare) {
  // Captures by value, because the body runs long after this call has returned and its reference
  // parameters may be gone.
  Register(name, gQuick ? 1 : kRounds, [=](benchmark::State& state) {
    UseFreshFolder();
    const Comparison work = prepare();
    std::vector<double> measured;
    std::vector<double> floor;
    for ([[maybe_unused]] auto round : state) {
      // Floor and work alternate within each round, so a slow drift of the machine affects both
      // medians alike.
      floor.push_back(work.floor());
      measured.push_back(work.measured());
      state.SetIterationTime(measured.back());
    }
    const double ratio = Median(measured) / Median(floor);
    state.counters["ratio"] = ratio;
    AddRow(name, Format(Median(measured) * 1000, " / ") + Format(Median(floor) * 1000, ""), ratio,
           limit, "x");
  });
}

void AddFigure(const std::string& name, double limit, const char* unit,
               const std::function<double()>& measure) {
  Register(name, 1, [=](benchmark::State& state) {
    UseFreshFolder();
    double figure = 0;
    for ([[maybe_unused]] auto round : state) {
      state.SetIterationTime(Seconds([&] { figure = measure(); }));
    }
    state.counters["figure"] = figure;
    AddRow(name, "", figure, limit, unit);
  });
}

double Seconds(const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double PeakMiB(const std::function<void()>& action) {
  malloc_trim(0);                                 // or the action could reuse what is resident
  // The temporary stream closes at the end of this statement, so the reset has reached the kernel
  // before the memory is read.
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak
  const double before = ReadStatusMiB("VmRSS:");
  action();
  return ReadStatusMiB("VmHWM:") - before;
}

uint32_t Scaled(uint64_t amount) {
  // Integer division: 400,000 becomes 6,250 in a quick run, and amounts below 64 become 0.
  return static_cast<uint32_t>(gQuick ? amount / kQuickDivisor : amount);
}

// Needs the folder that a running benchmark has set, so it must not be called while benchmarks are
// being registered.
std::string ScratchPath(const std::string& name) { return *gFolder / name; }

void Check(bool isRight) {
  if (!isRight) throw std::runtime_error("wrong values, or a system call failed");
}

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the arguments it knows, so --quick must be the only one left. This has
  // to precede the Add calls, since AddRatio chooses its number of rounds when it registers.
  gQuick = argc == 2 && std::string_view(argv[1]) == "--quick";
  if (!gQuick && benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  AddSpeedBenchmarks();
  AddGrowthBenchmarks();
  AddMemoryBenchmarks();
  benchmark::RunSpecifiedBenchmarks();

  if (gQuick) return 0;  // its figures mean nothing
  std::puts("\n| work | ms / floor | figure | limit |\n|---|---|---|---|");
  for (const std::string& row : gTable) std::puts(row.c_str());
  return 0;
}

}  // namespace vuxo::bench

int main(int argc, char** argv) {
  try {
    return vuxo::bench::Run(argc, argv);
  } catch (const vuxException& error) {
    std::fprintf(stderr, "error %d\n", error.code);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
  return 1;
}
