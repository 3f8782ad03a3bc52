# Stops the configure step with the Debian package to install when a header
# the build includes is missing. Without it a missing -dev package shows up as
# a vague "Could NOT find" or, for headers only reached through another
# package's header (glfw3native.h needs Xrandr.h), deep in a compile.
# scripts/deps.sh installs all of these; tests/deps/check_deps.py checks that
# it names every package the build really reads from.

# header|package|folder under include/ to look in ("-" for none)
set(GLOOM_NEEDED_HEADERS
  "GL/glew.h|libglew-dev|-"
  "GLFW/glfw3.h|libglfw3-dev|-"
  "X11/Xlib.h|libx11-dev|-"
  "X11/extensions/XShm.h|libxext-dev|-"
  "X11/extensions/Xrandr.h|libxrandr-dev|-"
  "X11/extensions/Xrender.h|libxrender-dev|-"
  "ft2build.h|libfreetype-dev|freetype2"
  "nlohmann/json.hpp|nlohmann-json3-dev|-"
  "stb_image.h|libstb-dev|stb"
  "glm/glm.hpp|libglm-dev|-"
  "imgui.h|libimgui-dev|imgui"
  "AL/al.h|libopenal-dev|-"
  "sndfile.h|libsndfile1-dev|-"
  "gio/gio.h|libglib2.0-dev|glib-2.0")
if(GLOOM_BUILD_TESTS)
  list(APPEND GLOOM_NEEDED_HEADERS
    "gtest/gtest.h|libgtest-dev|-"
    "gmock/gmock.h|libgmock-dev|-"
    "benchmark/benchmark.h|libbenchmark-dev|-")
endif()

set(gloom_missing "")
find_program(GLOOM_PKG_CONFIG NAMES pkg-config NO_CACHE)
if(NOT GLOOM_PKG_CONFIG)
  string(APPEND gloom_missing "\n  Missing pkg-config: install the Debian package pkg-config")
endif()
foreach(entry IN LISTS GLOOM_NEEDED_HEADERS)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 header)
  list(GET entry 1 package)
  list(GET entry 2 subdir)
  if(subdir STREQUAL "-")
    find_file(gloom_header_path NAMES ${header} NO_CACHE)
  else()
    find_file(gloom_header_path NAMES ${header} PATH_SUFFIXES ${subdir} NO_CACHE)
  endif()
  if(NOT gloom_header_path)
    string(APPEND gloom_missing "\n  Missing ${header}: install the Debian package ${package}")
  endif()
  unset(gloom_header_path)
endforeach()
if(gloom_missing)
  message(FATAL_ERROR "${gloom_missing}\n(bash scripts/deps.sh installs everything)")
endif()
