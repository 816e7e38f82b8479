include(GoogleTest)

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
# One GoogleTest program per test folder; CTest runs each of its cases on its own,
# so `ctest -j` spreads them over the cores and a failure names its case. Screen
# test programs (TELAS) get tv_ui_teste's main, which makes the QApplication first.
# Programs on the test database (BASE) copy the templates that the CTest fixture
# tv_modelos_teste builds once per run, instead of building them in every process.
function(telvarin_test name)
  cmake_parse_arguments(T "TELAS;BASE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_TELAS)
    target_link_libraries(${name} PRIVATE ${T_LIBS} tv_ui_teste_main GTest::gtest)
    telvarin_telas(${name})
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${name}_casos
    PROPERTIES TIMEOUT 600 LABELS ${name}) # ctest -L <program> runs one program
  # The environment is a list, which the discovery's PROPERTIES cannot carry: the
  # cases get it from a script CTest reads after it has discovered them.
  set(fixture "")
  if(T_BASE)
    set(fixture " FIXTURES_REQUIRED tv_modelos_teste")
  endif()
  set(arquivo ${CMAKE_CURRENT_BINARY_DIR}/${name}_propriedades.cmake)
  file(WRITE ${arquivo}
    "if(${name}_casos)\n"
    "  set_tests_properties(\${${name}_casos} PROPERTIES${fixture}\n"
    "    ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;TELVARIN_MODELOS_TESTE=${TELVARIN_MODELOS_TESTE}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${arquivo})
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

# --- precompiled headers ---
# Four hosts build the Qt, standard and GoogleTest headers once; every other target
# reuses the one of its kind instead of parsing them again in each file.
set(TELVARIN_PCH_NUCLEO
  <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QRegularExpression>
  <QString> <QStringList> <QVariant> <QVariantList>
  <functional> <memory> <optional> <stdexcept> <vector>)
set(TELVARIN_PCH_TELAS ${TELVARIN_PCH_NUCLEO}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
  <QLabel> <QLineEdit> <QPushButton> <QRadioButton> <QTabWidget> <QVBoxLayout> <QWidget>)
set(TELVARIN_PCH_TESTES <QTemporaryDir> <gtest/gtest.h>)

# GCC takes a precompiled header only where every macro defined on the command line
# when it was built is defined again, so each host links the fewest Qt modules of
# its kind (QT_<MODULE>_LIB); the users' further modules do not touch these headers.
function(telvarin_pch_hospedeiros)
  set(CMAKE_AUTOMOC OFF)
  set(vazio ${CMAKE_SOURCE_DIR}/cmake/pch/vazio.cpp)
  add_library(tv_pch_nucleo OBJECT ${vazio})
  target_link_libraries(tv_pch_nucleo PRIVATE Qt6::Core)
  target_precompile_headers(tv_pch_nucleo PRIVATE ${TELVARIN_PCH_NUCLEO})
  add_library(tv_pch_telas OBJECT ${vazio})
  target_link_libraries(tv_pch_telas PRIVATE Qt6::Widgets)
  target_precompile_headers(tv_pch_telas PRIVATE ${TELVARIN_PCH_TELAS})
  add_library(tv_pch_testes OBJECT ${vazio})
  target_link_libraries(tv_pch_testes PRIVATE Qt6::Core GTest::gtest)
  target_precompile_headers(tv_pch_testes PRIVATE ${TELVARIN_PCH_NUCLEO} ${TELVARIN_PCH_TESTES})
  add_library(tv_pch_testes_telas OBJECT ${vazio})
  target_link_libraries(tv_pch_testes_telas PRIVATE Qt6::Widgets GTest::gtest)
  target_precompile_headers(tv_pch_testes_telas PRIVATE ${TELVARIN_PCH_TELAS} ${TELVARIN_PCH_TESTES})
  telvarin_telas(tv_pch_telas tv_pch_testes_telas)
endfunction()

# AUTOMOC only where moc has work: without it a target's empty mocs_compilation.cpp
# would still load the precompiled header, which costs as much as a small file.
# moc looks at the sources and the headers of the same name; so does this.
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

# Gives every target of the tree the precompiled headers of its kind.
function(telvarin_pch_todos)
  get_property(telas GLOBAL PROPERTY TELVARIN_ALVOS_TELAS)
  _telvarin_alvos(${CMAKE_SOURCE_DIR} alvos)
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    if(NOT tipo MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR alvo MATCHES "^tv_pch_")
      continue()
    endif()
    # Programs in C have no C++ headers to share.
    get_target_property(linguagem ${alvo} LINKER_LANGUAGE)
    if(linguagem STREQUAL "C")
      continue()
    endif()
    set(teste FALSE)
    if(alvo MATCHES "_(tests|teste|teste_main)$")
      set(teste TRUE)
    endif()
    if(alvo IN_LIST telas)
      set(hospedeiro tv_pch_telas)
      if(teste)
        set(hospedeiro tv_pch_testes_telas)
      endif()
    else()
      set(hospedeiro tv_pch_nucleo)
      if(teste)
        set(hospedeiro tv_pch_testes)
      endif()
    endif()
    target_precompile_headers(${alvo} REUSE_FROM ${hospedeiro})
    _telvarin_automoc_se_preciso(${alvo})
  endforeach()
endfunction()
