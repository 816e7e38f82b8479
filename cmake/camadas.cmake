# The includes of the layered folders, checked against their order. Used by the
# configuration (telvarin_verificar_camadas in Telvarin.cmake) and, so that an include
# added after the last configuration is caught too, by the CTest CamadasDoCodigo:
#   cmake -DTELVARIN_CAMADAS_ARQUIVO=<file written by the configuration> -P camadas.cmake
# The file sets TELVARIN_RAIZ (the source tree), TELVARIN_CAMADAS (one entry per
# layer from the bottom up, the folders of a layer separated by blanks) and
# TELVARIN_FONTES_TELAS (screen sources kept outside a telas/ folder, relative to
# the tree).

if(CMAKE_SCRIPT_MODE_FILE AND TELVARIN_CAMADAS_ARQUIVO)
  cmake_minimum_required(VERSION 3.25)
endif()

# _telvarin_nivel_da_pasta(<relative path> <layers> <out folder> <out level>): the top
# folder of a path and its layer; level -1 for a folder outside the layers.
function(_telvarin_nivel_da_pasta caminho camadas saida_pasta saida_nivel)
  string(REGEX REPLACE "/.*" "" pasta "${caminho}")
  set(nivel 0)
  set(achado -1)
  foreach(camada ${camadas})
    string(REPLACE " " ";" pastas "${camada}")
    if(pasta IN_LIST pastas)
      set(achado ${nivel})
      break()
    endif()
    math(EXPR nivel "${nivel} + 1")
  endforeach()
  set(${saida_pasta} ${pasta} PARENT_SCOPE)
  set(${saida_nivel} ${achado} PARENT_SCOPE)
endfunction()

# A screen file: under a telas/ folder, or a screen source kept outside one (and its
# header of the same name; a header-only screen file is listed among the sources).
function(_telvarin_arquivo_de_tela caminho fontes_telas saida)
  set(tela FALSE)
  string(REGEX REPLACE "\\.(h|cpp|c)$" "" base "${caminho}")
  if(caminho MATCHES "(^|/)telas/" OR caminho IN_LIST fontes_telas OR "${base}.cpp" IN_LIST fontes_telas
     OR "${base}.c" IN_LIST fontes_telas)
    set(tela TRUE)
  endif()
  set(${saida} ${tela} PARENT_SCOPE)
endfunction()

# telvarin_verificar_includes(<tree> <layers> <screen sources> <out failures>)
# A file may include the headers of its own folder and of the folders of lower
# layers: not of a higher layer, nor of another folder of its own layer. Tests (under
# a tests/ folder) may also include the shared fixtures (under a fixture/ folder) of
# any layer: the test database is built by the schema above common. A core file (one
# that is not a screen file) includes no screen header.
function(telvarin_verificar_includes raiz camadas fontes_telas saida)
  set(arquivos "")
  foreach(camada ${camadas})
    string(REPLACE " " ";" pastas "${camada}")
    foreach(pasta ${pastas})
      file(GLOB_RECURSE dessa RELATIVE ${raiz} ${raiz}/${pasta}/*.h ${raiz}/${pasta}/*.cpp ${raiz}/${pasta}/*.c)
      list(APPEND arquivos ${dessa})
    endforeach()
  endforeach()
  set(falhas "")
  foreach(arquivo ${arquivos})
    file(STRINGS ${raiz}/${arquivo} linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    if(NOT linhas)
      continue()
    endif()
    _telvarin_nivel_da_pasta(${arquivo} "${camadas}" pasta nivel)
    _telvarin_arquivo_de_tela(${arquivo} "${fontes_telas}" arquivo_tela)
    get_filename_component(dir ${arquivo} DIRECTORY)
    foreach(linha ${linhas})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" incluido "${linha}")
      # Beside the file first, then from the top of the tree, as the compiler looks.
      if(EXISTS ${raiz}/${dir}/${incluido})
        file(RELATIVE_PATH alvo ${raiz} ${raiz}/${dir}/${incluido})
      elseif(EXISTS ${raiz}/${incluido})
        file(RELATIVE_PATH alvo ${raiz} ${raiz}/${incluido})
      else()
        continue() # generated (.moc) or outside the tree
      endif()
      _telvarin_nivel_da_pasta(${alvo} "${camadas}" pasta_alvo nivel_alvo)
      if(arquivo MATCHES "(^|/)tests/" AND alvo MATCHES "(^|/)fixture/")
        set(nivel_alvo -1)
      endif()
      if(nivel_alvo GREATER_EQUAL 0 AND NOT pasta_alvo STREQUAL pasta AND nivel_alvo GREATER_EQUAL nivel)
        if(nivel_alvo EQUAL nivel)
          list(APPEND falhas "${arquivo} includes ${alvo} (sideways: ${pasta} and ${pasta_alvo} share a layer)")
        else()
          list(APPEND falhas "${arquivo} includes ${alvo} (upwards: ${pasta_alvo} is above ${pasta})")
        endif()
      endif()
      if(NOT arquivo_tela)
        _telvarin_arquivo_de_tela(${alvo} "${fontes_telas}" alvo_tela)
        if(alvo_tela)
          list(APPEND falhas "${arquivo} includes ${alvo} (a core includes a screen header)")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${saida} "${falhas}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND TELVARIN_CAMADAS_ARQUIVO)
  include(${TELVARIN_CAMADAS_ARQUIVO})
  telvarin_verificar_includes(${TELVARIN_RAIZ} "${TELVARIN_CAMADAS}" "${TELVARIN_FONTES_TELAS}" falhas)
  if(falhas)
    list(JOIN falhas "\n  " texto)
    message(FATAL_ERROR "Includes against the layers (see telvarin_camadas in CMakeLists.txt):\n  ${texto}")
  endif()
  message(STATUS "Includes follow the layers.")
endif()
