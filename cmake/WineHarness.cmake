# Windows programs built on Linux run under wine: tests, discovery of the
# GoogleTest cases and tools all go through build/wine-run, which keeps a
# wine prefix of this build's own (scripts/wine-run.sh does the work).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(wine_run "${CMAKE_BINARY_DIR}/wine-run")
  file(CONFIGURE OUTPUT "${wine_run}" @ONLY CONTENT [=[#!/bin/sh
exec '@PROJECT_SOURCE_DIR@/scripts/wine-run.sh' '@CMAKE_BINARY_DIR@/wine-prefix' "$@"
]=])
  file(CHMOD "${wine_run}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${wine_run}")
endif()
# Listing the tests of a program waits for ctest, so that building starts no
# wine; the first listing also makes the prefix, which takes a while.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
set(ZHONGBIAOFEI_DISCOVERY_TIMEOUT 180)
