#!/usr/bin/env python3
"""How far a page that allocates without end gets past the web process's memory limit.

usage: runaway_page.py [--runs N] [--rate MIB_PER_S] [--limit MIB] [--cap MIB] APP

Runs the test program APP (build/release/tests/app/quillmere_test_app) in the window tests'
private desktop on tests/gui/pages/recovery/runaway.html, under the test switch for the memory
limit, and samples the web process's resident size every 10 ms. Per run: when the resident size
first reached the limit, how long the process then lived, and the highest resident size seen.
The page stops at `--cap` MiB, a guard for a shared machine; a run that waits more than
`--patience` seconds after crossing the limit says the process was not ended.
"""

import argparse
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "gui"))

from harness import Session  # noqa: E402
from harness.processes import alive, resident_mib, web_processes  # noqa: E402

SAMPLE_INTERVAL = 0.01


def one_run(app_path, rate, limit, cap, patience):
    s = Session(app_path)
    try:
        address = s.server.url(f"/recovery/runaway.html?rate={rate}&cap={cap}")
        app = s.launch(s.write_config(url=address),
                       env={"QUILLMERE_TEST_WEB_MEMORY_LIMIT_MB": str(limit)})
        app.window(timeout=30)
        s.server.wait_report(30)
        watched = s.wait_until(lambda: web_processes(app.process.pid), 20, "the web process")
        crossed = ended = None
        peak = 0.0
        while True:
            now = time.monotonic()
            sizes = [resident_mib(pid) for pid in watched if alive(pid)]
            sizes = [size for size in sizes if size is not None]
            if not sizes:
                ended = now
                break
            peak = max(peak, *sizes)
            if crossed is None and max(sizes) >= limit:
                crossed = now
            if crossed is not None and now - crossed > patience:
                break
            time.sleep(SAMPLE_INTERVAL)
        return {"crossing_to_end_s": None if ended is None or crossed is None
                else ended - crossed, "peak_mib": peak}
    finally:
        s.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--rate", type=int, default=256, help="MiB a second the page allocates")
    parser.add_argument("--limit", type=int, default=300, help="the memory limit in MiB")
    parser.add_argument("--cap", type=int, default=3072, help="MiB the page stops at")
    parser.add_argument("--patience", type=float, default=40,
                        help="seconds after crossing before a run gives up")
    parser.add_argument("app")
    args = parser.parse_args()
    results = []
    for run in range(1, args.runs + 1):
        result = one_run(os.path.abspath(args.app), args.rate, args.limit, args.cap,
                         args.patience)
        results.append(result)
        end = result["crossing_to_end_s"]
        print(f"[run {run}/{args.runs}] crossing to end "
              f"{'not ended within %g s' % args.patience if end is None else '%.2f s' % end}, "
              f"peak RSS {result['peak_mib']:.0f} MiB", flush=True)
    ends = [r["crossing_to_end_s"] for r in results if r["crossing_to_end_s"] is not None]
    print(f"{args.rate} MiB/s against {args.limit} MiB, {args.runs} runs: crossing to end "
          f"median {statistics.median(ends):.2f} s, max {max(ends):.2f} s" if ends else
          f"{args.rate} MiB/s against {args.limit} MiB: never ended within {args.patience:g} s",
          f"({len(ends)} of {args.runs} ended); peak RSS median "
          f"{statistics.median(r['peak_mib'] for r in results):.0f} MiB, max "
          f"{max(r['peak_mib'] for r in results):.0f} MiB")


if __name__ == "__main__":
    main()
