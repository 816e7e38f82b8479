#!/usr/bin/env bash
# The layout of .clang-format (clang-format 14), held by a ratchet: every C/C++ file of
# the tree is formatted, but for those listed in scripts/formato_pendente.txt, written
# before the check and formatted when they are next worked on (clang-format -i <file>,
# then --atualizar). Formatting them all at once would collide with every branch open.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
lista=scripts/formato_pendente.txt

formatador=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$formatador" ] || { echo "clang-format 14 is missing (scripts/setup installs it)"; exit 1; }
"$formatador" --version | grep -q 'version 14\.' || { echo "$formatador is not clang-format 14"; exit 1; }

# The files clang-format would change, one a line. Each batch writes its warnings to a
# file of its own, as parallel batches would interleave them on one pipe.
desformatados() {
  local saidas
  saidas=$(mktemp -d)
  export SAIDAS=$saidas
  git ls-files -z -- "$@" | xargs -0 -r -n 100 -P "$(nproc)" sh -c '
    "$0" --dry-run "$@" 2>"$(mktemp -p "$SAIDAS")" || true' "$formatador"
  cat "$saidas"/* 2>/dev/null |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u
  rm -rf "$saidas"
}

if [ "${1:-}" = "--atualizar" ]; then
  desformatados '*.cpp' '*.h' '*.c' > "$lista"
  echo "$lista: $(wc -l < "$lista") files"
  exit 0
fi

# Every file but the listed ones, which are left out before clang-format reads them.
mapfile -t fora < <(sed 's/^/:(exclude)/' "$lista")
mapfile -t falhas < <(desformatados '*.cpp' '*.h' '*.c' "${fora[@]}")
[ ${#falhas[@]} -eq 0 ] && exit 0
for f in "${falhas[@]}"; do
  echo "$f: not formatted (clang-format -i $f):"
  "$formatador" "$f" | diff -u "$f" - | sed -n '3,40p' || true
done
exit 1
