#!/usr/bin/env bash
# DEVELOPMENT.md lists the layers as telvarin_camadas declares them in the top CMakeLists.txt:
# the indented block after the line that names the test, one layer a line from the bottom up,
# the folders of a layer separated by blanks.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
declaradas=$(sed -n '/^telvarin_camadas(/,/)/p' CMakeLists.txt | sed -e 's/^telvarin_camadas(//' -e 's/)$//' \
  -e 's/"//g' -e 's/^ *//' -e 's/ *$//' | sed '/^$/d')
documentadas=$(awk '/CamadasDocumentadas/ { achou = 1; next }
  achou && /^    [a-z]/ { sub(/^ +/, ""); print; lidas = 1; next }
  achou && lidas { exit }' DEVELOPMENT.md)
if [ "$declaradas" != "$documentadas" ]; then
  echo "DEVELOPMENT.md's layers differ from telvarin_camadas in CMakeLists.txt:"
  diff <(echo "$declaradas") <(echo "$documentadas") || true
  exit 1
fi
echo "DEVELOPMENT.md lists the $(echo "$declaradas" | wc -l) layers of telvarin_camadas"
