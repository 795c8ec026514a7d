#!/usr/bin/env python3
"""Generates the corpus of the form-streaming cross-check (scripts/check-forms-crosscheck.sh).

Writes text forms into two directories:
  t2b/   every value kind of the text form that the platform and Free Pascal convert alike to
         the binary form: integers of each width and 64-bit ones (decimal and $hex), floats,
         strings (quoted, '' escapes, #n characters, wide ones, + continuation, long ones),
         identifiers and dotted references, True/False/nil, sets, nested lists, binary data,
         collections, nested objects with inherited/inline and [n] positions, dotted names;
  b2t/   forms whose binary form Free Pascal also writes back as the platform's text: objects,
         integers, identifiers, sets, and strings of at most 64 printable characters without
         quotes, with #n characters and wide characters.
Usage: forms_corpus.py OUTDIR [COUNT]"""
import os
import random
import sys

out = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 150
rnd = random.Random(20240924)

WORDS = ["Left", "Top", "Width", "Caption", "Color", "Font", "Items", "Data", "Value", "Mode",
         "Style", "Hint", "Size", "Enabled", "NrOfRows", "RegExp", "Layer", "_x", "A1", "zz"]


def ident():
    w = rnd.choice(WORDS)
    return w if rnd.random() < 0.7 else w + str(rnd.randint(0, 99))


def integer(b2t=False):
    kind = rnd.randint(0, 6)
    if kind == 0:
        v = rnd.randint(-128, 127)
    elif kind == 1:
        v = rnd.choice([-129, 128, rnd.randint(-32768, 32767), -32768, 32767])
    elif kind == 2:
        v = rnd.choice([-32769, 32768, rnd.randint(-2**31, 2**31 - 1), -2**31, 2**31 - 1])
    elif kind == 3:
        v = rnd.choice([2**31, -2**31 - 1, rnd.randint(-2**63, 2**63 - 1), 2**63 - 1, -2**63])
    else:
        v = rnd.randint(-1000, 100000)
    if not b2t and rnd.random() < 0.15 and v >= 0:
        return "$" + format(v, "X")
    return str(v)


def floating():
    kind = rnd.randint(0, 4)
    if kind == 0:
        return str(rnd.randint(-1000, 1000)) + "." + str(rnd.randint(0, 999))
    if kind == 1:
        return "%.6E" % rnd.uniform(-1e10, 1e10)
    if kind == 2:
        return str(rnd.randint(1, 9)) + "E" + str(rnd.randint(-300, 300))
    if kind == 3:
        return "-0.000001"
    return str(rnd.randint(0, 99)) + "."


def string_part(wide_ok, b2t):
    """One token: a quoted run or #n characters."""
    if rnd.random() < 0.6:
        chars = []
        for _ in range(rnd.randint(0, 10 if b2t else 20)):
            c = rnd.choice(["a", "B", " ", "z", "0", ".", "-", "'"] if not b2t else ["a", "B", " ", "z", "0", "."])
            chars.append("''" if c == "'" else c)
        if not b2t and not wide_ok and rnd.random() < 0.2:
            chars.append(rnd.choice(["\xe9", "\xfc", "\xa0", "\xff"]))  # 8-bit text, kept as bytes
        return "'" + "".join(chars) + "'"
    out = ""
    for _ in range(rnd.randint(1, 3)):
        if wide_ok and rnd.random() < 0.3:
            out += "#" + str(rnd.choice([233, 300, 1000, 8364, 65535, 128]))
        else:
            # The platform writes a quote as #39 and character 127 as it is, Free Pascal as '' and
            # #127: those two stay out of the corpus of the binary-to-text direction.
            out += "#" + str(rnd.choice([0, 1, 9, 10, 13, 31, 65] if b2t else [0, 1, 9, 10, 13, 31, 39, 65, 127]))
    return out


def string_value(b2t=False):
    if not b2t and rnd.random() < 0.1:
        return "'" + "x" * rnd.choice([255, 256, 300, 1000]) + "'"
    wide = rnd.random() < 0.3
    if b2t:  # one token under 64 characters (written on one line), no quote in it
        parts = [string_part(wide, b2t) for _ in range(rnd.randint(1, 3))]
        for i in range(1, len(parts)):
            if parts[i - 1].endswith("'") and parts[i].startswith("'"):
                parts[i] = "#65" + parts[i]  # two quoted runs side by side would make a quote
        return "".join(parts)
    parts = ["".join(string_part(wide, b2t) for _ in range(rnd.randint(1, 3))) for _ in range(rnd.randint(1, 3))]
    return " +\r\n      ".join(parts)


def set_value():
    names = rnd.sample(["fsBold", "fsItalic", "fsUnderline", "akLeft", "akTop"], rnd.randint(0, 3))
    return "[" + ", ".join(names) + "]"


def value(depth, b2t):
    choices = ["int", "ident", "bool", "set", "string"]
    if not b2t:
        choices += ["float", "nil", "list", "binary", "collection", "ref"]
    kind = rnd.choice(choices)
    if kind == "int":
        return integer(b2t)
    if kind == "ident":
        return ident()
    if kind == "bool":
        return rnd.choice(["True", "False"])
    if kind == "set":
        return set_value()
    if kind == "string":
        return string_value(b2t)
    if kind == "float":
        return floating()
    if kind == "nil":
        return "nil"
    if kind == "ref":
        return ident() + "." + ident()
    if kind == "list":
        if depth > 2:
            return "()"
        items = [value(depth + 1, b2t) for _ in range(rnd.randint(0, 4))]
        return "(" + "".join("\r\n" + "  " * (depth + 3) + v for v in items) + ")"
    if kind == "binary":
        n = rnd.choice([0, 1, 5, 31, 32, 33, 100])
        data = "".join(format(rnd.randint(0, 255), "02X") for _ in range(n))
        return "{" + data + "}"
    # collection
    if depth > 2:
        return "<>"
    items = []
    for _ in range(rnd.randint(0, 3)):
        props = "".join("\r\n" + "  " * (depth + 4) + prop_line(depth + 1, b2t) for _ in range(rnd.randint(0, 3)))
        items.append("\r\n" + "  " * (depth + 3) + "item" + props + "\r\n" + "  " * (depth + 3) + "end")
    return "<" + "".join(items) + ">"


def prop_line(depth, b2t):
    name = ident()
    if not b2t and rnd.random() < 0.2:
        name += "." + ident()
    return name + " = " + value(depth, b2t)


def obj(depth, b2t, root=False):
    pad = "  " * depth
    head = "object"
    if not root and not b2t:
        head = rnd.choice(["object", "object", "object", "inherited", "inline"])
    name = "" if (not root and rnd.random() < 0.1) else ident() + str(depth)
    cls = "T" + ident()
    line = pad + head + " " + (name + ": " if name else "") + cls
    if not b2t and not root and name and rnd.random() < 0.2:  # Free Pascal: only after a name
        line += " [" + str(rnd.randint(0, 300)) + "]"
    lines = [line]
    for _ in range(rnd.randint(0, 6)):
        lines.append(pad + "  " + prop_line(depth, b2t))
    if depth < 3:
        for _ in range(rnd.randint(0, 2)):
            lines.append(obj(depth + 1, b2t))
    lines.append(pad + "end")
    return "\r\n".join(lines)


for sub, b2t in (("t2b", False), ("b2t", True)):
    os.makedirs(os.path.join(out, sub), exist_ok=True)
    for i in range(count):
        text = obj(0, b2t, root=True) + "\r\n"
        with open(os.path.join(out, sub, "form%03d.txt" % i), "wb") as f:
            f.write(text.encode("latin-1"))
