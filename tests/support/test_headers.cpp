// The one file of newtonroot_test_headers (tests/CMakeLists.txt): the library is there to make
// the precompiled header that the GoogleTest programs share; it holds no code.
