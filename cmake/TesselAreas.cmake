# One static library per source folder ("area"); each folder's CMakeLists names what it links.
# tessel_area(<name> <folder relative to src> [DEPS lib...])
function(tessel_area name folder)
    cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(ex IN LISTS A_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/${ex}$")
    endforeach()
    if(NOT sources)
        # An area without code yet still gives a library so that others can name it.
        set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(tessel_${name} STATIC ${sources})
    target_include_directories(tessel_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(tessel_${name} PUBLIC ${A_DEPS} ${TESSEL_SYSTEM_LIBS})
    # The areas call each other in cycles; repeating the cycle a few times on the link line lets a test
    # that names only one area pull in whatever the others need, in any order.
    set_property(TARGET tessel_${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# One test executable per folder under tests/, registered as one CTest entry run through Wine.
# tessel_test(<name> <folder relative to tests> [LIBS lib...] [RESOURCES] [NEEDS target...])
# RESOURCES links the program's resource script; NEEDS names targets built first (e.g. stage_assets,
# devsim_dll, MenuEx, Tessel) so that the staged program folder holds what the tests use.
function(tessel_test name folder)
    cmake_parse_arguments(T "RESOURCES" "" "LIBS;NEEDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    if(T_RESOURCES)
        list(APPEND sources ${TESSEL_RESOURCE_SCRIPT})
    endif()
    add_executable(test_${name} ${sources})
    target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE ${T_LIBS} tessel_testsupport GTest::gtest)
    foreach(dep IN LISTS T_NEEDS)
        if(TARGET ${dep})
            add_dependencies(test_${name} ${dep})
        endif()
    endforeach()
    add_test(NAME ${name} COMMAND test_${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
