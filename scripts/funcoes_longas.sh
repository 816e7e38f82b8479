#!/usr/bin/env bash
# No function of the tree is longer than 200 lines. A function body is taken as clang-format
# lays out every function at namespace level: its opening brace alone on a line at the first
# column, its closing brace likewise; the lines between are counted. Members defined inside a
# class, lambdas and one-line bodies open their brace elsewhere and stay short by review.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
limite=200
longas=$(git ls-files -z -- '*.cpp' '*.h' '*.c' | xargs -0 -r awk -v limite="$limite" '
  FNR == 1 { dentro = 0 }
  /^\{$/ { dentro = 1; inicio = FNR; next }
  dentro && /^\}$/ { n = FNR - inicio - 1; if (n > limite) print FILENAME ":" inicio ": " n " linhas"; dentro = 0 }')
if [ -n "$longas" ]; then
  echo "Functions past $limite lines (split them by concern):"
  echo "$longas"
  exit 1
fi
echo "every function within $limite lines"
