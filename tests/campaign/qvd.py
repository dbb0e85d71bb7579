#!/usr/bin/env python3
"""Task files and reports for the reliability campaign.

  qvd.py dump TASK                       the records of a task file
  qvd.py variant BASE OUT [--load KPA] [--div N M] [--modulus E]
                                         the shipped example with other values
  qvd.py damage OUTDIR COUNT SEED BASE... damaged copies of the bases
  qvd.py report FILE                     "ok" or what is wrong with an RTF report
  qvd.py summary FILE                    "ok", "stars" or what is wrong with vaxoerge.dat

Task files are length-framed records: 4-byte length L, L bytes, L again.
"""
import hashlib
import math
import os
import random
import struct
import sys


def records(data):
    """(offset, length) of each record; raises ValueError on bad framing."""
    out = []
    i = 0
    while i < len(data):
        if i + 4 > len(data):
            raise ValueError("truncated")
        (n,) = struct.unpack_from("<i", data, i)
        if n < 0 or i + 8 + n > len(data):
            raise ValueError("bad length at %d" % i)
        out.append((i, n))
        i += 8 + n
    return out


def is_text(body):
    return len(body) >= 40 and all(32 <= c < 127 or c >= 160 for c in body)


def frame(body):
    return struct.pack("<i", len(body)) + body + struct.pack("<i", len(body))


def bodies(data):
    return [data[o + 4:o + 4 + n] for o, n in records(data)]


# --------------------------------------------------------------- variants
# The shipped example: one layer (record 41), one rectangle whose divisions
# are record 57 and whose single load step is record 58.
EX_LAYER, EX_DIV, EX_STEP = 41, 57, 58


def variant(base, out, load=None, div=None, modulus=None):
    b = bodies(open(base, "rb").read())
    if len(b[EX_DIV]) != 8 or len(b[EX_STEP]) != 24 or len(b[EX_LAYER]) != 20:
        sys.exit("variant: %s is not laid out like the shipped example" % base)
    if load is not None:
        b[EX_STEP] = struct.pack("<f", load) + b[EX_STEP][4:]
    if div is not None:
        b[EX_DIV] = struct.pack("<ii", div[0], div[1])
    if modulus is not None:
        b[EX_LAYER] = b[EX_LAYER][:12] + struct.pack("<ff", modulus, modulus)
    open(out, "wb").write(b"".join(frame(x) for x in b))


# ---------------------------------------------------------------- damage
EXTREME_INTS = {"0": 0, "m1": -1, "intmax": 2**31 - 1, "intmin": -2**31, "1e6": 1000000}
EXTREME_FLOATS = {"f0": 0.0, "fm1": -1.0, "f1e30": 1e30, "fm1e30": -1e30, "nan": float("nan"),
                  "inf": float("inf"), "f1e-40": 1e-40}


def damage(outdir, count, seed, bases):
    rng = random.Random(seed)
    os.makedirs(outdir, exist_ok=True)
    made = {}

    def keep(name, data):
        h = hashlib.md5(data).hexdigest()
        if h in made.values():
            return
        made[name] = h
        open(os.path.join(outdir, name + ".qvd"), "wb").write(data)

    per_base = max(1, count // len(bases))
    for base in bases:
        tag = os.path.splitext(os.path.basename(base))[0].replace("_", "")
        data = open(base, "rb").read()
        recs = records(data)
        numeric = [k for k, (o, n) in enumerate(recs) if n >= 4 and not is_text(data[o + 4:o + 4 + n])]
        kinds = []
        # Cut: at record boundaries, inside length fields and data, empty.
        ends = [o for o, n in recs] + [len(data)]
        for _ in range(per_base * 2 // 10):
            r = rng.random()
            if r < 0.4:
                at = rng.choice(ends[:-1])
            elif r < 0.55:
                at = rng.choice(ends[:-1]) + rng.randint(1, 3)
            else:
                at = rng.randrange(0, len(data))
            kinds.append(("cut%d" % at, data[:at]))
        # Bytes flipped: one bit, or a few random bytes.
        for _ in range(per_base * 2 // 10):
            d = bytearray(data)
            if rng.random() < 0.6:
                p = rng.randrange(len(d))
                d[p] ^= 1 << rng.randrange(8)
                kinds.append(("bit%d" % p, bytes(d)))
            else:
                ps = [rng.randrange(len(d)) for _ in range(rng.randint(2, 8))]
                for p in ps:
                    d[p] = rng.randrange(256)
                kinds.append(("bytes%d" % ps[0], bytes(d)))
        # Records duplicated, dropped, or their framing changed.
        for _ in range(per_base * 15 // 100):
            k = rng.randrange(len(recs))
            o, n = recs[k]
            whole = data[o:o + 8 + n]
            r = rng.random()
            if r < 0.5:
                kinds.append(("dup%d" % k, data[:o + 8 + n] + whole + data[o + 8 + n:]))
            elif r < 0.7:
                kinds.append(("drop%d" % k, data[:o] + data[o + 8 + n:]))
            else:
                delta = rng.choice([1, -1, 4, -4, 2**30])
                d = bytearray(data)
                struct.pack_into("<i", d, o, n + delta)
                kinds.append(("len%d_%+d" % (k, delta), bytes(d)))
        # Items of numeric records set to extremes.
        for _ in range(per_base - len(kinds)):
            k = rng.choice(numeric)
            o, n = recs[k]
            item = rng.randrange(n // 4)
            d = bytearray(data)
            if rng.random() < 0.5:
                name, v = rng.choice(sorted(EXTREME_INTS.items()))
                struct.pack_into("<i", d, o + 4 + 4 * item, v)
            else:
                name, v = rng.choice(sorted(EXTREME_FLOATS.items()))
                struct.pack_into("<f", d, o + 4 + 4 * item, v)
            kinds.append(("item%d.%d_%s" % (k, item, name), bytes(d)))
        for name, d in kinds:
            keep("%s_%s" % (tag, name), d)
    return len(made)


# ---------------------------------------------------------------- checks
def report_fault(path):
    """None when the report is a whole RTF document, else what is wrong."""
    try:
        data = open(path, "rb").read()
    except OSError as e:
        return "unreadable (%s)" % e.strerror
    if not data.startswith(b"{\\rtf1"):
        return "does not start with {\\rtf1"
    depth = 0
    i = 0
    n = len(data)
    while i < n:
        c = data[i]
        if c == 0x5C:  # backslash: skip the escaped character
            i += 2
            continue
        if c == 0x7B:
            depth += 1
        elif c == 0x7D:
            depth -= 1
            if depth < 0:
                return "brace closes below depth 0 at %d" % i
            if depth == 0 and data[i + 1:].strip():
                return "text after the closing brace at %d" % i
        i += 1
    if depth != 0:
        return "braces do not balance (depth %d at the end)" % depth
    if not data.rstrip().endswith(b"}"):
        return "does not end with }"
    return None


def summary_fault(path):
    """None for one line of 100 characters with four numbers; 'stars' for
    asterisk fields; else what is wrong."""
    try:
        data = open(path, "rb").read()
    except OSError:
        return "missing"
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    if not lines:
        return "empty"
    for line in lines:
        line = line.rstrip(b"\r")
        if len(line) != 100:
            return "line of %d characters" % len(line)
        for col in (0, 10, 20, 30):
            field = line[col:col + 10].strip()
            if b"*" in field:
                return "stars"
            try:
                v = float(field)
            except ValueError:
                return "field at column %d is %r" % (col + 1, field)
            if not math.isfinite(v):
                return "field at column %d is %r" % (col + 1, field)
    return None


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    cmd = argv[1]
    if cmd == "dump":
        data = open(argv[2], "rb").read()
        for k, (o, n) in enumerate(records(data)):
            body = data[o + 4:o + 4 + n]
            if is_text(body):
                print(k, o, n, repr(body.rstrip()))
            else:
                ints = [struct.unpack_from("<i", body, j)[0] for j in range(0, n - n % 4, 4)]
                fl = ["%g" % struct.unpack_from("<f", body, j)[0] for j in range(0, n - n % 4, 4)]
                print(k, o, n, ints[:10], fl[:10])
    elif cmd == "variant":
        args = argv[4:]
        opts = {}
        while args:
            a = args.pop(0)
            if a == "--load":
                opts["load"] = float(args.pop(0))
            elif a == "--div":
                opts["div"] = (int(args.pop(0)), int(args.pop(0)))
            elif a == "--modulus":
                opts["modulus"] = float(args.pop(0))
            else:
                sys.exit("variant: unknown option " + a)
        variant(argv[2], argv[3], **opts)
    elif cmd == "damage":
        print(damage(argv[2], int(argv[3]), int(argv[4]), argv[5:]))
    elif cmd == "report":
        f = report_fault(argv[2])
        print(f or "ok")
        return 0 if f is None else 1
    elif cmd == "summary":
        f = summary_fault(argv[2])
        print(f or "ok")
        return 0 if f is None else 1
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
