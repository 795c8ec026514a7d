#!/usr/bin/env bash
# Prints through a real CUPS scheduler: starts a private cupsd (its own configuration, spool and
# socket in a scratch folder; the machine's printers are not touched) with one raw queue as the
# default destination, whose backend keeps each job's bytes in a file, and runs the printer test
# that sends a document to the default destination and compares what arrives with the PDF the
# printer writes to a file.
#   check-cups-printing.sh [BUILD_DIR]     default build/native
# Skips with a message where cupsd or lpadmin is missing (packages cups-daemon, cups-client) or
# the script does not run as root (cupsd hands jobs to its backends as the user lp).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/native}
test_program="$build/bin/vyr_test_host"
[ -x "$test_program" ] || { echo "missing $test_program: build the native preset first" >&2; exit 1; }
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin; do
  [ -x "$tool" ] || { echo "CUPS printing check skipped: $tool is missing (packages cups-daemon, cups-client)"; exit 0; }
done
[ "$(id -u)" -eq 0 ] || { echo "CUPS printing check skipped: a private cupsd needs root"; exit 0; }

tmp=$(mktemp -d)
cupsd=""
cleanup() {
  [ -z "$cupsd" ] || { kill "$cupsd" 2>/dev/null; wait "$cupsd" 2>/dev/null || true; }
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp"/{conf,spool,cache,state,tmp,log,bin/backend,out}
chmod 1777 "$tmp/out"
chmod 755 "$tmp"
for dir in filter daemon; do [ -e "/usr/lib/cups/$dir" ] && ln -s "/usr/lib/cups/$dir" "$tmp/bin/$dir"; done
cat >"$tmp/bin/backend/keepfile" <<'BACKEND'
#!/bin/sh
# Keeps each job's bytes in the file the device URI names (written whole, then renamed).
[ $# -eq 0 ] && { echo 'direct keepfile "Unknown" "Keep jobs in a file"'; exit 0; }
out="${DEVICE_URI#keepfile:}"
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$out.part" && mv "$out.part" "$out"
BACKEND
chmod 755 "$tmp/bin/backend/keepfile"
cat >"$tmp/conf/cupsd.conf" <<CONF
Listen $tmp/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$tmp/conf/cups-files.conf" <<CONF
ServerRoot $tmp/conf
ServerBin $tmp/bin
RequestRoot $tmp/spool
CacheDir $tmp/cache
StateDir $tmp/state
TempDir $tmp/tmp
ErrorLog $tmp/log/error_log
AccessLog $tmp/log/access_log
PageLog $tmp/log/page_log
Sandboxing Relaxed
CONF

/usr/sbin/cupsd -f -c "$tmp/conf/cupsd.conf" -s "$tmp/conf/cups-files.conf" &
cupsd=$!
for _ in $(seq 50); do [ -S "$tmp/cups.sock" ] && break; sleep 0.1; done
[ -S "$tmp/cups.sock" ] || { echo "cupsd did not start:"; cat "$tmp/log/error_log" 2>/dev/null; exit 1; }
# A raw queue passes the document on unchanged (CUPS warns that raw queues are deprecated).
/usr/sbin/lpadmin -h "$tmp/cups.sock" -p vyrcheck -E -v "keepfile:$tmp/out/job.pdf" -m raw 2>/dev/null
/usr/sbin/lpadmin -h "$tmp/cups.sock" -d vyrcheck

CUPS_SERVER="$tmp/cups.sock" VYR_CUPS_OUTPUT="$tmp/out/job.pdf" \
  "$test_program" --gtest_brief=1 --gtest_filter='PrinterCups.*' || { cat "$tmp/log/error_log"; exit 1; }
