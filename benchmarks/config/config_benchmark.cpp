// What start-up pays to read the embedded configuration document: the whole
// parse into AppConfig, and the JSON tree alone beneath it.
#include <benchmark/benchmark.h>

#include "config/json_tree.hpp"
#include "config/parse_config.hpp"
#include "quillmere/assets.hpp"

namespace quillmere::config {
namespace {

void BM_ParseEmbeddedConfig(benchmark::State& state) {
  for (auto _ : state) {
    auto config = parse_config(assets::EMBEDDED_CONFIG);
    if (!config) {
      state.SkipWithError("the embedded configuration does not parse");
      return;
    }
    benchmark::DoNotOptimize(config);
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * assets::EMBEDDED_CONFIG.size()));
}
BENCHMARK(BM_ParseEmbeddedConfig);

void BM_ReadEmbeddedConfigTree(benchmark::State& state) {
  for (auto _ : state) {
    auto tree = json::parse(assets::EMBEDDED_CONFIG);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * assets::EMBEDDED_CONFIG.size()));
}
BENCHMARK(BM_ReadEmbeddedConfigTree);

}  // namespace
}  // namespace quillmere::config

BENCHMARK_MAIN();
