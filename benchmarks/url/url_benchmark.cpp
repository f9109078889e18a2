// Parsing throughput over every WPT input, reported as URLs per second.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "wpt_data.hpp"

namespace quillmere::url {
namespace {

struct Job {
  std::string input;
  std::optional<Url> base;
};

// Bases are parsed once up front; a case whose base fails is left out.
std::vector<Job> load_jobs() {
  std::vector<Job> jobs;
  const auto cases = wpt::load_url_cases();
  if (!cases) return jobs;
  for (const auto& test_case : *cases) {
    if (!test_case.base) {
      jobs.push_back({test_case.input, std::nullopt});
    } else if (auto base = parse(*test_case.base)) {
      jobs.push_back({test_case.input, std::move(*base)});
    }
  }
  return jobs;
}

void BM_ParseWptInputs(benchmark::State& state) {
  const auto jobs = load_jobs();
  if (jobs.empty()) {
    state.SkipWithError("cannot read the WPT URL data");
    return;
  }
  for (auto _ : state) {
    for (const auto& job : jobs) {
      auto url = job.base ? parse(job.input, *job.base) : parse(job.input);
      benchmark::DoNotOptimize(url);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * jobs.size()));
}
BENCHMARK(BM_ParseWptInputs);

// A host of many short non-ASCII labels, "http://" + "\u00E9." * n + "/",
// with n counted in kilobytes of input: the cost per byte should stay flat.
void BM_ParseManyNonAsciiLabels(benchmark::State& state) {
  const auto labels = static_cast<std::size_t>(state.range(0)) * 1024 / 3;
  std::string input = "http://";
  for (std::size_t i = 0; i < labels; ++i) input += "\u00E9.";
  input += "/";
  for (auto _ : state) {
    auto url = parse(input);
    benchmark::DoNotOptimize(url);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_ParseManyNonAsciiLabels)
    ->Arg(150)
    ->Arg(600)
    ->Arg(1200)
    ->Arg(2100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace quillmere::url

BENCHMARK_MAIN();
