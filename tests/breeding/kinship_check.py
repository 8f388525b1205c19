#!/usr/bin/env python3
"""Holds tamrik-cli kinship and plan --diversity to figures worked out here on their own: the
tabular method of kinship with exact fractions over whole random registers, the founders'
shares from each animal's genes, and the inbreeding of brother-sister mating as textbooks
tabulate it. Usage: kinship_check.py TAMRIK_CLI"""
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

STATUS = {"": True, "alive": True, "Lebt": True, "dead": False, "TOT": False, "sold": False,
          "verkauft": False, "gone": False, " abgegeben ": False}


def decimal(value):
    """Four decimals, an exact half away from zero."""
    units = (value * 10000 * 2 + 1) // 2
    return f"{units // 10000}.{units % 10000:04d}"


def cell(value):
    return f"{value.numerator}/{value.denominator}\t{decimal(value)}"


def generate(rng, animals):
    """Animals as (id, sex, sire, dam, status) in an order that is not always parents first."""
    records = []
    for index in range(animals):
        sex = rng.choice("mf")
        sire = dam = None
        if index >= 6 and rng.random() < 0.85:
            males = [r for r in records if r[1] == "m"]
            females = [r for r in records if r[1] == "f"]
            if males and females:
                # Mostly recent animals, as generations follow each other.
                sire = rng.choice(males[-12:])[0] if rng.random() < 0.9 else None
                dam = rng.choice(females[-12:])[0]
        status = rng.choice(list(STATUS)) if index < animals - 10 else ""
        records.append((f"a{index}", sex, sire, dam, status))
    order = records[:]
    rng.shuffle(order)
    return records, order


def tabular(records):
    """The kinship of every two animals, parents first (the records are in that order)."""
    position = {r[0]: i for i, r in enumerate(records)}
    n = len(records)
    f = [[Fraction(0)] * n for _ in range(n)]
    for i, (_, _, sire, dam, _) in enumerate(records):
        s = position.get(sire)
        d = position.get(dam)
        for j in range(i):
            value = Fraction(0)
            if s is not None:
                value += f[s][j] / 2
            if d is not None:
                value += f[d][j] / 2
            f[i][j] = f[j][i] = value
        f[i][i] = (1 + (f[s][d] if s is not None and d is not None else Fraction(0))) / 2
    return f


def genes(records):
    """Each animal's share of genes from each founder; a missing parent's half is its own."""
    position = {r[0]: i for i, r in enumerate(records)}
    shares = []
    for i, (_, _, sire, dam, _) in enumerate(records):
        share = {}
        for parent in (sire, dam):
            if parent is None:
                share[i] = share.get(i, 0) + Fraction(1, 2)
            else:
                for founder, part in shares[position[parent]].items():
                    share[founder] = share.get(founder, 0) + part / 2
        shares.append(share)
    return shares


def expected_kinship(records, order):
    f = tabular(records)
    living = [i for i, r in enumerate(records) if STATUS[r[4]]]
    m = len(living)
    mean = {i: sum(f[i][j] for j in living) / m for i in living}
    mean_of_means = sum(mean.values()) / m
    position = {r[0]: i for i, r in enumerate(records)}
    lines = ["section\tanimal\titem\tfraction\tvalue"]
    for record in order:
        i = position[record[0]]
        if STATUS[record[4]]:
            sire, dam = record[2], record[3]
            inbreeding = f[position[sire]][position[dam]] if sire and dam else Fraction(0)
            lines.append(f"animal\t{record[0]}\tinbreeding\t{cell(inbreeding)}")
            lines.append(f"animal\t{record[0]}\tmean_kinship\t{cell(mean[i])}")
    shares = genes(records)
    for record in order:
        founder = position[record[0]]
        share = sum(shares[i].get(founder, 0) for i in living) / m
        if share > 0:
            lines.append(f"founder\t{record[0]}\trepresentation\t{cell(share)}")
    lines.append(f"colony\t\tgene_diversity\t{cell(1 - mean_of_means)}")
    lines.append(f"colony\t\tfounder_genome_equivalents\t{cell(1 / (2 * mean_of_means))}")
    return "\n".join(lines) + "\n", f, living


def diversity_after(f, living, sire, dam):
    """The gene diversity with a young of the two among the living, by the tabular rule."""
    young = [(f[sire][j] + f[dam][j]) / 2 for j in living]
    total = sum(f[i][j] for i in living for j in living) + 2 * sum(young)
    total += (1 + f[sire][dam]) / 2
    return 1 - total / (len(living) + 1) ** 2


def run(cli, *arguments):
    done = subprocess.run([cli, *arguments], capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"{' '.join(arguments)}: exit {done.returncode}: {done.stderr}")
    return done.stdout


def write(folder, name, order):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        file.write("id,sex,sire,dam,status\n")
        for animal, sex, sire, dam, status in order:
            file.write(f"{animal},{sex},{sire or ''},{dam or ''},{status}\n")
    return path


def check_generated(cli, folder, failures):
    for seed in range(4):
        rng = random.Random(seed)
        records, order = generate(rng, 160)
        path = write(folder, f"random{seed}.csv", order)
        expected, f, living = expected_kinship(records, order)
        got = run(cli, "kinship", path, "--tsv")
        if got != expected:
            failures.append(f"seed {seed}: kinship differs")
            first = next(i for i, (a, b) in enumerate(zip(got.split("\n"),
                                                             expected.split("\n"))) if a != b)
            failures.append(f"  got      {got.split(chr(10))[first]!r}\n"
                            f"  expected {expected.split(chr(10))[first]!r}")
        # Some living sires and dams, every pair of them ranked by the diversity kept.
        position = {r[0]: i for i, r in enumerate(records)}
        sires = [r[0] for r in order if r[1] == "m" and STATUS[r[4]]][:6]
        dams = [r[0] for r in order if r[1] == "f" and STATUS[r[4]]][:6]
        got = run(cli, "plan", path, "--diversity", "--sires", ",".join(sires), "--dams",
                  ",".join(dams), "--top", "100", "--tsv").split("\n")[1:-1]
        pairs = got[0::2]
        if len(pairs) != len(sires) * len(dams):
            failures.append(f"seed {seed}: {len(pairs)} pairs ranked")
        values = []
        for line in pairs:
            _, sire, dam, _, fraction, _ = line.split("\t")
            value = diversity_after(f, living, position[sire], position[dam])
            values.append(value)
            if fraction != f"{value.numerator}/{value.denominator}":
                failures.append(f"seed {seed}: diversity after {sire} x {dam}: {fraction}, "
                                f"expected {value}")
        if values != sorted(values, reverse=True):
            failures.append(f"seed {seed}: pairs not ranked by diversity")


def check_textbook(cli, folder, failures):
    # Brother and sister mated each generation: F of the young 0, .250, .375, .500, .594,
    # .672, .734 (the textbook table of regular inbreeding).
    table = ["0.0000", "0.2500", "0.3750", "0.5000", "0.5938", "0.6719", "0.7344"]
    order = [("S0", "m", None, None, "dead"), ("D0", "f", None, None, "dead")]
    for generation in range(1, len(table) + 1):
        sire, dam = f"S{generation - 1}", f"D{generation - 1}"
        order.append((f"S{generation}", "m", sire, dam, "tot"))
        order.append((f"D{generation}", "f", sire, dam, "tot"))
    living = [f"L{generation}" for generation in range(len(table))]
    for generation, animal in enumerate(living):
        order.append((animal, "m", f"S{generation}", f"D{generation}", ""))
    got = run(cli, "kinship", write(folder, "sibmating.csv", order), "--tsv")
    for animal, value in zip(living, table):
        if f"animal\t{animal}\tinbreeding\t" not in got or \
                not any(line.startswith(f"animal\t{animal}\tinbreeding\t") and
                        line.endswith("\t" + value) for line in got.split("\n")):
            failures.append(f"{animal}: inbreeding is not {value}")
    # N unrelated founders alive: GD 1 - 1/(2N), FGE N.
    order = [(f"F{i}", "mf"[i % 2], None, None, "") for i in range(7)]
    got = run(cli, "kinship", write(folder, "founders.csv", order), "--tsv")
    for line in ("colony\t\tgene_diversity\t13/14\t0.9286",
                 "colony\t\tfounder_genome_equivalents\t7/1\t7.0000"):
        if line not in got.split("\n"):
            failures.append(f"founders: no line {line!r}")


def main():
    cli = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        check_generated(cli, folder, failures)
        check_textbook(cli, folder, failures)
    if failures:
        print("\n".join(failures))
        return 1
    print("kinship, diversity and founders' shares agree with the tabular method")
    return 0


if __name__ == "__main__":
    sys.exit(main())
