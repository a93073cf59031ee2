# Provides GTest::gmock and GTest::gtest_main. The installed libraries suit a plain build for this
# machine; another processor or a sanitizer needs them compiled its own way.

if(NOT CMAKE_CROSSCOMPILING AND NOT VUXO_SANITIZERS)
  find_package(GTest REQUIRED)
  return()
endif()

set(VUXO_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "The sources of GoogleTest")
set(gtest ${VUXO_GOOGLETEST_SOURCES}/googletest)
set(gmock ${VUXO_GOOGLETEST_SOURCES}/googlemock)

add_library(googletest STATIC
  ${gtest}/src/gtest-all.cc ${gtest}/src/gtest_main.cc ${gmock}/src/gmock-all.cc)
target_include_directories(googletest SYSTEM
  PUBLIC ${gtest}/include ${gmock}/include PRIVATE ${gtest} ${gmock})
target_compile_definitions(googletest PRIVATE _FILE_OFFSET_BITS=64)
target_compile_options(googletest PRIVATE -w -O0)
target_link_libraries(googletest PUBLIC Threads::Threads)
add_library(GTest::gmock ALIAS googletest)
add_library(GTest::gtest_main ALIAS googletest)
