"""Writes the URL fuzzer's seeds into a folder: every input of the WPT data, each
with its base first ("BASE\nINPUT") where it has one, and each toascii.json domain as a host."""

import json
import os
import sys


def main(testdata, out):
    os.makedirs(out, exist_ok=True)
    seeds = []
    with open(os.path.join(testdata, "urltestdata.json"), encoding="utf-8") as f:
        for case in json.load(f):
            if isinstance(case, dict):
                base = case.get("base")
                seeds.append(f"{base}\n{case['input']}" if base else case["input"])
    with open(os.path.join(testdata, "toascii.json"), encoding="utf-8") as f:
        for case in json.load(f):
            if isinstance(case, dict):
                seeds.append(f"https://{case['input']}/x")
    for number, seed in enumerate(seeds):
        with open(os.path.join(out, f"wpt-{number:04}"), "w", encoding="utf-8",
                  errors="surrogatepass") as f:
            f.write(seed)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
