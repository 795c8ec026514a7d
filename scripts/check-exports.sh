#!/usr/bin/env bash
# Checks that the runtime library exports its API and nothing of its internals (vyr::detail):
#   scripts/check-exports.sh native build/native     # ELF: nm -D of lib/libvyrkestrum_rt.so
#   scripts/check-exports.sh windows build/windows   # PE: export table of bin/vyrkestrum_rt.dll
# On failure it names every leaked symbol; mark nothing of vyr::detail with VYR_API, and keep
# internals out of the public headers' inline code and templates.
set -euo pipefail
kind="$1"
build="$2"

case "$kind" in
  native)
    lib="$build/lib/libvyrkestrum_rt.so"
    [ -f "$lib" ] || { echo "check-exports: $lib not found" >&2; exit 1; }
    exports=$(nm -D --defined-only "$lib" | awk '{print $3}' | c++filt)
    ;;
  windows)
    lib="$build/bin/vyrkestrum_rt.dll"
    [ -f "$lib" ] || { echo "check-exports: $lib not found" >&2; exit 1; }
    # The name pointer table lists "[ordinal] name" lines after its heading.
    exports=$(x86_64-w64-mingw32-objdump -p "$lib" |
              sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p' | c++filt)
    ;;
  *)
    echo "usage: $0 native|windows BUILD_DIR" >&2
    exit 2
    ;;
esac

# A library that lost its marks would pass the leak check vacuously: the API must be there,
# with the type information of the exception family (catching across the boundary needs it).
for api in 'vyr::StartAllModules()' 'vyr::TComponent::TComponent(vyr::TComponent*)' 'typeinfo for vyr::EVYRError'; do
  if ! grep -qF "$api" <<<"$exports"; then
    echo "check-exports: $lib does not export $api" >&2
    exit 1
  fi
done

leaks=$(grep -E '(^|[^[:alnum:]_])vyr::(detail|steps)::' <<<"$exports" || true)
if [ -n "$leaks" ]; then
  echo "check-exports: $lib exports internal symbols (remove VYR_API from them, or move them out of" >&2
  echo "the public headers' inline code):" >&2
  sed 's/^/  leaked: /' <<<"$leaks" >&2
  exit 1
fi
echo "check-exports: $lib exports $(wc -l <<<"$exports") symbols, none of vyr::detail"
