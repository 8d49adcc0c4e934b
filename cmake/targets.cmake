# orvale_precompile(<target> <header> [<libraries>]): a precompiled header for targets with the same compiler options.
function(orvale_precompile target header)
  if(ORVALE_PRECOMPILE)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/${header})
    target_link_libraries(${target} PRIVATE ${ARGN})
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

orvale_precompile(orvale_precompiled precompiled.h)
# The one that new targets use; a directory may name another.
set(ORVALE_PRECOMPILED orvale_precompiled)

function(orvale_use_precompiled target)
  if(ORVALE_PRECOMPILE)
    target_precompile_headers(${target} REUSE_FROM ${ORVALE_PRECOMPILED})
  endif()
endfunction()

# Every source file below `folder` but its main.cpp.
function(orvale_sources result folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# orvale_library(<target> <folder> [PUBLIC <targets>] [PRIVATE <targets>])
function(orvale_library target folder)
  orvale_sources(sources ${folder})
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} ${ARGN})
  orvale_use_precompiled(${target})
endfunction()

# orvale_program(<target> <sources> <libraries>...)
function(orvale_program target sources)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN})
  orvale_use_precompiled(${target})
endfunction()
