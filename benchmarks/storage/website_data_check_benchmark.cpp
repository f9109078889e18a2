// What start-up pays to check the website-data folders before the engine
// opens them (check_website_data with the backend's engine_stores), on a
// data folder with intact stores of the engine's layout: cookies, twelve sites with local storage,
// four of them with an IndexedDB database of 200 kB, and one web application whose own IndexedDB
// database holds the argument's megabytes. Warm: the files stay in the page cache, as on a restart.
// From disk: they are dropped from it first, as on the first start after boot (the disk's own cache
// may still hold them).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/website_data.hpp"
#include "storage/website_data_check.hpp"
#include "test_database.hpp"

namespace quillmere::storage {
namespace {

namespace fs = std::filesystem;

class DataFolder {
 public:
  explicit DataFolder(int application_megabytes) {
    std::string pattern = (fs::temp_directory_path() / "website-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    TestDatabase(data() / "cookies.sqlite").fill("delete", 300, 200);
    for (int site = 0; site < 12; ++site) {
      const fs::path folder = data() / "storage" / "TOP" / ("SITE" + std::to_string(site));
      TestDatabase(folder / "LocalStorage" / "localstorage.sqlite3").fill("wal", 30, 500);
      // Rows of 1 kB: the application's megabytes, then 200 kB for each of four sites.
      const int indexeddb_rows = site == 0 ? application_megabytes * 1000 : site <= 4 ? 200 : 0;
      if (indexeddb_rows) {
        TestDatabase(folder / "IndexedDB" / "NAME" / "IndexedDB.sqlite3")
            .fill("wal", indexeddb_rows, 1000);
      }
    }
  }
  ~DataFolder() { fs::remove_all(root_); }

  fs::path data() const { return root_ / "data"; }
  fs::path cache() const { return root_ / "cache"; }

  void drop_from_page_cache() const {
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (!entry.is_regular_file()) continue;
      const int fd = open(entry.path().c_str(), O_RDONLY);
      if (fd < 0) continue;
      fdatasync(fd);
      posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      close(fd);
    }
  }

 private:
  fs::path root_;
};

void check(benchmark::State& state, bool from_disk) {
  const DataFolder folder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (from_disk) {
      state.PauseTiming();
      folder.drop_from_page_cache();
      state.ResumeTiming();
    }
    auto found = check_website_data(folder.data(), folder.cache(), platform::engine_stores,
                                    std::chrono::system_clock::now());
    if (!found.stores_inspected) {
      state.SkipWithError("this backend's engine stores cannot be inspected");
      return;
    }
    if (found.unusable || !found.damaged.empty()) {
      state.SkipWithError("the intact data folder was found wanting");
      return;
    }
    benchmark::DoNotOptimize(found);
  }
}

void BM_CheckWebsiteDataWarm(benchmark::State& state) { check(state, false); }
void BM_CheckWebsiteDataFromDisk(benchmark::State& state) { check(state, true); }
BENCHMARK(BM_CheckWebsiteDataWarm)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckWebsiteDataFromDisk)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmere::storage

BENCHMARK_MAIN();
