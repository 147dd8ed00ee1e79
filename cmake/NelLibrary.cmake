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
# platform and the test home are fixed here for every test. The main of
# nel_test_main registers the database drivers; a test with its own main
# calls RegistraDriversNativos itself.
function(nel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nel_test_main GTest::gtest GTest::gmock Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  nel_ambiente_teste(${name} ${name} C.UTF-8)
endfunction()

# Each test program keeps its settings (the ERP user name among them) in its
# own folder, never in the account's, and its embedded Firebird's locks in a
# folder of its own (inherited by the programs it starts, which share its
# database files): another process holding the machine's shared lock folder
# never makes a test wait. A program that hangs fails at its time limit
# instead of stalling the suite.
function(nel_ambiente_teste test executavel locale)
  set(travas "${CMAKE_CURRENT_BINARY_DIR}/firebird-lock-${test}")
  file(MAKE_DIRECTORY "${travas}")
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-${executavel};QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=/tmp/runtime-nel;LC_ALL=${locale};LANG=${locale};NEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};NEL_BUILD_DIR=${PROJECT_BINARY_DIR};FIREBIRD_LOCK=${travas}"
    TIMEOUT 300)
endfunction()

# The office's locale: a second run of a test executable (or of the tests that
# FILTER names, a GoogleTest filter) under pt_BR, where the C library writes
# "1234,5" unless the program keeps numbers for machines out of the locale.
# scripts/setup generates the locale.
function(nel_add_test_pt_br name)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  set(argumentos)
  if(ARG_FILTER)
    set(argumentos --gtest_filter=${ARG_FILTER})
  endif()
  add_test(NAME ${name}_pt_BR COMMAND ${name} ${argumentos})
  nel_ambiente_teste(${name}_pt_BR ${name} pt_BR.UTF-8)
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
