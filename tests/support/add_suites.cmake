# Run after a test program is built: lists its tests and writes one CTest entry per test
# suite, so that a suite's tests share one process (and its start-up) instead of paying it
# once per test. A failing entry's output names the tests that failed.
#
#   cmake -D EXE=... -D OUT=... [-D PREFIX=pg:] [-D FILTER=gtest-filter]
#         [-D ENVIRONMENT=NAME=value] -P add_suites.cmake
#
# With a FILTER, each entry names its suite's chosen tests one by one, so that a filter
# that keeps part of a suite keeps exactly that part.
cmake_minimum_required(VERSION 3.20)

set(list_args --gtest_list_tests)
if(FILTER)
    list(APPEND list_args "--gtest_filter=${FILTER}")
endif()
execute_process(COMMAND "${EXE}" ${list_args} OUTPUT_VARIABLE listing ERROR_VARIABLE errors
                RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.( |$)")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set("tests_${suite}" "")
    elseif(suite AND line MATCHES "^  ([A-Za-z0-9_/]+)")
        list(APPEND "tests_${suite}" "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()

set(script "# Written by add_suites.cmake from ${EXE}\n")
foreach(suite IN LISTS suites)
    if(FILTER)
        list(JOIN "tests_${suite}" ":" chosen)
    else()
        set(chosen "${suite}.*")
    endif()
    set(name "${PREFIX}${suite}")
    string(APPEND script "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${chosen}]==])\n")
    if(ENVIRONMENT)
        string(APPEND script
               "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
    endif()
endforeach()
file(WRITE "${OUT}" "${script}")
