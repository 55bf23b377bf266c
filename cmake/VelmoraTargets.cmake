# Shared compile settings of every target of the project.
add_library(velmora_settings INTERFACE)
add_library(velmora::settings ALIAS velmora_settings)
target_compile_options(velmora_settings INTERFACE -Wall -Wextra)
# The builds of the test command (presets ci and asan) fail on a warning, so none creeps in unread.
if(VELMORA_WARNINGS_AS_ERRORS)
  target_compile_options(velmora_settings INTERFACE -Werror)
endif()
target_compile_definitions(velmora_settings INTERFACE QT_NO_KEYWORDS)
# The tests' own code (every target defined under tests/) is compiled without optimisation, and in the
# sanitizer build without the checks of null and misaligned pointers, which cost most to compile: a
# test file is mostly GoogleTest's and Qt's templates. The client's code keeps every check, and a null
# pointer a test follows still stops it under AddressSanitizer. A screen model's tests, eight files to a
# unit: 27 s with every check, 22 s without those two.
set(velmora_test_code "$<PATH:IS_PREFIX,${PROJECT_SOURCE_DIR}/tests,$<TARGET_PROPERTY:SOURCE_DIR>>")
target_compile_options(velmora_settings INTERFACE $<${velmora_test_code}:-O0>)
if(VELMORA_SANITIZE)
  target_compile_options(velmora_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined $<${velmora_test_code}:-fno-sanitize=null,alignment>)
  target_link_options(velmora_settings INTERFACE -fsanitize=address,undefined)
endif()
# lld links the many test executables, each with the whole client's debug information, several times
# faster than the system's default linker.
find_program(VELMORA_LLD NAMES ld.lld ld.lld-14)
if(VELMORA_LLD)
  add_link_options(-fuse-ld=lld)
endif()
if(VELMORA_FUZZ)
  # Coverage feedback for libFuzzer in every library the targets reach; only the targets link its main.
  target_compile_options(velmora_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Compiled-in settings, generated into a header every module may include as <velmora/BuildConfig.h>.
configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildConfig.h.in"
               "${PROJECT_BINARY_DIR}/generated/velmora/BuildConfig.h" @ONLY)
add_library(velmora_config INTERFACE)
add_library(velmora::config ALIAS velmora_config)
target_include_directories(velmora_config INTERFACE "${PROJECT_BINARY_DIR}/generated")

# Tests of these labels run only in the plain build: the web engine, QML and the browser cannot run
# cleanly under the sanitizers (the asan test preset leaves the same labels out), so the sanitizer
# build does not build them either. VELMORA_QML_COMPILE is the QML modules' compilation: the
# sanitizer build runs no QML worth compiling ahead of time.
set(VELMORA_UNSANITIZED_LABELS webengine qml browser e2e-ui)
set(VELMORA_QML_COMPILE)
if(VELMORA_SANITIZE)
  set(VELMORA_QML_COMPILE NO_CACHEGEN)
endif()

# The test command runs each test once: every test in the sanitizer build that it can run, and in the
# plain build only what that build leaves out, with the fault matrix again (its hostile answers' memory
# bounds matter most in the build users get). velmora_plain_tests builds the plain build's share: every
# test executable of one of VELMORA_PLAIN_LABELS, and the programs they run.
set(VELMORA_PLAIN_LABELS ${VELMORA_UNSANITIZED_LABELS} faults)
add_custom_target(velmora_plain_tests)

# velmora_unsanitized(TARGET ...): targets the sanitizer build's tests never use, kept out of its
# default target.
function(velmora_unsanitized)
  if(VELMORA_SANITIZE)
    set_target_properties(${ARGN} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# velmora_plain_test_tool(TARGET ...): programs that tests of the plain build's share run.
function(velmora_plain_test_tool)
  velmora_unsanitized(${ARGN})
  if(NOT VELMORA_SANITIZE)
    add_dependencies(velmora_plain_tests ${ARGN})
  endif()
endfunction()

# velmora_unity_groups(TARGET NAME BATCH SOURCES...): the sources compiled BATCH to a unit, in
# groups NAME_0, NAME_1...; the target's other sources stay one to a unit. The unit files' names go to
# the variable NAME_units.
function(velmora_unity_groups target name batch)
  set(index 0)
  set(units)
  foreach(source IN LISTS ARGN)
    math(EXPR group "${index} / ${batch}")
    math(EXPR first "${group} * ${batch}")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${name}_${group})
    if(index EQUAL first)
      list(APPEND units "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/Unity/unity_${name}_${group}_cxx.cxx")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set(${name}_units ${units} PARENT_SCOPE)
endfunction()

# velmora_qml_cache_without_debug_info(TARGET): the C++ that qmlcachegen writes for the target's QML
# files is compiled without debug information, sixteen files to a unit. Nobody steps through it, and
# its debug information took half of its compile time; each file is short, and reading the engine's
# private headers took most of the rest.
function(velmora_qml_cache_without_debug_info target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "/\\.rcc/qmlcache/")
  if(sources)
    velmora_unity_groups(${target} qmlcache 16 ${sources})
    set_source_files_properties(${qmlcache_units} PROPERTIES COMPILE_OPTIONS -g0)
  endif()
endfunction()

# The code the module table does not cover (tests, benchmarks, fuzz targets) may include any module.
set(velmora_bench_code "$<PATH:IS_PREFIX,${PROJECT_SOURCE_DIR}/bench,$<TARGET_PROPERTY:SOURCE_DIR>>")
set(velmora_fuzz_code "$<PATH:IS_PREFIX,${PROJECT_SOURCE_DIR}/fuzz,$<TARGET_PROPERTY:SOURCE_DIR>>")
target_include_directories(velmora_settings INTERFACE
                           "$<$<OR:${velmora_test_code},${velmora_bench_code},${velmora_fuzz_code}>:${PROJECT_SOURCE_DIR}/src>")

# velmora_module_headers(VARIABLE FOLDER): a folder of the build tree whose only entry is a link to
# src/FOLDER, so that an include path can hold one module's headers and no other's.
function(velmora_module_headers variable folder)
  set(dir "${PROJECT_BINARY_DIR}/modules/${folder}")
  if(NOT IS_SYMLINK "${dir}/${folder}")
    file(MAKE_DIRECTORY "${dir}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${dir}/${folder}" SYMBOLIC)
  endif()
  set(${variable} "${dir}" PARENT_SCOPE)
endfunction()

# velmora_library(NAME SOURCES ... DEPS ... PRIVATE_DEPS ...): one static library per folder under
# src/. It sees the headers of its own folder and of the modules it links, no others: DEPS are what
# its headers include, so its users see them too; PRIVATE_DEPS what only its sources include. A
# module linked along its row of docs/architecture.md's table thus fails to compile an include of a
# module its row does not name, unless a header of its row's modules includes that one.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  velmora_module_headers(headers ${folder})
  target_include_directories(${name} PUBLIC "${headers}")
  target_link_libraries(${name} PUBLIC velmora_settings velmora_config ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# velmora_test(NAME SOURCES ... DEPS ... [LABELS ...] [LOCK name]): one GoogleTest executable, its cases
# discovered by CTest. Cases that hold the same LOCK never run at the same time.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "LOCK" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Eight test files to a unit: each is mostly GoogleTest's and Qt's headers, read once a unit.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE velmora_settings velmora_test_loopback GTest::gtest GTest::gmock ${ARG_DEPS})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  foreach(label IN LISTS ARG_LABELS)
    if(VELMORA_SANITIZE AND label IN_LIST VELMORA_UNSANITIZED_LABELS)
      # Still a target, so the lines that set it up hold in both builds; not built, nor discovered.
      set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
      return()
    endif()
    if(NOT VELMORA_SANITIZE AND label IN_LIST VELMORA_PLAIN_LABELS)
      add_dependencies(velmora_plain_tests ${name})
    endif()
  endforeach()
  set(lock)
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK "${ARG_LOCK}")
  endif()
  # Listing a sanitized test program's tests took over CMake's 5 s on a loaded two-core machine,
  # and a listing that times out fails the whole run before any test starts.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300 PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${lock})
endfunction()
