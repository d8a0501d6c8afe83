# Settings for a build of this project on its own. A host's add_subdirectory() sees none of them.

option(BUILD_TESTING "Build the tests (needs GoogleTest)" ON)
option(ZQR_BUILD_BENCHMARKS "Build the benchmark (needs Google Benchmark)" OFF)
option(ZQR_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "The kind of build" FORCE)
endif()

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wnon-virtual-dtor -Woverloaded-virtual)
if(ZQR_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
