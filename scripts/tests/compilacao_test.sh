#!/usr/bin/env bash
# The build folder's configuration: one copied from another clone is configured
# afresh, this tree's own is kept; and every target scripts/run builds exists.
set -euo pipefail
scripts=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$scripts/.." && pwd)
build=${1:?pasta de compilação}
. "$scripts/compilacao.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }

# Each case: the source folder written in the cache, and whether it is dropped.
caso() {
  local nome="$1" fonte="$2" descartada="$3" b="$tmp/$1"
  mkdir -p "$b/CMakeFiles"
  printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$fonte" > "$b/CMakeCache.txt"
  : > "$b/build.ninja"
  descartar_configuracao_alheia "$b" "$top" >/dev/null
  if [ "$descartada" = sim ] && [ -e "$b/CMakeCache.txt" ]; then falha "$nome: a configuração alheia ficou"; fi
  if [ "$descartada" = nao ] && [ ! -e "$b/build.ninja" ]; then falha "$nome: a configuração desta árvore foi descartada"; fi
}
caso outra_copia /work/outro-clone/telvarin sim
caso esta_arvore "$top" nao
ln -s "$top" "$tmp/link"
caso esta_arvore_por_link "$tmp/link" nao

mkdir -p "$tmp/vazia"
descartar_configuracao_alheia "$tmp/vazia" "$top" >/dev/null || falha "pasta sem configuração"

for alvo in "${alvos_do_programa[@]}"; do
  ninja -C "$build" -t query "$alvo" >/dev/null 2>&1 || falha "scripts/run constrói $alvo, que não existe"
done
[ "$falhas" -eq 0 ]
