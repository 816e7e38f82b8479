# The layer check on a small tree: it passes on a tree that keeps the layers and
# fails, naming each fault, on one with an upward and a sideways include and link
# and a core that includes a screen header.
#   cmake -DTELVARIN_CMAKE=<cmake folder> -DTRABALHO=<scratch folder> -P camadas_teste.cmake

function(escrever arvore caminho)
  list(JOIN ARGN "" texto)
  file(WRITE ${arvore}/${caminho} "${texto}\n")
endfunction()

function(montar arvore com_falhas)
  file(REMOVE_RECURSE ${arvore})
  set(ligacoes "target_link_libraries(alto INTERFACE meio lado)\ntarget_link_libraries(meio INTERFACE baixo)\n")
  if(com_falhas)
    string(APPEND ligacoes "target_link_libraries(baixo INTERFACE alto)\ntarget_link_libraries(lado INTERFACE meio)\n")
  endif()
  escrever(${arvore} CMakeLists.txt
    "cmake_minimum_required(VERSION 3.25)\n"
    "project(CamadasTeste LANGUAGES NONE)\n"
    "include(${TELVARIN_CMAKE}/Telvarin.cmake)\n"
    "telvarin_camadas(baixo \"meio lado\" alto)\n"
    "foreach(p baixo meio lado alto)\n"
    "  add_subdirectory(\${p})\n"
    "endforeach()\n"
    "${ligacoes}"
    "telvarin_verificar_camadas()\n")
  foreach(p baixo meio lado alto)
    escrever(${arvore} ${p}/CMakeLists.txt "add_library(${p} INTERFACE)")
  endforeach()
  escrever(${arvore} baixo/b.h "#pragma once")
  escrever(${arvore} meio/m.h "#include \"baixo/b.h\"")
  escrever(${arvore} meio/telas/t.h "#include \"meio/m.h\"")
  escrever(${arvore} meio/telas/t.cpp "#include \"t.h\"\n#include \"baixo/b.h\"")
  escrever(${arvore} lado/l.h "#include \"baixo/b.h\"")
  escrever(${arvore} alto/a.h "#pragma once")
  escrever(${arvore} alto/a.cpp "#include \"alto/a.h\"\n#include \"meio/m.h\"\n#include \"lado/l.h\"")
  escrever(${arvore} alto/telas/janela.cpp "#include \"meio/telas/t.h\"\n#include \"alto/a.h\"")
  # The shared fixtures serve the tests of every layer.
  escrever(${arvore} meio/fixture/base.h "#include \"meio/m.h\"")
  escrever(${arvore} baixo/tests/b_test.cpp "#include \"baixo/b.h\"\n#include \"meio/fixture/base.h\"")
  if(com_falhas)
    escrever(${arvore} baixo/b.cpp "#include \"baixo/b.h\"\n#include \"alto/a.h\"")
    escrever(${arvore} lado/l.cpp "#include \"l.h\"\n#include \"meio/m.h\"")
    escrever(${arvore} meio/m.cpp "#include \"meio/m.h\"\n#include \"telas/t.h\"")
    # but not the product code below them.
    escrever(${arvore} baixo/b2.cpp "#include \"meio/fixture/base.h\"")
  endif()
endfunction()

function(configurar arvore saida_resultado saida_texto)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${arvore} -B ${arvore}/build
    RESULT_VARIABLE resultado OUTPUT_VARIABLE texto ERROR_VARIABLE texto)
  set(${saida_resultado} ${resultado} PARENT_SCOPE)
  set(${saida_texto} "${texto}" PARENT_SCOPE)
endfunction()

montar(${TRABALHO}/certo FALSE)
configurar(${TRABALHO}/certo resultado texto)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "A tree that keeps the layers was refused:\n${texto}")
endif()

montar(${TRABALHO}/errado TRUE)
configurar(${TRABALHO}/errado resultado texto)
if(resultado EQUAL 0)
  message(FATAL_ERROR "A tree against the layers was accepted:\n${texto}")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " texto "${texto}")
foreach(esperado
    "baixo links alto (upwards: alto is above baixo)"
    "lado links meio (sideways: lado and meio share a layer)"
    "baixo/b.cpp includes alto/a.h (upwards: alto is above baixo)"
    "lado/l.cpp includes meio/m.h (sideways: lado and meio share a layer)"
    "meio/m.cpp includes meio/telas/t.h (a core includes a screen header)"
    "baixo/b2.cpp includes meio/fixture/base.h (upwards: meio is above baixo)")
  string(FIND "${texto}" "${esperado}" onde)
  if(onde LESS 0)
    message(FATAL_ERROR "Not reported: ${esperado}\n${texto}")
  endif()
endforeach()
foreach(aceito "alto/a.cpp" "alto/telas/janela.cpp" "b_test.cpp" "meio/telas/t.cpp" "meio/fixture/base.h")
  string(FIND "${texto}" "${aceito} includes" onde)
  if(NOT onde LESS 0)
    message(FATAL_ERROR "Reported though allowed: ${aceito}\n${texto}")
  endif()
endforeach()
message(STATUS "The layer check holds on the small tree.")
