# Shared compile settings of every target of the project.
add_library(velmora_settings INTERFACE)
add_library(velmora::settings ALIAS velmora_settings)
target_compile_options(velmora_settings INTERFACE -Wall -Wextra)
target_compile_definitions(velmora_settings INTERFACE QT_NO_KEYWORDS)
if(VELMORA_SANITIZE)
  target_compile_options(velmora_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(velmora_settings INTERFACE -fsanitize=address,undefined)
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

# velmora_library(NAME SOURCES ... DEPS ...): one static library per folder under src/.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC velmora_settings velmora_config ${ARG_DEPS})
endfunction()

# velmora_test(NAME SOURCES ... DEPS ... [LABELS ...] [LOCK name]): one GoogleTest executable, its cases
# discovered by CTest. Cases that hold the same LOCK never run at the same time.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "LOCK" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE velmora_settings GTest::gtest GTest::gmock ${ARG_DEPS})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  set(lock)
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK "${ARG_LOCK}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${lock})
endfunction()
