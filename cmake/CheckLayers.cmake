# Checks that every include of the project's sources, `#include "..."` or `#include <...>`, runs down the
# layers or stays in its folder.
#
#     cmake -P cmake/CheckLayers.cmake                        (from the project folder)
#     cmake -DSOURCE_DIR=<project folder> -P CheckLayers.cmake
#
# Fails naming each file and include that points to a higher layer, across window folders or to a folder
# the check does not know. Layers from the ground up: model/; platform/; config/; engine/; workspace/;
# app/ (what every window shares); controls/ (the field controls and record dialogs that the other windows
# place); the window folders editor/, search/, tools/, which never include each other; shell/, the main
# window, which hosts the pages and dialogs of all of them. platform/qt/
# belongs to the windows: app/ and the windows may include it, the core may not. flagctl/, a control
# library of its own, includes only its own folder (and Qt); the windows may use it. setup/ includes only
# model/ and platform/ (with its qt/ part). bench/ and fuzz/ sit on top. tests/<X> may include what X
# may include, plus the shared helpers of tests/support/. An include without a folder names a file beside
# the includer; one in angle brackets counts when it names a folder of the project (<QString> or
# <gtest/gtest.h> do not). Every top-level folder is searched but hidden ones and build trees, so the
# sources of a folder the check does not know fail it. Folders not made yet are listed, so they are
# checked from their first file.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(CORE model platform config engine workspace)
set(WINDOW_FOLDERS controls shell editor search tools)
set(KNOWN ${CORE} platform/qt app ${WINDOW_FOLDERS} flagctl setup bench fuzz support)

# What each folder may include besides itself.
set(ALLOW_model)
set(ALLOW_platform model)
set(ALLOW_config model platform)
set(ALLOW_engine model platform config)
set(ALLOW_workspace model platform config engine)
set(ALLOW_platform/qt ${CORE})
set(ALLOW_app ${CORE} platform/qt)
foreach(window IN LISTS WINDOW_FOLDERS)
    set(ALLOW_${window} ${CORE} platform/qt app flagctl)
endforeach()
set(CONTROL_HOSTS ${WINDOW_FOLDERS})
list(REMOVE_ITEM CONTROL_HOSTS controls)
foreach(window IN LISTS CONTROL_HOSTS)
    list(APPEND ALLOW_${window} controls)
endforeach()
list(APPEND ALLOW_shell editor search tools)
set(ALLOW_flagctl)
set(ALLOW_setup model platform platform/qt)
set(ALLOW_bench ${KNOWN})
set(ALLOW_fuzz ${KNOWN})
set(ALLOW_support ${CORE} platform/qt app)

# The folder of the layers that a path relative to the project (or to tests/) belongs to; empty for a
# path without a folder.
function(folder_of path out)
    if(path MATCHES "^platform/qt/")
        set(${out} platform/qt PARENT_SCOPE)
    elseif(path MATCHES "^([^/]+)/")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# The top-level folders of the project: all but hidden ones and build trees (which hold a CMakeCache.txt
# and generated sources).
file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(projectFolders)
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${SOURCE_DIR}/${entry}" AND NOT entry MATCHES "^\\."
            AND NOT EXISTS "${SOURCE_DIR}/${entry}/CMakeCache.txt")
        list(APPEND projectFolders ${entry})
    endif()
endforeach()

set(sources)
foreach(pattern IN ITEMS *.h *.hpp *.cpp *.cc *.inl)
    file(GLOB found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${pattern}")
    list(APPEND sources ${found})
    foreach(top IN LISTS projectFolders)
        file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/${pattern}")
        list(APPEND sources ${found})
    endforeach()
endforeach()
list(REMOVE_DUPLICATES sources)
list(SORT sources)

set(faults)
foreach(source IN LISTS sources)
    # The folder the file belongs to; a test file belongs to the folder it tests.
    if(source MATCHES "^tests/(.*)$")
        folder_of("${CMAKE_MATCH_1}" folder)
        if(folder STREQUAL "")
            set(folder support)
        endif()
        set(allowed ${ALLOW_${folder}} ${folder} support)
        set(label "tests of ${folder}")
    else()
        folder_of("${source}" folder)
        set(allowed ${ALLOW_${folder}} ${folder})
        set(label ${folder})
    endif()
    if(folder STREQUAL "")
        list(APPEND faults "${source}: lies outside the folders of the layers")
        continue()
    elseif(NOT folder IN_LIST KNOWN)
        list(APPEND faults "${source}: lies in a folder the layer check does not know (${folder}/)")
        continue()
    endif()

    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]*\"|<[^>]*>)")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]*\"|<[^>]*>).*$" "\\1" spelled "${line}")
        string(REGEX REPLACE "^.(.*).$" "\\1" included "${spelled}")
        folder_of("${included}" target)
        if(target STREQUAL "")
            continue()
        endif()
        # An include in angle brackets names a system or library header unless its first folder is one of
        # the project's.
        string(REGEX MATCH "^[^/]+" top "${included}")
        if(spelled MATCHES "^<" AND NOT top IN_LIST projectFolders AND NOT target IN_LIST KNOWN)
            continue()
        endif()
        if(NOT target IN_LIST KNOWN)
            list(APPEND faults "${source}: #include ${spelled} names a folder the layer check does not know")
        elseif(NOT target IN_LIST allowed)
            list(JOIN allowed " " allowedText)
            list(APPEND faults
                "${source}: #include ${spelled} runs up or across the layers (${label} may include: ${allowedText})")
        endif()
    endforeach()
endforeach()

list(LENGTH sources fileCount)
if(faults)
    foreach(fault IN LISTS faults)
        message(NOTICE "${fault}")
    endforeach()
    list(LENGTH faults faultCount)
    message(FATAL_ERROR "Layer check: ${faultCount} wrong include(s) in ${fileCount} files")
endif()
message(STATUS "Layer check: the includes of ${fileCount} files keep to the layers")
