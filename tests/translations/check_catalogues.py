#!/usr/bin/env python3
"""Checks that the translations keep up with the texts.

  check_catalogues.py template SOURCE_DIR BUILD_DIR
      Every text marked in the sources, the desktop entry and the metainfo is
      in po/quillmere.pot, and the template holds no other: extracted again
      (po/extract.sh) and compared by message id.
  check_catalogues.py languages SOURCE_DIR
      Each language of po/LINGUAS has every text of the template translated,
      none fuzzy, and each format's placeholders as in the English text
      (msgfmt --check).

Prints what is wrong and how to mend it, and exits 1.
"""
import pathlib
import re
import subprocess
import sys
import tempfile

MENDING = "run po/update.sh and translate what it leaves empty or fuzzy (CONTRIBUTING.md)"


def message_ids(catalogue):
    """The (msgctxt, msgid, msgid_plural) of each entry, header and obsolete ones left out."""
    text = pathlib.Path(catalogue).read_text(encoding="utf-8")
    ids = set()
    for entry in re.split(r"\n\s*\n", text):
        lines = [line for line in entry.splitlines() if not line.startswith("#")]
        fields = {}
        key = None
        for line in lines:
            match = re.match(r'^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?) (".*")$', line)
            if match:
                key = match.group(1)
                fields[key] = eval(match.group(2))  # a C string literal, as Python reads it
            elif line.startswith('"') and key:
                fields[key] += eval(line)
        if fields.get("msgid"):
            ids.add((fields.get("msgctxt"), fields["msgid"], fields.get("msgid_plural")))
    return ids


def shown(entry):
    context, msgid, plural = entry
    return repr(msgid) + (f" (plural {plural!r})" if plural else "") + (
        f" in context {context!r}" if context else "")


def check_template(source, build):
    template = source / "po" / "quillmere.pot"
    with tempfile.TemporaryDirectory() as folder:
        extracted = pathlib.Path(folder) / "extracted.pot"
        subprocess.run([str(source / "po" / "extract.sh"), str(build), str(extracted)], check=True)
        marked = message_ids(extracted)
    listed = message_ids(template)
    problems = [f"marked but not in the template: {shown(e)}" for e in sorted(marked - listed,
                                                                           key=str)]
    problems += [f"in the template but marked nowhere: {shown(e)}"
                 for e in sorted(listed - marked, key=str)]
    return problems


def languages(source):
    lines = (source / "po" / "LINGUAS").read_text().splitlines()
    return [line.strip() for line in lines if line.strip() and not line.startswith("#")]


def check_languages(source):
    template = message_ids(source / "po" / "quillmere.pot")
    problems = []
    for language in languages(source):
        catalogue = source / "po" / f"{language}.po"
        if not catalogue.exists():
            problems.append(f"{language}: po/LINGUAS names it, but {catalogue.name} is missing")
            continue
        for entry in sorted(template - message_ids(catalogue), key=str):
            problems.append(f"{language}: not in {catalogue.name}: {shown(entry)}")
        run = subprocess.run(["msgfmt", "--check", "--statistics", "-o", "/dev/null",
                              str(catalogue)], capture_output=True, text=True)
        report = run.stderr.strip()
        if run.returncode != 0:
            problems.append(f"{language}: msgfmt --check fails:\n{report}")
        elif "fuzzy" in report or "untranslated" in report:
            problems.append(f"{language}: {report}")
    return problems


def main(argv):
    if len(argv) >= 3 and argv[1] == "template":
        problems = check_template(pathlib.Path(argv[2]), pathlib.Path(argv[3]))
    elif len(argv) == 3 and argv[1] == "languages":
        problems = check_languages(pathlib.Path(argv[2]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"To mend: {MENDING}.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
