# quillmere_library(<name> [PUBLIC_LIBS <libs...>] [PRIVATE_LIBS <libs...>] [SOURCES <files...>])
# One library per source folder, built from every .cpp in it. The headers in the folder are the
# library's face; headers in its internal/ subfolder are private to it, and only the white-box
# tests reach them, through the interface target <name>_internals. A folder whose part of the
# program is not written yet gives an interface library, so the targets that link it already exist.
function(quillmere_library name)
    cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name}
            PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS} quillmere_warnings)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/internal)
            target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/internal)
            add_library(${name}_internals INTERFACE)
            target_include_directories(${name}_internals
                INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/internal)
            target_link_libraries(${name}_internals INTERFACE ${name} ${ARG_PRIVATE_LIBS})
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS} ${ARG_PRIVATE_LIBS})
    endif()
endfunction()
# quillmere_test(<name> SOURCES <files...> LIBS <libs...> [GUI])
# A GoogleTest executable registered with CTest. GUI tests get a QApplication on the offscreen
# platform and never touch the user's settings.
function(quillmere_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} quillmere_testsupport GTest::gmock quillmere_warnings)
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE quillmere_qt_test_main Qt6::Widgets Qt6::Test)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLMERE_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
endfunction()
