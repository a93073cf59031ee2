// Every benchmark yields one figure, which the closing table shows beside its limit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vuxo::bench {

inline constexpr double kNoLimit = -1;
inline constexpr uint64_t kMiB = uint64_t{1} << 20;

// One run of some work. It returns the seconds that count, so that it can prepare and check.
using Work = std::function<double()>;

struct Comparison {
  Work measured;
  Work floor;
};

// The figure is the median time of the work over that of its floor, the two taking turns.
// `prepare` runs once, and only when the benchmark is chosen.
void AddRatio(const std::string& name, double limit, const std::function<Comparison()>& prepare);

// The figure is what `measure` returns, in `unit`.
void AddFigure(const std::string& name, double limit, const char* unit,
               const std::function<double()>& measure);

// The figure is the MiB that `measure` returns.
inline void AddMemory(const std::string& name, double limit,
                      const std::function<double()>& measure) {
  AddFigure(name, limit, " MiB", measure);
}

double Seconds(const std::function<void()>& action);

// How far the action drives the resident memory of the process above what it was, in MiB.
double PeakMiB(const std::function<void()>& action);

// An amount of work; with --quick, a small part of it.
uint32_t Scaled(uint64_t amount);

// A path in the folder of the running benchmark, on a memory file system if there is one.
std::string ScratchPath(const std::string& name);

// Ends the run unless the values that were read are right.
void Check(bool isRight);

void AddSpeedBenchmarks();
void AddGrowthBenchmarks();
void AddMemoryBenchmarks();

}  // namespace vuxo::bench
