#!/usr/bin/env bash
# Checks that every #include in src/<folder> and include/vyrkestrum/<folder> (and the module
# headers include/vyrkestrum/VYR_*.h) follows an arrow of the table "Dependencies between
# folders" in docs/README.md, and that inside the host layer every include between its services
# (src/host/<service>/, and the public headers include/vyrkestrum/host/ that the table "Services
# of the host layer" gives each service) follows an arrow of that table. Fails, naming file,
# line and arrow, on any include the tables do not allow, and on a folder or public host header
# the tables do not list.
# Usage: bash scripts/check-deps.sh [repository root]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
exec python3 - "$root" <<'PYTHON'
import os
import re
import sys

root = sys.argv[1]
readme = os.path.join(root, "docs", "README.md")

# Module headers belong to the folder of their module.
MODULE_FOLDERS = {
    "VYR_vyrbase.h": "foundation", "VYR_univconst.h": "foundation", "VYR_vyrcolors.h": "colours",
    "VYR_stringl.h": "strings", "VYR_streams.h": "streams", "VYR_htmlsupport.h": "html",
    "VYR_filesys.h": "filesys", "VYR_dstruct.h": "dstruct", "VYR_cpuid.h": "cpuid",
}


def table_rows(heading, columns):
    """The body rows of the table under the heading that contains HEADING, each as its first
    COLUMNS cells, every cell a set of the comma-separated names in it (back-quotes dropped)."""
    rows, in_section, header_seen = [], False, False
    with open(readme, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                in_section, header_seen = heading in line, False
                continue
            if not in_section or not line.startswith("|"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if not header_seen or len(cells) < columns or set(cells[0]) <= set("-: "):
                header_seen = True  # the header row, then the rule below it
                continue
            rows.append([{t.strip().strip("`") for t in c.split(",")} - {"", "-", "—"} for c in cells[:columns]])
    if not rows:
        sys.exit(f"check-deps: no table '{heading}' in {readme}")
    return rows


def read_table():
    """The rows of the table under the heading "Dependencies between folders": folder -> set of
    allowed targets (a folder name, or folder/file for a single header)."""
    allowed = {}
    for (folder,), targets in ((r[0], r[1]) for r in table_rows("Dependencies between folders", 2)):
        bad = [t for t in targets if not re.fullmatch(r"[a-z][a-z0-9_]*(/[A-Za-z0-9_./]+)?", t)]
        if bad:
            sys.exit(f"check-deps: cannot read {bad} in the row of '{folder}' in {readme}")
        allowed[folder] = targets
    return allowed


def folder_of(include, allowed):
    """(folder, path inside it) an include names, or None for headers outside the library."""
    parts = include.split("/")
    if parts[0] == "vyrkestrum":
        if len(parts) == 2:
            return (MODULE_FOLDERS.get(parts[1], "?" + parts[1]), parts[1])
        return (parts[1], "/".join(parts[2:]))
    if len(parts) > 1 and (parts[0] in allowed or os.path.isdir(os.path.join(root, "src", parts[0]))):
        return (parts[0], "/".join(parts[1:]))
    return None


def sources():
    """(folder, file) for every file the check covers."""
    for base in (os.path.join(root, "src"), os.path.join(root, "include", "vyrkestrum")):
        if not os.path.isdir(base):
            continue
        for name in sorted(os.listdir(base)):
            path = os.path.join(base, name)
            if os.path.isdir(path):
                for dirpath, _, files in os.walk(path):
                    for f in sorted(files):
                        if f.endswith((".h", ".hpp", ".cpp", ".inc")):
                            yield name, os.path.join(dirpath, f)
            elif name in MODULE_FOLDERS:
                yield MODULE_FOLDERS[name], path


def read_services():
    """The rows of the table under the heading "Services of the host layer": service -> (set of
    public headers in include/vyrkestrum/host/, set of services it may use)."""
    return {service.rstrip("/"): (headers, uses)
            for (service,), headers, uses in table_rows("Services of the host layer", 3)}


def check_host_services(problems):
    """Includes between the host layer's services follow the arrows of their table."""
    services = read_services()
    header_service = {h: s for s, (headers, _) in services.items() for h in headers}
    host_src = os.path.join(root, "src", "host")
    host_inc = os.path.join(root, "include", "vyrkestrum", "host")
    files = []
    for name in sorted(os.listdir(host_src)):
        path = os.path.join(host_src, name)
        if not os.path.isdir(path):
            problems.append(f"src/host/{name}: a host file outside any service folder")
        elif name not in services:
            problems.append(f"src/host/{name}: service '{name}' has no row in the host table")
        else:
            for dirpath, _, names in os.walk(path):
                files += [(name, os.path.join(dirpath, f)) for f in sorted(names)]
    for name in sorted(os.listdir(host_inc)):
        if name not in header_service:
            problems.append(f"include/vyrkestrum/host/{name}: public header of no service in the host table")
        else:
            files.append((header_service[name], os.path.join(host_inc, name)))
    for service, path in files:
        rel = os.path.relpath(path, root)
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = include_re.match(line)
                if not m:
                    continue
                parts = m.group(1).split("/")
                if parts[:2] == ["vyrkestrum", "host"] and len(parts) == 3:
                    to = header_service.get(parts[2], "?" + parts[2])
                elif parts[0] == "host" and len(parts) > 2:
                    to = parts[1]
                else:
                    continue
                if to != service and to not in services[service][1]:
                    problems.append(f"{rel}:{number}: host/{service} -> host/{to} ({m.group(1)}) is not an allowed arrow")


allowed = read_table()
include_re = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
problems = []
for folder, path in sources():
    rel = os.path.relpath(path, root)
    if folder not in allowed:
        problems.append(f"{rel}: folder '{folder}' has no row in the table")
        continue
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = include_re.match(line)
            if not m:
                continue
            target = folder_of(m.group(1), allowed)
            if target is None or target[0] == folder:
                continue
            to, inner = target
            if to in allowed[folder] or f"{to}/{inner}" in allowed[folder]:
                continue
            problems.append(f"{rel}:{number}: {folder} -> {to} ({m.group(1)}) is not an allowed arrow")

check_host_services(problems)
if problems:
    print("check-deps: includes that break the dependency tables in docs/README.md:", file=sys.stderr)
    for p in problems:
        print("  " + p, file=sys.stderr)
    sys.exit(1)
print("check-deps: every include follows the dependency tables")
PYTHON
