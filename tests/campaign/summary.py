#!/usr/bin/env python3
"""summary.py OUTDIR KNOWN: the table of the campaign's results and the
list of faults, each marked known (a line of KNOWN matches it) or NEW.
Exits 1 when any fault was found."""
import collections
import glob
import os
import re
import sys

COLUMNS = [("crash", "crashes"), ("hang", "hangs"), ("wrong0", "wrong exit 0"), ("exit7", "exit 7"),
           ("stars", "stars"), ("lost", "data lost/task changed"), ("leftover", "leftovers"),
           ("wrong", "other")]
ORDER = ["damaged", "concurrent", "kills", "fsfaults", "registry"]


def main(outdir, known_file):
    known = []
    for line in open(known_file, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        cat, kind, pattern, what = line.split("\t")
        known.append((cat, kind, re.compile(pattern), what))
    rows = []
    for f in sorted(glob.glob(os.path.join(outdir, "*", "results.tsv"))):
        for line in open(f, encoding="utf-8", errors="replace"):
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 4:
                rows.append((parts + [""])[:5])
    runs = collections.Counter()
    faults = collections.defaultdict(set)  # (cat, kind) -> cases
    listed = []
    notes = []
    for cat, case, kind, detail, repro in rows:
        if kind == "run":
            runs[cat] += 1
        elif kind == "note":
            notes.append((cat, case, detail))
        else:
            faults[(cat, kind)].add(case)
            tag = "NEW"
            for kc, kk, kp, what in known:
                if kc == cat and kk == kind and (kp.search(case) or kp.search(detail)):
                    tag = "known: " + what
                    break
            listed.append((cat, kind, case, detail, repro, tag))
    cats = [c for c in ORDER if c in runs] + sorted(c for c in runs if c not in ORDER)
    head = ["category", "runs"] + [t for _, t in COLUMNS]
    table = [[c, str(runs[c])] + [str(len(faults[(c, k)])) for k, _ in COLUMNS] for c in cats]
    table.append(["all", str(sum(runs.values()))] +
                 [str(sum(len(faults[(c, k)]) for c in cats)) for k, _ in COLUMNS])
    widths = [max(len(r[i]) for r in [head] + table) for i in range(len(head))]
    fmt = lambda r: "| " + " | ".join(x.ljust(w) for x, w in zip(r, widths)) + " |"
    print(fmt(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in table:
        print(fmt(r))
    print("\n(cases with a fault of that kind; a run counts once per launch of vaxo)")
    if listed:
        print("\nFaults:")
        for cat, kind, case, detail, repro, tag in sorted(listed, key=lambda x: (x[5] != "NEW", x[0], x[1], x[2])):
            print("  [%s] %s %s %s: %s%s" % (tag if tag == "NEW" else "known", cat, kind, case, detail[:300],
                                          (" (reproducer: %s)" % repro) if repro else ""))
        new = sum(1 for x in listed if x[5] == "NEW")
        print("\n%d faults, %d of them not among the known ones" % (len(listed), new))
        seen = sorted({x[5] for x in listed if x[5] != "NEW"})
        for s in seen:
            print("  " + s)
    for cat, case, detail in notes:
        print("note: %s %s: %s" % (cat, case, detail))
    return 1 if listed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
