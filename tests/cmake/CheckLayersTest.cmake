# Runs the layer check on small made-up source trees and holds it to its verdicts.
#
#     cmake -DSOURCE_DIR=<project folder> -DWORK_DIR=<scratch folder> -P CheckLayersTest.cmake

cmake_minimum_required(VERSION 3.25)

# Each case: a name, the verdict (PASS or FAIL), the file to make and its one include; the file lies in a
# tree that otherwise holds only engine/Good.cpp, which includes model/.
set(cases
    "include down the layers|PASS|engine/File.cpp|#include \"model/Bytes.h\""
    "include up the layers|FAIL|engine/File.cpp|#include \"shell/frmMain.h\""
    "include up the layers in angle brackets|FAIL|engine/File.cpp|#include <shell/frmMain.h>"
    "include across the window folders in angle brackets|FAIL|editor/File.cpp|#include <search/frmSearch.h>"
    "Qt header|PASS|engine/File.cpp|#include <QString>"
    "library header with a folder|PASS|engine/File.cpp|#include <gtest/gtest.h>"
    "system header with a folder|PASS|engine/File.cpp|#include <sys/types.h>"
    "file in a top-level folder the check does not know|FAIL|newlayer/Thing.cpp|#include \"model/Bytes.h\""
    "file outside the folders|FAIL|Loose.cpp|#include \"model/Bytes.h\""
    "test including what its folder may|PASS|tests/engine/FileTest.cpp|#include <support/TempDir.h>"
    "test including up the layers|FAIL|tests/engine/FileTest.cpp|#include <app/ApplicationState.h>"
    "test in a folder the check does not know|FAIL|tests/newlayer/ThingTest.cpp|#include \"model/Bytes.h\""
    "generated source in a build tree|PASS|build/shell/moc_frmMain.cpp|#include \"shell/frmMain.h\""
)

set(failures)
set(index 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 verdict)
    list(GET fields 2 file)
    list(GET fields 3 include)

    math(EXPR index "${index} + 1")
    set(tree "${WORK_DIR}/case${index}")
    file(REMOVE_RECURSE "${tree}")
    file(WRITE "${tree}/engine/Good.cpp" "#include \"model/Bytes.h\"\n#include <vector>\n")
    file(WRITE "${tree}/model/Bytes.h" "#pragma once\n")
    if(file MATCHES "^build/")
        file(WRITE "${tree}/build/CMakeCache.txt" "")
    endif()
    file(WRITE "${tree}/${file}" "${include}\n")

    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        set(got PASS)
    else()
        set(got FAIL)
    endif()
    if(NOT got STREQUAL verdict)
        list(APPEND failures "${name}: expected ${verdict}, got ${got}\n${output}")
    elseif(got STREQUAL "FAIL" AND NOT output MATCHES "${file}")
        list(APPEND failures "${name}: the check failed without naming ${file}\n${output}")
    endif()
    file(REMOVE_RECURSE "${tree}")
endforeach()

if(failures)
    foreach(failure IN LISTS failures)
        message(NOTICE "${failure}")
    endforeach()
    message(FATAL_ERROR "The layer check gave a wrong verdict")
endif()
message(STATUS "The layer check gave every verdict expected")
