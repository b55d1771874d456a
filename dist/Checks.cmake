# Checks of the Debian package in the test suite. package_build makes the
# package from the finished build into build/package-check and unpacks it
# there; the other checks read what it made.
# Tests are registered only where testing is on; the top level turns it on
# after adding this folder.
enable_testing()
set(QR_PACKAGE_CHECK_DIR ${CMAKE_BINARY_DIR}/package-check)
configure_file(CheckPackage.cmake.in CheckPackage.cmake @ONLY)

function(qr_package_check name)
  add_test(NAME package_${name}
           COMMAND ${CMAKE_COMMAND} -D CHECK=${name} -P ${CMAKE_CURRENT_BINARY_DIR}/CheckPackage.cmake)
  # The test command runs them as a phase of their own (ctest -L package).
  set_tests_properties(package_${name} PROPERTIES LABELS package)
endfunction()

qr_package_check(build)
set_tests_properties(package_build PROPERTIES FIXTURES_SETUP qr_package)
foreach(check contents desktop_entry metainfo lintian)
  qr_package_check(${check})
  set_tests_properties(package_${check} PROPERTIES FIXTURES_REQUIRED qr_package)
endforeach()
