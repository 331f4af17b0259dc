# SPDX-License-Identifier: MIT
# What the tests and the benchmarks need beyond the program, and the summary
# the configure ends with. Without GoogleTest or Qt Test the tests that need
# them are left out and the summary names the Debian package that brings
# them back. The presets that run tests set VORNAK_REQUIRE_TEST_DEPENDENCIES:
# there a missing piece stops the configure instead.
include(FeatureSummary)

# GoogleTest from its source (Debian googletest), built with the tests where
# Debian's libgtest does not fit: another C++ library, another target. Built
# in a function so the CI presets' warnings-as-errors stay out of it.
set(VORNAK_GTEST_SOURCE_DIR "" CACHE PATH "Build GoogleTest from this source, e.g. /usr/src/googletest")
function(vornak_add_googletest source)
  set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  add_subdirectory(${source} googletest EXCLUDE_FROM_ALL SYSTEM)
endfunction()
if(BUILD_TESTING)
  if(VORNAK_GTEST_SOURCE_DIR)
    vornak_add_googletest(${VORNAK_GTEST_SOURCE_DIR})
    set(GTest_FOUND TRUE)
  else()
    find_package(GTest QUIET)
  endif()
endif()
if(VORNAK_GUI AND (BUILD_TESTING OR VORNAK_BENCHMARKS))
  find_package(Qt6 QUIET OPTIONAL_COMPONENTS Test)
endif()
if(VORNAK_BENCHMARKS)
  find_package(benchmark QUIET)
endif()

set(VORNAK_MODEL_TESTS OFF)
if(BUILD_TESTING AND GTest_FOUND)
  set(VORNAK_MODEL_TESTS ON)
endif()
set(VORNAK_WINDOW_TESTS OFF)
if(BUILD_TESTING AND VORNAK_GUI AND TARGET Qt6::Test)
  set(VORNAK_WINDOW_TESTS ON)
endif()

add_feature_info("Model tests" VORNAK_MODEL_TESTS
                 "GoogleTest of the model and the report text (Debian libgtest-dev)")
if(VORNAK_GUI)
  add_feature_info("Window tests" VORNAK_WINDOW_TESTS
                   "QTest window tests, the scripted session, the step cost (Debian qt6-base-dev, Qt Test)")
endif()
add_feature_info("Benchmarks" VORNAK_BENCHMARKS
                 "Google Benchmark programs (Debian libbenchmark-dev); the bench preset turns them on")

# Asked for by a preset or by name: missing is an error, naming the packages.
set(missing)
if(BUILD_TESTING AND VORNAK_REQUIRE_TEST_DEPENDENCIES)
  if(NOT VORNAK_MODEL_TESTS)
    list(APPEND missing "GoogleTest (libgtest-dev)")
  endif()
  if(VORNAK_GUI AND NOT VORNAK_WINDOW_TESTS)
    list(APPEND missing "Qt Test (qt6-base-dev)")
  endif()
endif()
if(VORNAK_BENCHMARKS)
  if(NOT benchmark_FOUND)
    list(APPEND missing "Google Benchmark (libbenchmark-dev)")
  endif()
  if(VORNAK_GUI AND NOT TARGET Qt6::Test)
    list(APPEND missing "Qt Test (qt6-base-dev)")
  endif()
endif()
list(REMOVE_DUPLICATES missing)
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "Missing what this build's tests or benchmarks need: ${missing}.\n"
          "scripts/install-deps.sh --test installs every one. A configure without a "
          "preset and without -DVORNAK_BENCHMARKS=ON leaves out what is missing instead.")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/OutsideTools.cmake)

function(vornak_summary)
  feature_summary(WHAT ENABLED_FEATURES DISABLED_FEATURES)
  if(BUILD_TESTING)
    vornak_absent_tools(absent)
    if(absent)
      message(STATUS "Not installed, so the tests that need them will report skipped: ${absent}")
    else()
      message(STATUS "Every outside tool the tests use is installed")
    endif()
  endif()
endfunction()
