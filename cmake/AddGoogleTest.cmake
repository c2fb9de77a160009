# kelmo_add_gtest(<target>): registers a GoogleTest program with ctest. Natively each test case becomes a
# ctest test (gtest_discover_tests). In a cross build the program runs under the emulator (wine), whose
# start costs seconds: there the whole program is one ctest test, and its own output lists the cases.
function(kelmo_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 900)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
