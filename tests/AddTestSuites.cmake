# Included by ctest when it starts: adds one test per GoogleTest suite of the
# test program, so that the cases of a suite share one process and the
# fixtures they make once (generated assets, seeded worlds, the font) are
# paid once per suite rather than once per case. Each suite writes its
# cases' results as XML, which scripts/test.sh adds up; PROGRAM.suites
# beside them names the program's suites that should have written one.
#   QR_TEST_EXE      the test program
#   QR_TEST_RESULTS  the folder for the suites' XML results
#   QR_LONG_SUITES   the suites to start first, longest first, while ctest has no times of its own
get_filename_component(program "${QR_TEST_EXE}" NAME)
if(NOT EXISTS "${QR_TEST_EXE}")
  add_test("${program}Missing" "${QR_TEST_EXE}")
  return()
endif()
execute_process(COMMAND "${QR_TEST_EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  # Shown as a failing test, so the broken listing is seen in the output.
  add_test("${program}Listing" "${QR_TEST_EXE}" --gtest_list_tests)
  return()
endif()
file(MAKE_DIRECTORY "${QR_TEST_RESULTS}")
# Every suite makes pictures of hundreds of kilobytes afresh, and so does
# each game program it starts; on a virtual machine each page's first touch
# is dear. glibc grows the heap in huge pages (where the system gives them
# on request) and a suite takes a tenth less time. Under the sanitizers
# their own allocator stands in and this changes nothing.
set(heap_in_huge_pages "GLIBC_TUNABLES=glibc.malloc.hugetlb=1")
set(suites "")
# Suite lines stand at the start of a line ("Suite." or "Prefix/Suite.  #
# TypeParam ..."); the cases under them are indented.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    string(REPLACE "/" "_" result_name "${suite}")
    add_test("${suite}" "${QR_TEST_EXE}" "--gtest_filter=${suite}.*"
             "--gtest_output=xml:${QR_TEST_RESULTS}/${result_name}.xml")
    set_tests_properties("${suite}" PROPERTIES ENVIRONMENT "${heap_in_huge_pages}")
    list(FIND QR_LONG_SUITES "${suite}" long)
    if(long GREATER -1)
      math(EXPR cost "1000 - ${long}")
      set_tests_properties("${suite}" PROPERTIES COST ${cost})
    endif()
    string(APPEND suites "${suite}\n")
  endif()
endforeach()
# The suites expected to write results, for the count of their cases.
file(WRITE "${QR_TEST_RESULTS}/${program}.suites" "${suites}")
