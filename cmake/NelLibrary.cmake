# One static library per folder: every .cpp of the folder (and of the listed
# sub-folders) belongs to it, so adding a source file needs no CMake edit.
function(nel_add_library target)
  cmake_parse_arguments(ARG "" "" "SUBDIRS;LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    list(APPEND sources ${more})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub IN LISTS ARG_SUBDIRS)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# One test executable per call, registered with CTest; the locale, the Qt
# platform and the test home are fixed here for every test.
function(nel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  # Each test program keeps its settings (the ERP user name among them) in its
  # own folder, never in the account's.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-${name};QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=/tmp/runtime-nel;LC_ALL=C.UTF-8;LANG=C.UTF-8;NEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};NEL_BUILD_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT 900)
endfunction()

# Every sub-folder with a CMakeLists.txt joins the build.
function(nel_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
