# Fails when a library includes a header of a library it does not build on. Each library
# names the libraries below it that it uses directly; it may include their headers and those
# of the libraries they build on, and no other library's. Of the engine, the libraries above
# it include calculation.h alone: the one entry point of a calculation (the engine's other
# headers reach them through it).
cmake_policy(SET CMP0057 NEW)
cmake_policy(SET CMP0007 NEW)
set(libraries
    "project:"
    "engine:project"
    "results:engine"
    "forms/fields:engine"
    "cli:results"
    "python:cli"
    "drawing:results"
    "views:drawing"
    "forms:forms/fields,views"
    "print:views"
    "shell:forms,print"
    "app:shell")
set(public_engine_headers calculation.h)

set(names "")
foreach(entry ${libraries})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 lib)
  list(LENGTH parts count)
  set(direct "")
  if(count GREATER 1)
    list(GET parts 1 deps)
    string(REPLACE "," ";" direct "${deps}")
  endif()
  string(MAKE_C_IDENTIFIER "${lib}" id)
  set(deps_${id} ${direct})
  list(APPEND names ${lib})
  file(GLOB hdrs RELATIVE ${ROOT}/${lib} ${ROOT}/${lib}/*.h)
  set(headers_${id} ${hdrs})
endforeach()

# The libraries a library builds on, directly or through others.
function(closure lib out)
  string(MAKE_C_IDENTIFIER "${lib}" id)
  set(all "")
  foreach(dep ${deps_${id}})
    if(NOT dep IN_LIST names)
      message(FATAL_ERROR "${lib} builds on ${dep}, which is not in the list of libraries")
    endif()
    closure(${dep} below)
    list(APPEND all ${dep} ${below})
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

set(bad "")
foreach(lib ${names})
  string(MAKE_C_IDENTIFIER "${lib}" id)
  closure(${lib} below)
  set(allowed ${headers_${id}})
  foreach(dep ${below})
    string(MAKE_C_IDENTIFIER "${dep}" did)
    if(dep STREQUAL "engine")
      list(APPEND allowed ${public_engine_headers})
    else()
      list(APPEND allowed ${headers_${did}})
    endif()
  endforeach()
  set(known "")
  foreach(other ${names})
    string(MAKE_C_IDENTIFIER "${other}" oid)
    list(APPEND known ${headers_${oid}})
  endforeach()
  file(GLOB files ${ROOT}/${lib}/*.h ${ROOT}/${lib}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${incs})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" h "${line}")
      if(h IN_LIST known AND NOT h IN_LIST allowed)
        list(APPEND bad "${f} includes ${h}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n  " bad "${bad}")
  message(FATAL_ERROR "Headers included against the layering:\n  ${bad}")
endif()
message(STATUS "every library includes only the libraries it builds on")
