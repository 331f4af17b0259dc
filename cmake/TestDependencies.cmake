# SPDX-License-Identifier: MIT
# What the tests and the benchmarks need beyond the program, and the summary
# the configure ends with. Without GoogleTest or Qt Test the tests that need
# them are left out and the summary names the Debian package that brings
# them back. The presets that run tests set VORNAK_REQUIRE_TEST_DEPENDENCIES:
# there a missing piece stops the configure instead.
include(FeatureSummary)

if(BUILD_TESTING)
  find_package(GTest QUIET)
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

# Outside programs are looked for by the tests themselves when they run: a
# test whose tool is missing reports itself skipped (exit code 77). Listed
# here only so that the summary says beforehand which tests will skip.
set(vornak_outside_tools
  Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils xprop:x11-utils xmodmap:x11-xserver-utils
  xset:x11-xserver-utils numlockx:numlockx dbus-daemon:dbus openbox:openbox fluxbox:fluxbox
  weston:weston convert:imagemagick valgrind:valgrind lintian:lintian
  appstreamcli:appstream desktop-file-validate:desktop-file-utils python3:python3)

function(vornak_summary)
  feature_summary(WHAT ENABLED_FEATURES DISABLED_FEATURES)
  if(NOT BUILD_TESTING)
    return()
  endif()
  set(absent)
  foreach(tool IN LISTS vornak_outside_tools)
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 0 program)
    list(GET tool 1 package)
    find_program(found ${program} NO_CACHE)
    if(NOT found)
      list(APPEND absent "${program} (${package})")
    endif()
  endforeach()
  if(absent)
    list(JOIN absent ", " absent)
    message(STATUS "Not installed, so the tests that need them will report skipped: ${absent}")
  else()
    message(STATUS "Every outside tool the tests use is installed")
  endif()
endfunction()
