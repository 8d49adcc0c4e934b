if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
  message(FATAL_ERROR
    "Orvale needs clang 16 or newer. g++ 12 miscompiles coroutines: temporaries inside co_await are freed twice, "
    "and `if (co_await f())` can hang. Run scripts/setup, then `cmake --preset release`.")
endif()

set(ORVALE_SANITIZERS "" CACHE STRING "Comma-separated list for -fsanitize")
option(ORVALE_PRECOMPILE "Precompile the standard and small-library headers" ON)
option(ORVALE_FUZZ "Build the fuzz targets, and a test of each that replays its cases" OFF)
option(ORVALE_FUZZ_COVERAGE "Also instrument the code that they reach, for a run that looks for new inputs" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -pthread)
# The layers call back into app/wiring; lld resolves that whatever the order of the archives.
add_link_options(-fuse-ld=lld -pthread -Wl,--as-needed)

if(ORVALE_SANITIZERS)
  add_compile_options(-fsanitize=${ORVALE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ORVALE_SANITIZERS})
  # Instrumented programs are large; their line tables are kept compressed, on the way and in the programs.
  add_compile_options(-gz=zlib)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()
