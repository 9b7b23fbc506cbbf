// The program check of the 200,000-line pocket: alone, as --check and the window make it, and
// after a whole DRAW with what the run leaves, as rodida-sim makes it, against the DRAW alone
// (the time it adds to a run; the goal is at most 5 %).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/program_check.h"
#include "programs.h"
#include "raster/picture_run.h"
#include "reader/program_loader.h"

namespace rodida {
namespace {

std::string PocketText() {
  std::string text;
  for (const std::string& line : bench::PocketProgram(200000)) text += line + "\r\n";
  return text;
}

// One whole headless DRAW of the program with its picture; with `check`, the program check
// after it with what the run leaves, as rodida-sim makes it.
std::filesystem::path BenchLog() {
  return std::filesystem::temp_directory_path() / "rodida-check-bench.LOG";
}

HeadlessOutcome Draw(const LoadedProgram& program, bool check) {
  HeadlessSettings settings;
  settings.programPath = "bench.cnc";
  settings.programLines = program.lines;
  settings.logPath = BenchLog().string();
  HeadlessOutcome outcome = RunHeadlessPicture(std::move(settings));
  if (check) {
    const std::vector<Finding> findings = CheckProgram(
        program, "50", CompensationSide::kOff,
        RunLeftovers{std::move(outcome.programLines), std::move(outcome.lineWords), {}});
    benchmark::DoNotOptimize(findings.size());
  }
  return outcome;
}

void BM_DrawPocket200kAlone(benchmark::State& state) {
  const LoadedProgram program = SplitProgram(PocketText());
  for (auto _ : state) Draw(program, false);
  std::filesystem::remove(BenchLog());
}
BENCHMARK(BM_DrawPocket200kAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawPocket200kThenCheck(benchmark::State& state) {
  const LoadedProgram program = SplitProgram(PocketText());
  for (auto _ : state) Draw(program, true);
  std::filesystem::remove(BenchLog());
}
BENCHMARK(BM_DrawPocket200kThenCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckPocket200k(benchmark::State& state) {
  const LoadedProgram program = SplitProgram(PocketText());
  size_t findings = 0;
  for (auto _ : state) findings += CheckProgram(program, "50", CompensationSide::kOff).size();
  benchmark::DoNotOptimize(findings);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(program.lines.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CheckPocket200k)->Unit(benchmark::kMillisecond);

// The check alone as rodida-sim makes it after a DRAW, given what the run leaves: the time it
// adds to the run (the copies of the leftovers are not timed).
void BM_CheckPocket200kAfterRun(benchmark::State& state) {
  const LoadedProgram program = SplitProgram(PocketText());
  const HeadlessOutcome run = Draw(program, false);
  std::filesystem::remove(BenchLog());
  size_t findings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RunLeftovers leftovers{run.programLines, run.lineWords, {}};
    state.ResumeTiming();
    findings += CheckProgram(program, "50", CompensationSide::kOff, std::move(leftovers)).size();
  }
  benchmark::DoNotOptimize(findings);
}
BENCHMARK(BM_CheckPocket200kAfterRun)->Unit(benchmark::kMillisecond);

void BM_LoadPocket200k(benchmark::State& state) {
  const std::string text = PocketText();
  for (auto _ : state) benchmark::DoNotOptimize(SplitProgram(text).lines.size());
}
BENCHMARK(BM_LoadPocket200k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodida
