# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into an empty staging prefix and checks that the program lands in the
# standard program directory under the name that the installed desktop entry starts, and the
# print dialog module at MODULE (relative to the prefix), where the program loads it from.
# Run with -DBUILD_DIR=... -DSTAGING=... -DMODULE=...
file(REMOVE_RECURSE "${STAGING}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGING}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
if(NOT EXISTS "${STAGING}/bin/sumivex")
  message(FATAL_ERROR "the program is not installed as bin/sumivex")
endif()
if(NOT EXISTS "${STAGING}/${MODULE}" OR IS_DIRECTORY "${STAGING}/${MODULE}")
  message(FATAL_ERROR "the print dialog module is not installed as ${MODULE}")
endif()
file(GLOB entries "${STAGING}/share/applications/*.desktop")
if(NOT entries)
  message(FATAL_ERROR "no desktop entry installed")
endif()
foreach(entry IN LISTS entries)
  file(READ "${entry}" text)
  if(NOT text MATCHES "\nExec=sumivex[ \n]")
    message(FATAL_ERROR "${entry} does not start the installed program")
  endif()
endforeach()
