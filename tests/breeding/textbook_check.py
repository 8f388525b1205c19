#!/usr/bin/env python3
"""Holds `tamrik-cli testmate --tsv` to the textbook's test matings, worked out here on their
own: the young's pairs from the parents' gametes, the least number of young for the
confidence, and Bayes' rule for what a litter without the colour leaves. TAMRIK_CLI."""
import itertools
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

cli = sys.argv[1]

REGISTER = """id,sex,colour,sire,dam,genotype
X,m,Golden Agouti,,,AA CC EE GG P-
Hom,f,Argente Golden,,,AA CC EE GG pp
Car,f,Golden Agouti,,,AA CC EE GG P-
Other,m,Argente Golden,,,AA CC EE GG pp
Shown,f,Argente Golden,Other,Car,
Non,f,Golden Agouti,,,AA CC EE GG PP
Daughter,f,Golden Agouti,X,Non,
Sire2,m,Golden Agouti,,,AA CC EE GG P-
Shown2,m,Argente Golden,Sire2,Hom,
Y,m,Golden Agouti,Sire2,Car,AA CC EE GG P-
"""


def recessive_share(first, second):
    """The share of young pp from parents of these pairs ("Pp"), one allele of each."""
    young = [a + b for a, b in itertools.product(first, second)]
    return Fraction(sum(1 for pair in young if pair == "pp"), len(young))


def least_young(show, confidence, most=100):
    for n in range(1, most + 1):
        if 1 - (1 - show) ** n >= confidence:
            return n
    return None


def after(carrier, missed):
    return carrier * missed / (carrier * missed + 1 - carrier)


def decimal(value):
    """Four decimals, an exact half away from zero."""
    units = value * 10000
    whole = units.numerator * 2 + units.denominator
    rounded = whole // (2 * units.denominator)
    return "%d.%04d" % divmod(rounded, 10000)


def expected_lines(animal, carrier, confidence, mates):
    """mates: (id, chance that a young shows p given the animal is Pp, share of the animal's
    carrying states in which the mate can show it at all)."""
    rows = []
    for mate, show, share in mates:
        n = least_young(show, confidence) if share == 1 else None
        at = n if n else 100
        detection = share * (1 - (1 - show) ** at)
        rows.append((n is None, n or 0, -detection if n is None else 0, mate, n, detection))
    rows.sort(key=lambda row: row[:3])
    return [
        "\t".join([animal, "p", decimal(carrier), mate, str(n) if n else "", decimal(detection),
                   decimal(after(carrier, 1 - detection)) if n else ""])
        for _, _, _, mate, n, detection in rows
    ]


def run(path, *arguments):
    done = subprocess.run([cli, "testmate", str(path), *arguments, "--tsv"],
                          capture_output=True, text=True, check=True)
    lines = done.stdout.split("\n")
    assert lines[0] == "animal\tallele\tcarrier\tmate\tyoung\tdetection\tcarrier_after", lines[0]
    return lines[1:-1]


failures = 0
with tempfile.TemporaryDirectory() as folder:
    path = Path(folder) / "textbook.csv"
    path.write_text(REGISTER, encoding="utf-8")
    homozygous = recessive_share("Pp", "pp")
    carrier_mate = recessive_share("Pp", "Pp")
    assert least_young(homozygous, Fraction(95, 100)) == 5
    assert least_young(carrier_mate, Fraction(95, 100)) == 11
    # A founder "P-": PP or Pp, equally likely.
    founder = Fraction(1, 2)
    # A Golden Agouti young of two carriers: Pp in two of its three possible cases.
    of_carriers = Fraction(2, 4) / Fraction(3, 4)
    checks = [
        (("X", "--mates", "Hom,Car,Daughter,Non"), "X", founder, Fraction(95, 100),
         [("Hom", homozygous, 1), ("Car", carrier_mate, 1), ("*", homozygous, 1),
          # The daughter is Pp with chance 1/2 when X is.
          ("Daughter", carrier_mate, Fraction(1, 2)), ("Non", Fraction(0), 1)]),
        (("X", "--mates", "Hom,Car", "--confidence", "0.99"), "X", founder, Fraction(99, 100),
         [("Hom", homozygous, 1), ("Car", carrier_mate, 1), ("*", homozygous, 1)]),
        (("Y", "--mates", "Hom,Car"), "Y", of_carriers, Fraction(95, 100),
         [("Hom", homozygous, 1), ("Car", carrier_mate, 1), ("*", homozygous, 1)]),
    ]
    for arguments, animal, carrier, confidence, mates in checks:
        got = run(path, *arguments)
        want = expected_lines(animal, carrier, confidence, mates)
        if got != want:
            failures += 1
            print("testmate %s:\n  got  %s\n  want %s" % (" ".join(arguments), got, want))
print("%d of %d textbook checks differ" % (failures, len(checks)))
sys.exit(1 if failures else 0)
