#!/usr/bin/env bash
# The line limit of .clang-format (ColumnLimit), held by a ratchet: no C/C++ file of
# the tree may have more lines past the limit than scripts/linhas_longas.txt allows it
# (files not listed: none). Lines written before the limit stay until their file is
# worked on; --atualizar rewrites the list after such lines were shortened.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
lista=scripts/linhas_longas.txt
limite=$(sed -n 's/^ColumnLimit: *\([0-9]*\).*/\1/p' .clang-format)
[ -n "$limite" ] && [ "$limite" -gt 0 ] || { echo ".clang-format has no ColumnLimit"; exit 1; }

# "<count> <file>" for every file with lines past the limit (characters, not bytes).
contar() {
  git ls-files -z -- '*.cpp' '*.h' '*.c' | xargs -0 -r perl -CSD -nle '
    $n{$ARGV}++ if length > '"$limite"';
    END { print "$n{$_} $_" for sort keys %n }'
}

if [ "${1:-}" = "--atualizar" ]; then
  contar > "$lista"
  echo "$lista: $(wc -l < "$lista") files"
  exit 0
fi

# The files past their allowance, then where their long lines are.
acima=$(contar | awk 'NR == FNR { permitido[$2] = $1; next }
  $1 > permitido[$2] + 0 { print $2 " " $1 " " permitido[$2] + 0 }' "$lista" -)
[ -z "$acima" ] && exit 0
while read -r arquivo n permitido; do
  echo "$arquivo: $n lines past $limite columns ($permitido allowed):"
  perl -CSD -nle 'print "  $ARGV:$.: " . length . " columns" if length > '"$limite" "$arquivo"
done <<< "$acima"
exit 1
