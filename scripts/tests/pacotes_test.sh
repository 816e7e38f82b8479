#!/usr/bin/env bash
# After scripts/setup has run once, every package it checks shows as installed,
# so the next setup or run installs nothing and asks for no root rights.
set -euo pipefail
. "$(dirname "$0")/../pacotes.sh"
mapfile -t faltando < <(pacotes_faltando)
if [ ${#faltando[@]} -gt 0 ]; then
  echo "scripts/setup instalaria de novo: ${faltando[*]}"
  exit 1
fi
