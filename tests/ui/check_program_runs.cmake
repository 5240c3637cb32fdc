# Starts the program on a virtual X server and stops it after three seconds: it must still be
# running then (killed by the timeout, status 124), not have failed or ended on its own.
# Run with -DXVFB_RUN=... -DPROGRAM=...
execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1024x768x24" timeout 3 "${PROGRAM}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 124)
  message(FATAL_ERROR "expected the program to run until stopped (124), got ${result}:\n${output}")
endif()
