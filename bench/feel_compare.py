#!/usr/bin/env python3
"""Judges whether a physics change keeps the game's feel, against null runs of the old build.

Rounding alone moves a marble's path: the same build with the whole field shifted by a
millimetre moves some single drops by a fifth of a second and a seed's lost-marble share by
several points. So a change is not held to a fixed bound but to what such shifts move. The old
build runs the game-feel cases (bench/GameFeelBench.cpp) with the field shifted by each of
--shifts millimetres (the null runs). The order in which Box2D solves a marble's contacts moves
paths further than such shifts do, so the old build also runs with its walls remade in other
orders (--orders, each with a shift of its own: the same walls, each wall's two chains made the
other way round and a piece's colliders made in a shuffled order), and each --old-variant runs
unshifted; all of these are null runs. The candidate runs unshifted. A change keeps the feel
when

  (a) every single drop that finished in every null run still finishes, in a time within the
      null runs' range for that drop widened by --drop-margin seconds on either side;
  (b) the five-dispenser runs' income, mean traversal time and lost-marble share, each averaged
      over the seeds, lie within the null runs' range of those averages;
  (c) so does the lost-marble share of the long soak runs;
  (d) no place (the entrance or exit of a piece type, where lost marbles were last seen) holds
      a share of all lost marbles more than --place-margin above the most any null run gave it
      while also losing more marbles than any null run lost there.

The runs are kept in --out as JSON (one file per build, shift and case), so the null runs of
one old build serve several candidates: --reuse skips a run whose file is there.

  bench/feel_compare.py --old OLD/tumblewick_bench --new NEW/tumblewick_bench \\
      --out /tmp/feel --cores 5-8 --jobs 4

Both binaries read the content they were built with (TUMBLEWICK_CONTENT_DIR). The exit status
is 0 when every criterion passes, 1 otherwise.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
from statistics import mean

DROPS = ["BM_FeelSingleDrop/mirrored:0", "BM_FeelSingleDrop/mirrored:1"]
RUN = "BM_FeelFiveDispenserRun"
SOAK = "BM_FeelSoak"


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--old", required=True, help="the old build's tumblewick_bench")
    p.add_argument("--new", help="the candidate's tumblewick_bench (omit for null runs only)")
    p.add_argument("--old-variant", action="append", default=[], metavar="LABEL=BENCH",
                   help="another build of the old game (e.g. the same shapes made in another "
                        "order), run unshifted; its runs join the null runs")
    p.add_argument("--out", required=True, help="folder for the runs' JSON files")
    p.add_argument("--label", default="new", help="the candidate's name in --out")
    p.add_argument("--shifts", default="0,1,2,3,4", help="null runs' field shifts, mm")
    p.add_argument("--orders", default="1@1,2@2,3@3,4@4", metavar="N@MM,...",
                   help="null runs of the old build with its walls remade in order N "
                        "(TUMBLEWICK_FEEL_ORDER: odd N makes each wall's chains the other way "
                        "round, every N shuffles a piece's colliders) and the field shifted MM "
                        "mm; empty for none")
    p.add_argument("--new-shifts", default="0", help="the candidate's field shifts, mm")
    p.add_argument("--seeds", default="1,2,3,4", help="five-dispenser seeds")
    p.add_argument("--soak-seeds", default="5,6", help="soak seeds")
    p.add_argument("--drop-margin", type=float, default=0.05, help="seconds, criterion (a)")
    p.add_argument("--place-margin", type=float, default=0.05, help="share, criterion (d)")
    p.add_argument("--cores", help="taskset core list for every run, e.g. 5-8")
    p.add_argument("--jobs", type=int, default=1, help="runs side by side")
    p.add_argument("--reuse", action="store_true", help="keep runs already in --out")
    return p.parse_args()


def cases(args):
    runs = [f"{RUN}/seed:{s}" for s in args.seeds.split(",")]
    soaks = [f"{SOAK}/seed:{s}" for s in args.soak_seeds.split(",")]
    return DROPS + runs + soaks


def run_case(args, label, binary, shift, order, case):
    name = label if order == "0" else f"{label}-order{order}"
    path = os.path.join(args.out, f"{name}-shift{shift}-{case.replace('/', '-')}.json")
    if not (args.reuse and os.path.exists(path)):
        env = dict(os.environ, TUMBLEWICK_FEEL_SHIFT_MM=shift, TUMBLEWICK_FEEL_ORDER=order,
                   SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
        env.pop("TUMBLEWICK_BENCH_STEPS", None)
        cmd = [binary, f"--benchmark_filter=^{case}/", "--benchmark_format=json",
               f"--benchmark_out={path}.part", "--benchmark_out_format=json"]
        if args.cores:
            cmd = ["taskset", "-c", args.cores] + cmd
        subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL)
        os.replace(path + ".part", path)
    with open(path) as f:
        found = json.load(f)["benchmarks"]
    if len(found) != 1:
        sys.exit(f"{path}: expected one result for {case}, found {len(found)}")
    return found[0]


def collect(args, configs):
    """{name: {case: counters}} for configs {name: (label, binary, shift, order)}, all run in one
    pool so the long cases of one do not hold up the others."""
    jobs = [(name, c) for name in configs for c in cases(args)]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        done = pool.map(lambda nc: run_case(args, *configs[nc[0]], nc[1]), jobs)
        results = {}
        for (name, case), bench in zip(jobs, done):
            results.setdefault(name, {})[case] = bench
    return results


def drops(result):
    """{drop name: (seconds or None when it did not pass, reached the goal)}."""
    out = {}
    for case in DROPS:
        side = "mirrored" if case.endswith(":1") else "plain"
        counters = result[case]
        for key, value in counters.items():
            if key.endswith("_s"):
                code = key[:-2]
                goal = counters.get(code + "_goal", 0) == 1
                out[f"{code} {side}"] = (value if value >= 0 else None, goal)
    return out


def runs(result, name):
    return [b for case, b in result.items() if case.startswith(name + "/")]


def averages(result, name):
    rs = runs(result, name)
    return {k: mean(r[k] for r in rs) for k in ("income", "travel_s", "lost_share")}


def places(result, name):
    """Lost marbles by place over the runs of one case: {place: count}."""
    counts = {}
    for b in runs(result, name):
        for key, value in b.items():
            if key.startswith("lost_after_"):
                place = key[len("lost_after_"):]
                counts[place] = counts.get(place, 0) + int(value)
    return counts


def span(values):
    return min(values), max(values)


def fmt(x, digits=3):
    return "-" if x is None else f"{x:.{digits}g}" if abs(x) >= 1e6 else f"{x:.{digits}f}"


def judge(null, new, drop_margin, place_margin):
    ok = {}
    nulls = list(null)
    cands = list(new)
    print("(a) single drops, s through the piece (G: reached the goal)")
    print(f"  {'drop':<16} {'null runs':<15} {'candidate':<22} verdict")
    null_drops = [drops(null[s]) for s in nulls]
    new_drops = [drops(new[s]) for s in cands]
    failed = []
    # Times are whole frames: a drop exactly drop_margin outside the range is within it.
    margin = drop_margin + 1e-6
    for name in null_drops[0]:
        times = [d[name][0] for d in null_drops]
        always = all(t is not None and d[name][1] for t, d in zip(times, null_drops))
        known = [t for t in times if t is not None]
        lo, hi = span(known) if known else (None, None)
        cand = [d[name] for d in new_drops]
        good = True
        for t, goal in cand:
            if always and (t is None or not goal):
                good = False
            elif t is not None and known and not lo - margin <= t <= hi + margin:
                good = False
        shown = ", ".join(fmt(t) + ("G" if g else "") for t, g in cand)
        rng = f"{fmt(lo)}-{fmt(hi)}" + ("" if always else " (not all)")
        print(f"  {name:<16} {rng:<15} {shown:<22} {'ok' if good else 'FAIL'}")
        if not good:
            failed.append(name)
    ok["a"] = not failed

    for key, name in (("b", RUN), ("c", SOAK)):
        figures = ("income", "travel_s", "lost_share") if key == "b" else ("lost_share",)
        print(f"({key}) {name}, averaged over seeds")
        verdict = True
        for figure in figures:
            lo, hi = span([averages(null[s], name)[figure] for s in nulls])
            cand = [averages(new[s], name)[figure] for s in cands]
            good = all(lo <= c <= hi for c in cand)
            verdict &= good
            print(f"  {figure:<12} null {fmt(lo, 4)}-{fmt(hi, 4)}  candidate "
                  f"{', '.join(fmt(c, 4) for c in cand)}  {'ok' if good else 'FAIL'}")
        for s in nulls:
            per_seed = [f"{b['lost_share']:.3f}" for b in runs(null[s], name)]
            print(f"    null run {s}, lost share by seed: {' '.join(per_seed)}")
        for s in cands:
            per_seed = [f"{b['lost_share']:.3f}" for b in runs(new[s], name)]
            print(f"    candidate {s}, lost share by seed: {' '.join(per_seed)}")
        ok[key] = verdict

    verdict = True
    for name in (RUN, SOAK):
        print(f"(d) {name}: where lost marbles were last seen (I/O: entrance/exit), seeds pooled")
        null_places = [places(null[s], name) for s in nulls]
        new_places = [places(new[s], name) for s in cands]
        every = sorted(set().union(*null_places, *new_places))
        print(f"  {'place':<8} {'null count':<11} {'null share':<12} {'candidate':<20} verdict")
        for place in every:
            counts = [p.get(place, 0) for p in null_places]
            shares = [p.get(place, 0) / max(1, sum(p.values())) for p in null_places]
            seen = [(p.get(place, 0), p.get(place, 0) / max(1, sum(p.values())))
                    for p in new_places]
            good = all(not (sh > max(shares) + place_margin and n > max(counts))
                       for n, sh in seen)
            verdict &= good
            if max(counts) == 0 and all(n == 0 for n, _ in seen):
                continue
            shown = ", ".join(f"{n} ({sh:.3f})" for n, sh in seen)
            count_range = f"{min(counts)}-{max(counts)}"
            share_range = f"{min(shares):.3f}-{max(shares):.3f}"
            print(f"  {place:<8} {count_range:<11} {share_range:<12} {shown:<20} "
                  f"{'ok' if good else 'FAIL'}")
    ok["d"] = verdict
    print("verdict: " + ", ".join(f"({k}) {'pass' if v else 'FAIL'}" for k, v in ok.items()))
    return all(ok.values())


def main():
    args = parse_args()
    os.makedirs(args.out, exist_ok=True)
    shifts = args.shifts.split(",")
    nulls = {f"{s} mm": ("old", args.old, s, "0") for s in shifts}
    for item in filter(None, args.orders.split(",")):
        order, shift = item.split("@")
        nulls[f"order {order}, {shift} mm"] = ("old", args.old, shift, order)
    for variant in args.old_variant:
        label, binary = variant.split("=", 1)
        nulls[label] = (label, binary, "0", "0")
    cands = {f"{s} mm": (args.label, args.new, s, "0") for s in args.new_shifts.split(",")
             if args.new}
    results = collect(args, {**nulls, **{"new " + k: v for k, v in cands.items()}})
    null = {name: results[name] for name in nulls}
    if args.new:
        new = {name: results["new " + name] for name in cands}
    else:
        print(f"null runs only: the 'candidate' is the old build at {shifts[0]} mm")
        new = {f"{shifts[0]} mm": null[f"{shifts[0]} mm"]}
    return 0 if judge(null, new, args.drop_margin, args.place_margin) else 1


if __name__ == "__main__":
    sys.exit(main())
