# Helpers that let every module folder declare itself in one line, so folders can be
# added without touching a central list.

# engine_module(name [APART] [DIRS folder...] [DEPS module...] [LIBS lib...])
# Builds engine/<name>/*.cpp (and the sibling folders named in DIRS) into the static
# library engine_<name>. An APART module stays out of the `engine` target: only what links
# it by name gets it (the desktop window, for the executable alone).
function(engine_module name)
    cmake_parse_arguments(ARG "APART" "" "DIRS;DEPS;LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(dir ${ARG_DIRS})
        file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/../${dir}/*.cpp)
        file(GLOB more_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/../${dir}/*.h)
        list(APPEND sources ${more})
        list(APPEND headers ${more_headers})
    endforeach()
    if(sources)
        add_library(engine_${name} STATIC ${sources} ${headers})
        target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
        set(scope PUBLIC)
    else()
        add_library(engine_${name} INTERFACE)
        target_include_directories(engine_${name} INTERFACE ${PROJECT_SOURCE_DIR})
        set(scope INTERFACE)
    endif()
    foreach(dep ${ARG_DEPS})
        target_link_libraries(engine_${name} ${scope} engine_${dep})
    endforeach()
    if(ARG_LIBS)
        # Library headers stay private: the game never sees them.
        if(sources)
            target_link_libraries(engine_${name} PRIVATE ${ARG_LIBS})
        else()
            target_link_libraries(engine_${name} INTERFACE ${ARG_LIBS})
        endif()
    endif()
    if(NOT ARG_APART)
        set_property(GLOBAL APPEND PROPERTY ENGINE_MODULES engine_${name})
    endif()
endfunction()

# game_module(name [DEPS target...] [PEERS target...])
# Builds game/<name>/*.cpp into the static library game_<name>. DEPS are full target
# names (engine_core, game_core, ...). PEERS are game modules that call this one back: both
# list each other, and the layering check allows that one loop.
function(game_module name)
    cmake_parse_arguments(ARG "" "" "DEPS;PEERS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(game_${name} STATIC ${sources} ${headers})
    target_include_directories(game_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(game_${name} PUBLIC ${ARG_DEPS} ${ARG_PEERS})
    set_property(GLOBAL APPEND PROPERTY GAME_MODULES game_${name})
endfunction()

# robotcity_test(name DEPS target...)
# One GoogleTest executable per suite folder, from every *.cpp in it, registered with CTest.
function(robotcity_test name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gtest_main)
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ROBOTCITY_TEST=1")
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
macro(add_module_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endmacro()
