# Build helpers shared by every folder of the suite.

set(TALLOWBY_SUITE_DIR ${CMAKE_BINARY_DIR}/suite)
set(TALLOWBY_LIB_DIR ${TALLOWBY_SUITE_DIR}/lib)
file(MAKE_DIRECTORY ${TALLOWBY_LIB_DIR})

set(TALLOWBY_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

if(TALLOWBY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Platform libraries and executables find each other through suite/lib.
set(CMAKE_BUILD_RPATH "${TALLOWBY_LIB_DIR}")
set(CMAKE_INSTALL_RPATH "$ORIGIN/lib")

# Adds every sub-folder of DIR that has a CMakeLists.txt.
function(tallowby_add_subdirectories dir)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${dir} OR dir IN_LIST TALLOWBY_SKIP)
    return()
  endif()
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  # The shared program pieces come first: every program links them.
  list(FIND children common has_common)
  if(NOT has_common EQUAL -1)
    list(REMOVE_ITEM children common)
    list(PREPEND children common)
  endif()
  foreach(child ${children})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt AND NOT child IN_LIST TALLOWBY_SKIP)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir}/${child} ${CMAKE_BINARY_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

function(_tallowby_common target)
  target_compile_options(${target} PRIVATE ${TALLOWBY_WARNINGS})
endfunction()

# tallowby_platform_library(NAME SOURCES ... LIBS ...): a shared library under suite/lib.
function(tallowby_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${TALLOWBY_LIB_DIR}
    OUTPUT_NAME tallowby_${name})
  _tallowby_common(${name})
endfunction()

# tallowby_static_library(NAME SOURCES ... LIBS ...): code that one program or test links.
function(tallowby_static_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  _tallowby_common(${name})
endfunction()

# tallowby_control(TARGET FILE keybarn3.ocx SOURCES ... LIBS ...): a control library loaded by ProgID.
function(tallowby_control name)
  cmake_parse_arguments(ARG "" "FILE" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  get_filename_component(base ${ARG_FILE} NAME_WE)
  get_filename_component(ext ${ARG_FILE} EXT)
  set_target_properties(${name} PROPERTIES
    PREFIX "" OUTPUT_NAME ${base} SUFFIX ${ext}
    LIBRARY_OUTPUT_DIRECTORY ${TALLOWBY_SUITE_DIR})
  _tallowby_common(${name})
  set_property(GLOBAL APPEND PROPERTY TALLOWBY_CONTROLS ${name})
endfunction()

# tallowby_program(EXE NAME TITLE "..." DESCRIPTION "..." VERSION x.y.z SOURCES main.cpp LIBS ...)
# EXE is the file name in suite/; NAME is the name a user types to the launcher.
function(tallowby_program exe)
  cmake_parse_arguments(ARG "" "NAME;TITLE;DESCRIPTION;VERSION" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_VERSION)
    set(ARG_VERSION ${PROJECT_VERSION})
  endif()
  string(REPLACE "." ";" parts ${ARG_VERSION})
  list(GET parts 0 APP_MAJOR)
  list(GET parts 1 APP_MINOR)
  list(GET parts 2 APP_REVISION)
  set(APP_EXENAME ${exe})
  set(APP_TITLE "${ARG_TITLE}")
  set(APP_DESCRIPTION "${ARG_DESCRIPTION}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/AppInfo.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${exe}_AppInfo.cpp @ONLY)
  add_executable(${exe} ${ARG_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${exe}_AppInfo.cpp)
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALLOWBY_SUITE_DIR})
  _tallowby_common(${exe})
  if(ARG_NAME)
    set_property(GLOBAL APPEND PROPERTY TALLOWBY_PROGRAMS "${ARG_NAME}=${exe}")
  endif()
endfunction()

# tallowby_tool(EXE SOURCES ... LIBS ...): a command-line tool in suite/.
function(tallowby_tool exe)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALLOWBY_SUITE_DIR})
  _tallowby_common(${exe})
endfunction()

# tallowby_test(NAME SOURCES ... LIBS ... [DEPENDS targets] [DEFINITIONS NAME="value" ...] [LABELS ...] [TIMEOUT s])
# One binary per component, run by CTest with its own temporary folder.
function(tallowby_test name)
  if(NOT TALLOWBY_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;DEPENDS;LABELS;ENVIRONMENT;DEFINITIONS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS}
    TALLOWBY_SUITE_DIR="${TALLOWBY_SUITE_DIR}"
    TALLOWBY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TALLOWBY_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  _tallowby_common(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1;${ARG_ENVIRONMENT}")
endfunction()

# tallowby_fuzz(NAME SOURCES ... LIBS ... [CORPUS dir]): a libFuzzer target, built only in the
# fuzz build (clang) and run briefly by the test command.
function(tallowby_fuzz name)
  if(NOT TALLOWBY_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  # libFuzzer writes new inputs into the first folder: a scratch one in the build tree, so the
  # seeds in the source tree stay as they are.
  set(corpus_arg ${CMAKE_BINARY_DIR}/fuzz/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus_arg})
  if(ARG_CORPUS)
    list(APPEND corpus_arg ${ARG_CORPUS})
  endif()
  add_test(NAME ${name} COMMAND ${name} -max_total_time=20 -timeout=10 -rss_limit_mb=2048 ${corpus_arg})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS fuzz
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# tallowby_bench(NAME SOURCES ... LIBS ...) or tallowby_bench(NAME SCRIPT file): a benchmark that
# times our work beside a peer in one run and prints the ratio; built only with TALLOWBY_BENCH.
function(tallowby_bench name)
  if(NOT TALLOWBY_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SCRIPT" "SOURCES;LIBS;ARGS" ${ARGN})
  if(ARG_SCRIPT)
    add_test(NAME ${name} COMMAND ${ARG_SCRIPT} ${ARG_ARGS})
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name} ${ARG_ARGS})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS bench TIMEOUT 1800
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALLOWBY_SUITE_DIR=${TALLOWBY_SUITE_DIR}")
endfunction()
