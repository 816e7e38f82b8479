# The build folder's configuration, shared by scripts/setup and its test.

# Prints the source folder a build folder was configured for, or nothing.
pasta_fonte_da_compilacao() {
  local cache="$1/CMakeCache.txt"
  [ -f "$cache" ] || return 0
  sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache"
}

# A build folder copied from another clone still points at the other tree, and
# CMake would quietly rebuild that one: its configuration is dropped so that the
# next step configures afresh for this tree.
descartar_configuracao_alheia() {
  local build="$1" top="$2" fonte
  fonte=$(pasta_fonte_da_compilacao "$build")
  [ -n "$fonte" ] || return 0
  if [ "$(cd "$fonte" 2>/dev/null && pwd -P)" != "$(cd "$top" && pwd -P)" ]; then
    echo "A pasta $build foi configurada para $fonte: configurando de novo para $top"
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles" "$build/build.ninja"
  fi
}

# What scripts/run builds before it starts the program: the program, its tools
# and the printing library it loads.
alvos_do_programa=(Telvarin telvarin-criarbd telvarin-certificado telvarin-autoridade-teste Lumidoc)
