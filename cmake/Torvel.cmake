# Helpers shared by the folders' CMakeLists.

# torvel_library(NAME <target> [QT] [RECURSE] [DIRS <subfolders>] [EXCLUDE <subfolders>] [LIBS <libs>])
# Builds a static library from every .cpp file of the current folder (all folders below it with
# RECURSE, or the named subfolders with DIRS; EXCLUDE drops subfolders).
# Headers are included by their path from the project root ("signal/Conversions.h").
function(torvel_library)
  cmake_parse_arguments(A "QT;RECURSE" "NAME" "DIRS;EXCLUDE;LIBS" ${ARGN})
  if(A_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  foreach(d IN LISTS A_DIRS)
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND sources ${more})
  endforeach()
  foreach(d IN LISTS A_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${d}/")
  endforeach()
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${A_NAME} STATIC ${sources})
    target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME} PUBLIC ${A_LIBS})
    if(A_QT)
      set_target_properties(${A_NAME} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
  else()
    # Headers only so far.
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME} INTERFACE ${A_LIBS})
  endif()
endfunction()

# torvel_tests(NAME <exe> LABEL <unit|db|web|ui> SOURCES <files> LIBS <libs> [PROPERTIES ...]
#              [RESOURCE_LOCK <resource> <gtest filter>])
# One GoogleTest executable; each test case becomes one CTest test carrying the label. The test
# cases the filter names also take the CTest resource lock, so that no two of them run at once.
function(torvel_tests)
  cmake_parse_arguments(A "QT" "NAME;LABEL" "SOURCES;LIBS;PROPERTIES;RESOURCE_LOCK" ${ARGN})
  if(NOT A_SOURCES)
    return()
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${A_NAME} PRIVATE
    TORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The tests' own code is built without optimization whatever the build type (the libraries it
  # tests keep theirs): optimizing the long test bodies GoogleTest's macros expand to took most of
  # the build's time and gains nothing.
  target_compile_options(${A_NAME} PRIVATE -O0)
  if(A_QT)
    set_target_properties(${A_NAME} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
  set(props LABELS ${A_LABEL})
  if(A_LABEL STREQUAL "ui")
    list(APPEND props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(A_RESOURCE_LOCK)
    list(GET A_RESOURCE_LOCK 0 resource)
    list(GET A_RESOURCE_LOCK 1 filter)
    gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${filter}"
      PROPERTIES ${props} ${A_PROPERTIES})
    gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}"
      PROPERTIES ${props} ${A_PROPERTIES} RESOURCE_LOCK ${resource})
  else()
    gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ${props} ${A_PROPERTIES})
  endif()
endfunction()

# torvel_folder_tests(<folder> LIBS <libs> [UILIBS <libs>] [WEBLIBS <libs>]
#                     [DB_RESOURCE_LOCK <resource> <gtest filter>]): the tests of
# tests/<folder>: *_test.cpp are unit tests, *_dbtest.cpp need the test database, *_webtest.cpp a
# local HTTP server (they link torvel_test_support_web for it), *_uitest.cpp a Qt
# platform. The db tests the filter names run one at a time with every other test taking the
# resource (see torvel_tests).
function(torvel_folder_tests folder)
  cmake_parse_arguments(A "" "" "LIBS;UILIBS;WEBLIBS;DB_RESOURCE_LOCK" ${ARGN})
  string(REPLACE "/" "_" stem ${folder})
  set(dir ${PROJECT_SOURCE_DIR}/tests/${folder})
  file(GLOB unit CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${dir}/support/*.cpp)
  file(GLOB db CONFIGURE_DEPENDS ${dir}/*_dbtest.cpp)
  file(GLOB web CONFIGURE_DEPENDS ${dir}/*_webtest.cpp)
  file(GLOB ui CONFIGURE_DEPENDS ${dir}/*_uitest.cpp)
  if(unit)
    torvel_tests(NAME ${stem}_unit_tests LABEL unit SOURCES ${unit} ${helpers} LIBS ${A_LIBS})
  endif()
  if(TORVEL_DATA_ONLY)
    return()
  endif()
  if(db)
    torvel_tests(NAME ${stem}_db_tests LABEL db SOURCES ${db} ${helpers} LIBS ${A_LIBS}
      PROPERTIES FIXTURES_REQUIRED pgserver
      ENVIRONMENT "PGSERVICEFILE=${PROJECT_BINARY_DIR}/pgserver/pg_service.conf"
      RESOURCE_LOCK ${A_DB_RESOURCE_LOCK})
  endif()
  if(web)
    torvel_tests(NAME ${stem}_web_tests LABEL web SOURCES ${web} ${helpers}
      LIBS ${A_LIBS} ${A_WEBLIBS} torvel_test_support_web)
  endif()
  if(ui)
    torvel_tests(QT NAME ${stem}_ui_tests LABEL ui SOURCES ${ui} ${helpers} LIBS ${A_LIBS} ${A_UILIBS})
  endif()
endfunction()

# torvel_bench(<name> LIBS <libs>): one Google Benchmark executable from bench/<name>/*.cpp and the
# shared bench/support/*.cpp (the heap allocation counter).
function(torvel_bench name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/support/*.cpp)
  string(REPLACE "/" "_" stem ${name})
  # The counter replaces the global operator new and delete: a file of its own, out of the batches.
  set_source_files_properties(${support} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  add_executable(bench_${stem} ${sources} ${support})
  target_link_libraries(bench_${stem} PRIVATE ${A_LIBS} benchmark::benchmark_main)
endfunction()
