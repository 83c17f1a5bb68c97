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
    torvel_precompile(${A_NAME} LIBRARY)
  else()
    # Headers only so far.
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME} INTERFACE ${A_LIBS})
  endif()
endfunction()

# Precompiled headers (TORVEL_PCH): what the tests include of the standard library and GoogleTest,
# and in the user interface's folders (TORVEL_UI_DIRS) of Qt. Each set is precompiled once, by the
# first target of its kind, and reused by the others, which are built with the same options: the
# libraries of the user interface reuse torvel_platform_print's, the tests platform_os_unit_tests'
# and, in the user interface's folders, platform_ui_ui_tests'. (A host defines no macro its users
# lack: GCC would refuse its headers to them.) The data layer's libraries, whose sources
# are small, precompile nothing.
option(TORVEL_PCH "Precompile the headers most sources include" ON)
set(TORVEL_STD_PCH <algorithm> <chrono> <cmath> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <sstream> <stdexcept> <string> <utility> <vector>)
set(TORVEL_QT_PCH <QtCore/QCoreApplication> <QtCore/QObject> <QtCore/QPointer> <QtCore/QString>
  <QtCore/QTimer> <QtGui/QFont> <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QMouseEvent> <QtGui/QPainter>
  <QtWidgets/QApplication> <QtWidgets/QLineEdit> <QtWidgets/QMainWindow> <QtWidgets/QWidget>)
set(TORVEL_TEST_PCH <gtest/gtest.h> <gmock/gmock.h>)

# torvel_precompile(<target> LIBRARY|TEST): the precompiled headers of <target>, by its kind and
# its folder.
function(torvel_precompile target kind)
  if(NOT TORVEL_PCH)
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^tests/" "" folder "${folder}")
  set(ui FALSE)
  if(folder IN_LIST TORVEL_UI_DIRS)
    set(ui TRUE)
  endif()
  if(kind STREQUAL "LIBRARY")
    if(NOT ui)
      return()
    endif()
    set(host torvel_platform_print)
    set(headers ${TORVEL_STD_PCH} ${TORVEL_QT_PCH})
  elseif(ui)
    set(host platform_ui_ui_tests)
    set(headers ${TORVEL_STD_PCH} ${TORVEL_TEST_PCH} ${TORVEL_QT_PCH})
  else()
    set(host platform_os_unit_tests)
    set(headers ${TORVEL_STD_PCH} ${TORVEL_TEST_PCH})
  endif()
  if(target STREQUAL host)
    target_precompile_headers(${target} PRIVATE ${headers})
  else()
    # Once every folder is read, since a host may come later (torvel_platform_print does); the
    # deferred call would read the variables only then.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL
      target_precompile_headers [[${target}]] REUSE_FROM [[${host}]])")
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
  torvel_precompile(${A_NAME} TEST)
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
  add_executable(bench_${stem} ${sources} ${support})
  target_link_libraries(bench_${stem} PRIVATE ${A_LIBS} benchmark::benchmark_main)
endfunction()
