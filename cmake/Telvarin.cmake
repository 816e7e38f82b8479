# --- how everything compiles ---
# Set before the targets: warnings as errors, on the product and its tests alike, and the
# sanitizers. The test programs get lighter debug information
# (line tables) and no optimisation: most of their code is assertion macros, which cost
# a quarter of their compile to optimise, while the code under test keeps its own -O2.
macro(telvarin_opcoes_compilacao)
  if(TELVARIN_WERROR)
    add_compile_options(-Werror)
  endif()
  if(TELVARIN_SANITIZE)
    set(_telvarin_sanitizadores -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${_telvarin_sanitizadores})
    add_link_options(${_telvarin_sanitizadores})
    # What the tests run with: any report fails its case, with the stack of a UB one;
    # leaks only the outside libraries keep until exit are suppressed (see the file).
    set(TELVARIN_AMBIENTE_SANITIZADORES
      "ASAN_OPTIONS=detect_leaks=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan_externas.supp:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  else()
    set(TELVARIN_AMBIENTE_SANITIZADORES "")
  endif()
  # Unity builds: each target compiles its sources sixteen at a time, which parses the
  # Qt and GoogleTest headers and emits their inline code once per batch instead of once
  # per file (about 3 s of a file's compile). Names in anonymous namespaces are
  # therefore distinct within a target.
  if(TELVARIN_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${TELVARIN_UNITY_LOTE})
    # GCC takes every file after the first of a batch for a header, and warns of a
    # class of that file holding a member of an anonymous-namespace type.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endif()
  # Line tables are all a backtrace of the program needs; full debug information costs
  # a fifth of the compile.
  if(TELVARIN_DEPURACAO_LEVE)
    add_compile_options(-g1)
  endif()
  set(TELVARIN_OPCOES_TESTES)
  if(TELVARIN_TESTES_LEVES)
    list(APPEND TELVARIN_OPCOES_TESTES -g1 -O0)
  endif()
  # The screens lay out widgets and hand their work to the cores and to Qt, which keep -O2;
  # -O1 compiles them a fifth faster.
  set(TELVARIN_OPCOES_TELAS)
  if(TELVARIN_TELAS_O1 AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    list(APPEND TELVARIN_OPCOES_TELAS -O1)
  endif()
endmacro()

# Precompiled headers: the Qt, standard and GoogleTest headers nearly every batch of a screen
# or test target includes are parsed once per kind of target instead of once per batch (the
# cores, whose compile is mostly code generation, gained nothing). Each kind's header is built
# in a target of its own, with the flags of its users, which reuse it.
function(telvarin_cabecalhos_precompilados)
  if(NOT TELVARIN_PCH)
    return()
  endif()
  set(pch ${CMAKE_SOURCE_DIR}/cmake/pch)
  foreach(tipo telas testes telas_testes)
    add_library(tv_pch_${tipo} OBJECT ${pch}/vazio.cpp)
    target_precompile_headers(tv_pch_${tipo} PRIVATE ${pch}/${tipo}.h)
  endforeach()
  # The fewest libraries, so the fewest macros: a header made with a macro its user lacks
  # is refused.
  target_link_libraries(tv_pch_telas PRIVATE Qt6::Widgets)
  target_link_libraries(tv_pch_testes PRIVATE Qt6::Core GTest::gtest)
  target_link_libraries(tv_pch_telas_testes PRIVATE Qt6::Widgets GTest::gtest)
  target_compile_options(tv_pch_telas PRIVATE ${TELVARIN_OPCOES_TELAS})
  target_compile_options(tv_pch_testes PRIVATE ${TELVARIN_OPCOES_TESTES})
  target_compile_options(tv_pch_telas_testes PRIVATE ${TELVARIN_OPCOES_TESTES})
  telvarin_telas(tv_pch_telas tv_pch_telas_testes)
endfunction()

# Asks for the header of a kind; given at the end of the configuration (telvarin_precompilados)
# to the targets that reach Qt, built like its own: a test program of a platform library
# without Qt compiles without -fPIC, with which the header was made.
function(telvarin_usar_precompilado alvo tipo)
  set_property(GLOBAL APPEND PROPERTY TELVARIN_PCH_PEDIDOS "${alvo}|${tipo}")
endfunction()

function(telvarin_precompilados)
  if(NOT TELVARIN_PCH)
    return()
  endif()
  get_property(pedidos GLOBAL PROPERTY TELVARIN_PCH_PEDIDOS)
  foreach(p ${pedidos})
    string(REPLACE "|" ";" p "${p}")
    list(GET p 0 alvo)
    list(GET p 1 tipo)
    _telvarin_fecho(${alvo} fecho)
    if("Qt6::Core" IN_LIST fecho)
      target_precompile_headers(${alvo} REUSE_FROM tv_pch_${tipo})
    endif()
  endforeach()
endfunction()

# telvarin_fora_da_unidade(<file>...): sources (relative to the top of the tree) that
# a unity build compiles on their own, as they define file-local helpers under the same
# names as other files of their target.
function(telvarin_fora_da_unidade)
  foreach(f ${ARGN})
    get_filename_component(pasta ${CMAKE_SOURCE_DIR}/${f} DIRECTORY)
    while(NOT EXISTS ${pasta}/CMakeLists.txt)
      get_filename_component(pasta ${pasta} DIRECTORY)
    endwhile()
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} DIRECTORY ${pasta} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# Every target is a widget-free core unless declared a screen target here; the check
# at the end of the configuration (telvarin_verificar_nucleos) holds the cores to it.
function(telvarin_telas)
  set_property(GLOBAL APPEND PROPERTY TELVARIN_ALVOS_TELAS ${ARGN})
endfunction()

# telvarin_subsistema(<name>): the library targets of a subsystem folder. The .cpp
# files of the folder root are the core tv_<name> (Qt Core and Sql, never Widgets);
# those of telas/ are the screens, tv_<name>_telas. tests/ and telas/tests/ hold
# their tests, tv_<name>_tests (linking the cores only) and tv_<name>_telas_tests.
#   CORE_LIBS / TELAS_LIBS: what each links besides the other;
#   TESTES_LIBS / TELAS_TESTES_LIBS: what the test programs add (fixtures);
#   TESTES_APOIO / TELAS_TESTES_APOIO: helper sources of one test program;
#   TELAS_FONTES: screen sources kept outside telas/ for now.
function(telvarin_subsistema nome)
  cmake_parse_arguments(S "" ""
    "CORE_LIBS;TELAS_LIBS;TESTES_LIBS;TELAS_TESTES_LIBS;TESTES_APOIO;TELAS_TESTES_APOIO;TELAS_FONTES" ${ARGN})
  set(pasta ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB fontes CONFIGURE_DEPENDS ${pasta}/*.cpp)
  foreach(f ${S_TELAS_FONTES})
    list(REMOVE_ITEM fontes ${pasta}/${f})
  endforeach()
  file(GLOB fontes_telas CONFIGURE_DEPENDS ${pasta}/telas/*.cpp)
  foreach(f ${S_TELAS_FONTES})
    list(APPEND fontes_telas ${pasta}/${f})
  endforeach()
  file(GLOB testes CONFIGURE_DEPENDS ${pasta}/tests/*_test.cpp)
  file(GLOB testes_telas CONFIGURE_DEPENDS ${pasta}/telas/tests/*_test.cpp)
  if(testes)
    list(APPEND testes ${S_TESTES_APOIO})
  endif()
  if(testes_telas)
    list(APPEND testes_telas ${S_TELAS_TESTES_APOIO})
  endif()

  if(fontes)
    add_library(tv_${nome} STATIC ${fontes})
    target_link_libraries(tv_${nome} PUBLIC ${S_CORE_LIBS})
    set(core tv_${nome})
  endif()
  if(fontes_telas)
    add_library(tv_${nome}_telas STATIC ${fontes_telas})
    target_link_libraries(tv_${nome}_telas PUBLIC ${core} ${S_TELAS_LIBS} Qt6::Widgets)
    target_compile_options(tv_${nome}_telas PRIVATE ${TELVARIN_OPCOES_TELAS})
    telvarin_usar_precompilado(tv_${nome}_telas telas)
    telvarin_telas(tv_${nome}_telas)
  endif()
  if(testes)
    set(base "")
    if(tv_schema_teste IN_LIST S_TESTES_LIBS OR tv_janela_teste IN_LIST S_TESTES_LIBS)
      set(base BASE)
    endif()
    telvarin_test(tv_${nome}_tests ${base} SOURCES ${testes} LIBS ${core} ${S_TESTES_LIBS})
  endif()
  if(testes_telas)
    set(base "")
    # The window-test fixture brings the test database with it.
    if(tv_schema_teste IN_LIST S_TELAS_TESTES_LIBS OR tv_janela_teste IN_LIST S_TELAS_TESTES_LIBS)
      set(base BASE)
    endif()
    telvarin_test(tv_${nome}_telas_tests TELAS ${base}
      SOURCES ${testes_telas} LIBS tv_${nome}_telas ${S_TELAS_TESTES_LIBS} tv_ui_teste)
  endif()
endfunction()

# telvarin_test(<name> [TELAS] [BASE] SOURCES <files...> LIBS <targets...>)
# One GoogleTest program per test folder, one CTest test per program: the program
# starts once and runs each of its cases in a process of its own forked from it
# (platform/casos), so a case cannot disturb another and `ctest -j` spreads the
# programs over the cores. Screen test programs (TELAS) get tv_ui_teste's main,
# which makes the QApplication first. Programs on the test database (BASE) copy the
# templates that the CTest fixture tv_modelos_teste builds once per run, instead of
# building them in every process.
function(telvarin_test name)
  cmake_parse_arguments(T "TELAS;BASE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${TELVARIN_OPCOES_TESTES})
  set_property(GLOBAL APPEND PROPERTY TELVARIN_ALVOS_TESTES ${name})
  if(T_TELAS)
    target_link_libraries(${name} PRIVATE ${T_LIBS} tv_ui_teste_main GTest::gtest)
    telvarin_telas(${name})
    telvarin_usar_precompilado(${name} telas_testes)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} tv_casos_main GTest::gtest)
    telvarin_usar_precompilado(${name} testes)
  endif()
  add_test(NAME ${name} COMMAND ${name} --casos-em-processos)
  # The larger programs start first.
  list(LENGTH T_SOURCES custo)
  set(ambiente "QT_QPA_PLATFORM=offscreen;TELVARIN_MODELOS_TESTE=${TELVARIN_MODELOS_TESTE}"
    "TELVARIN_COMANDOS_GRAVADOS=${TELVARIN_COMANDOS_GRAVADOS}" ${TELVARIN_AMBIENTE_SANITIZADORES})
  # The cases' databases and files in memory: every commit of a test waits on no disk.
  if(IS_DIRECTORY /dev/shm)
    list(APPEND ambiente "TMPDIR=/dev/shm")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${name} TIMEOUT 3600 COST ${custo} ENVIRONMENT "${ambiente}")
  # Each program records the statements it runs; their plans are judged after them all.
  set(fixtures tv_comandos_gravados)
  if(T_BASE)
    list(APPEND fixtures tv_modelos_teste)
  endif()
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
endfunction()

# telvarin_bench(<name> SOURCES <files...> LIBS <targets...>): never part of CTest.
function(telvarin_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# --- the widget-free cores, checked at configure time ---

function(_telvarin_fecho alvo saida)
  set(vistos "")
  set(fila ${alvo})
  while(fila)
    list(POP_FRONT fila atual)
    if(atual IN_LIST vistos OR NOT TARGET ${atual})
      continue()
    endif()
    list(APPEND vistos ${atual})
    get_target_property(real ${atual} ALIASED_TARGET)
    if(real)
      list(APPEND fila ${real})
      continue()
    endif()
    get_target_property(tipo ${atual} TYPE)
    set(ligados "")
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(diretos ${atual} LINK_LIBRARIES)
      if(diretos)
        list(APPEND ligados ${diretos})
      endif()
    endif()
    get_target_property(interface ${atual} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND ligados ${interface})
    endif()
    foreach(l ${ligados})
      # $<LINK_ONLY:x> and other generator expressions around a target name.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      string(REGEX REPLACE "^\\$<[^:]*:(.*)>$" "\\1" l "${l}")
      if(TARGET ${l})
        list(APPEND fila ${l})
      endif()
    endforeach()
  endwhile()
  set(${saida} ${vistos} PARENT_SCOPE)
endfunction()

function(_telvarin_alvos pasta saida)
  get_property(alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subpastas DIRECTORY ${pasta} PROPERTY SUBDIRECTORIES)
  foreach(s ${subpastas})
    _telvarin_alvos(${s} dessa)
    list(APPEND alvos ${dessa})
  endforeach()
  set(${saida} ${alvos} PARENT_SCOPE)
endfunction()

# Fails the configuration when a core library, tool or test program reaches Qt
# Widgets (directly, through PrintSupport, or through a screen target).
function(telvarin_verificar_nucleos)
  get_property(telas GLOBAL PROPERTY TELVARIN_ALVOS_TELAS)
  _telvarin_alvos(${CMAKE_SOURCE_DIR} alvos)
  set(falhas "")
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    if(NOT tipo MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR alvo IN_LIST telas)
      continue()
    endif()
    _telvarin_fecho(${alvo} fecho)
    foreach(l ${fecho})
      if(l STREQUAL "Qt6::Widgets" OR (l IN_LIST telas AND NOT l STREQUAL alvo))
        list(APPEND falhas "${alvo} -> ${l}")
        break()
      endif()
    endforeach()
  endforeach()
  if(falhas)
    list(JOIN falhas "\n  " texto)
    message(FATAL_ERROR "Widget-free cores reach Qt Widgets (declare screen targets with telvarin_telas):\n  ${texto}")
  endif()
endfunction()

# --- moc ---
# AUTOMOC only where moc has work: otherwise each target runs moc over its files and
# compiles an empty mocs_compilation.cpp. moc looks at the sources and the headers
# of the same name; so does this.
function(_telvarin_automoc_se_preciso alvo)
  get_target_property(automoc ${alvo} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(pasta ${alvo} SOURCE_DIR)
  get_target_property(fontes ${alvo} SOURCES)
  foreach(f ${fontes})
    if(NOT IS_ABSOLUTE ${f})
      set(f ${pasta}/${f})
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" h ${f})
    foreach(arquivo ${f} ${h})
      if(EXISTS ${arquivo})
        file(STRINGS ${arquivo} macros REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(macros)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${alvo} PROPERTIES AUTOMOC OFF)
endfunction()

# Turns AUTOMOC off on every target of the tree that has nothing for moc.
function(telvarin_automoc_onde_preciso)
  _telvarin_alvos(${CMAKE_SOURCE_DIR} alvos)
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    if(tipo MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      _telvarin_automoc_se_preciso(${alvo})
    endif()
  endforeach()
endfunction()

# --- the layers of the folders, checked at configure time ---
include(${CMAKE_CURRENT_LIST_DIR}/camadas.cmake)

# telvarin_camadas(<layer>...): the top folders of the tree from the bottom up, the
# folders of one layer in one argument separated by blanks ("products receivables").
# A folder links and includes only its own targets and headers and those of lower
# layers, never those of a higher layer or of another folder of its layer.
function(telvarin_camadas)
  set_property(GLOBAL PROPERTY TELVARIN_CAMADAS ${ARGN})
endfunction()

# The layer folder of a target (by where it is declared); -1 outside the layers.
function(_telvarin_nivel_do_alvo alvo camadas saida_pasta saida_nivel)
  get_target_property(importado ${alvo} IMPORTED)
  get_target_property(pasta ${alvo} SOURCE_DIR)
  set(${saida_nivel} -1 PARENT_SCOPE)
  if(importado OR NOT pasta)
    return()
  endif()
  file(RELATIVE_PATH caminho ${CMAKE_SOURCE_DIR} ${pasta})
  _telvarin_nivel_da_pasta("${caminho}" "${camadas}" p n)
  set(${saida_pasta} ${p} PARENT_SCOPE)
  set(${saida_nivel} ${n} PARENT_SCOPE)
endfunction()

# The sources of a target relative to the tree (generated ones left out).
function(_telvarin_fontes_relativas alvo saida)
  get_target_property(dir ${alvo} SOURCE_DIR)
  get_target_property(fontes ${alvo} SOURCES)
  set(relativas "")
  foreach(f ${fontes})
    if(f MATCHES "^\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${f})
      set(f ${dir}/${f})
    endif()
    file(RELATIVE_PATH f ${CMAKE_SOURCE_DIR} ${f})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${f} AND NOT f MATCHES "^\\.\\.")
      list(APPEND relativas ${f})
    endif()
  endforeach()
  set(${saida} ${relativas} PARENT_SCOPE)
endfunction()

# A shared test fixture: a library whose sources are all in a fixture/ folder.
function(_telvarin_fixtura alvo saida)
  set(${saida} FALSE PARENT_SCOPE)
  get_target_property(tipo ${alvo} TYPE)
  if(tipo STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  _telvarin_fontes_relativas(${alvo} fontes)
  foreach(f ${fontes})
    if(NOT f MATCHES "(^|/)fixture/")
      return()
    endif()
  endforeach()
  if(fontes)
    set(${saida} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Fails the configuration on a link or an #include against the layers, or on a core
# including a screen header; registers the CTest that checks the includes again.
# Test programs may link the shared fixtures of any layer, as their files include them.
function(telvarin_verificar_camadas)
  get_property(camadas GLOBAL PROPERTY TELVARIN_CAMADAS)
  get_property(telas GLOBAL PROPERTY TELVARIN_ALVOS_TELAS)
  get_property(testes GLOBAL PROPERTY TELVARIN_ALVOS_TESTES)
  _telvarin_alvos(${CMAKE_SOURCE_DIR} alvos)
  set(falhas "")
  set(fontes_telas "")
  set(fontes_nucleos "")
  foreach(alvo ${alvos})
    _telvarin_nivel_do_alvo(${alvo} "${camadas}" pasta nivel)
    if(nivel LESS 0)
      continue()
    endif()
    get_target_property(tipo ${alvo} TYPE)
    set(ligados "")
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(diretos ${alvo} LINK_LIBRARIES)
      if(diretos)
        list(APPEND ligados ${diretos})
      endif()
    endif()
    get_target_property(interface ${alvo} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND ligados ${interface})
    endif()
    list(REMOVE_DUPLICATES ligados)
    foreach(l ${ligados})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      string(REGEX REPLACE "^\\$<[^:]*:(.*)>$" "\\1" l "${l}")
      if(NOT TARGET ${l})
        continue()
      endif()
      _telvarin_nivel_do_alvo(${l} "${camadas}" pasta_l nivel_l)
      if(alvo IN_LIST testes AND nivel_l GREATER_EQUAL nivel)
        _telvarin_fixtura(${l} fixtura)
        if(fixtura)
          continue()
        endif()
      endif()
      if(nivel_l GREATER_EQUAL nivel AND NOT pasta_l STREQUAL pasta)
        if(nivel_l EQUAL nivel)
          list(APPEND falhas "${alvo} links ${l} (sideways: ${pasta} and ${pasta_l} share a layer)")
        else()
          list(APPEND falhas "${alvo} links ${l} (upwards: ${pasta_l} is above ${pasta})")
        endif()
      endif()
    endforeach()
    # The screen sources kept outside a telas/ folder; a helper that a core target
    # compiles too is no screen source.
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      _telvarin_fontes_relativas(${alvo} fontes)
      list(FILTER fontes EXCLUDE REGEX "(^|/)telas/")
      if(alvo IN_LIST telas)
        list(APPEND fontes_telas ${fontes})
      else()
        list(APPEND fontes_nucleos ${fontes})
      endif()
    endif()
  endforeach()
  if(fontes_nucleos)
    list(REMOVE_ITEM fontes_telas ${fontes_nucleos})
  endif()
  list(REMOVE_DUPLICATES fontes_telas)
  telvarin_verificar_includes(${CMAKE_SOURCE_DIR} "${camadas}" "${fontes_telas}" falhas_includes)
  list(APPEND falhas ${falhas_includes})
  if(falhas)
    list(JOIN falhas "\n  " texto)
    message(FATAL_ERROR "Links or includes against the layers (see telvarin_camadas in CMakeLists.txt):\n  ${texto}")
  endif()
  # The same include check in every test run, for includes added since the configuration.
  set(arquivo ${CMAKE_BINARY_DIR}/telvarin_camadas.cmake)
  file(WRITE ${arquivo}
    "set(TELVARIN_RAIZ \"${CMAKE_SOURCE_DIR}\")\n"
    "set(TELVARIN_CAMADAS \"${camadas}\")\n"
    "set(TELVARIN_FONTES_TELAS \"${fontes_telas}\")\n")
  add_test(NAME CamadasDoCodigo
    COMMAND ${CMAKE_COMMAND} -DTELVARIN_CAMADAS_ARQUIVO=${arquivo} -P ${CMAKE_SOURCE_DIR}/cmake/camadas.cmake)
  set_tests_properties(CamadasDoCodigo PROPERTIES LABELS camadas)
endfunction()
