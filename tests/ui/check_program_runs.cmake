# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on the display it is given and stops it after three seconds: it must still
# be running then (killed by the timeout, status 124), not have failed or ended on its own.
# Run with -DPROGRAM=... on a display (see sumivex_add_xvfb_test).
execute_process(
  COMMAND timeout 3 "${PROGRAM}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 124)
  message(FATAL_ERROR "expected the program to run until stopped (124), got ${result}:\n${output}")
endif()
