// The object that compiles the test binaries' shared precompiled header (tests/CMakeLists.txt):
// the test framework and the standard headers most tests include, parsed once for every binary.
