# Unity builds keep the build short on a small machine (CI may have only two cores): a target's
# .cpp files are compiled a few at a time as one unit. Only files of the same folder share a
# unit, so files of different subsystems, which different people change, never meet.
#
# Files of one unit share their anonymous namespaces and `static` names: two files of a folder
# with a helper of the same name stop the build with "redefinition of ...", naming both. Give
# the new helper a name that says what it is, or keep its file out of the unity build with
#     tw_keep_apart(MyFile.cpp)
# in the CMakeLists.txt that lists the file (for core/, pieces/, races/ and the other game
# folders that is the top-level one: tw_keep_apart(races/MyFile.cpp)). Units follow the order a
# target lists its files, so a new file can move later files of its folder into another unit.
# Configure with -DCMAKE_UNITY_BUILD=OFF to compile file by file (what ccache likes best while
# you work on one file), or with -DTUMBLEWICK_UNITY_BATCH=N for other unit sizes.

if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
set(TUMBLEWICK_UNITY_BATCH 8 CACHE STRING "Most .cpp files of one folder compiled as one unit")

# tw_keep_apart(files...): these files (relative to the calling CMakeLists.txt) are never part
# of a unity build.
function(tw_keep_apart)
  foreach(file ${ARGN})
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY TW_UNITY_APART ${path})
  endforeach()
endfunction()

# Once the whole project is configured, every unity-built target's sources are grouped into
# units by folder, at most TUMBLEWICK_UNITY_BATCH files each in the order the target lists them.
function(_tw_group_all_targets dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      get_target_property(unity ${target} UNITY_BUILD)
      if(unity)
        _tw_assign_unity_groups(${target})
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    _tw_group_all_targets(${subdir})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tw_group_all_targets ${CMAKE_SOURCE_DIR})

function(_tw_assign_unity_groups target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  get_property(apart GLOBAL PROPERTY TW_UNITY_APART)
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${target_dir})
    if(NOT path MATCHES "\\.cpp$" OR path IN_LIST apart)
      continue()
    endif()
    get_filename_component(folder ${path} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
      set(batch_${key} 0)
    endif()
    if(count_${key} EQUAL TUMBLEWICK_UNITY_BATCH)
      set(count_${key} 0)
      math(EXPR batch_${key} "${batch_${key}} + 1")
    endif()
    math(EXPR count_${key} "${count_${key}} + 1")
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${name}" name)
    set_source_files_properties(${path} TARGET_DIRECTORY ${target}
                                PROPERTIES UNITY_GROUP "${name}_${batch_${key}}")
  endforeach()
endfunction()

# Precompiled headers: the standard library, nlohmann-json (which most game headers reach through
# the save records) and, for the tests, GoogleTest and GoogleMock take several seconds to parse
# in every unit. Each target parses them once into a precompiled header instead; the test
# executables and the other programs built on the game share the one of their kind. The
# precompiled header is included before every file's own includes, so a file that forgets one
# of these still builds: configure with -DTUMBLEWICK_PCH=OFF to check a file's includes.
option(TUMBLEWICK_PCH "Precompile the standard library, JSON and test framework headers" ON)
# ccache takes a unit compiled with a precompiled header from the cache only when told that the
# header's macros and its fresh time stamps do not matter; without this every unit misses.
if(TUMBLEWICK_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
set(TW_PCH_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility>
    <variant> <vector> <nlohmann/json.hpp>)

# tw_precompile_headers(target [headers...]): target gets its own precompiled header of the
# shared heavy headers and the ones named.
function(tw_precompile_headers target)
  if(TUMBLEWICK_PCH)
    target_precompile_headers(${target} PRIVATE ${TW_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# tw_reuse_precompiled_headers(target from): target compiles with from's precompiled header;
# both must be compiled with the same flags (they link the same libraries).
function(tw_reuse_precompiled_headers target from)
  if(TUMBLEWICK_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# How much the test executables' own code is optimised (tests/CMakeLists.txt). In a release build
# -O1 compiles a test unit in two thirds of the time -O3 takes (GCC at -O0 is hardly quicker). In
# the sanitizer build clang spends most of a test unit's time optimising and instrumenting it:
# at -O0 a unit compiles in a third of the time, and as the game keeps its -O1 code the tests run
# as fast.
set(TW_TEST_OPTIMISATION $<IF:$<BOOL:${TUMBLEWICK_SANITIZE}>,-O0,$<$<CONFIG:Release>:-O1>>)
