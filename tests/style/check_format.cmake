# SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the files, when a C++ source under src, tests, bench or fuzz differs from what
# clang-format makes of it with the project's .clang-format. The sources are listed when the
# test runs, so that a new file is checked without configuring again.
# Run with -DCLANG_FORMAT=... -DROOT=...
set(sources)
foreach(folder src tests bench fuzz)
  file(GLOB_RECURSE found "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  list(APPEND sources ${found})
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${ROOT}")
endif()
set(unformatted)
foreach(source IN LISTS sources)
  execute_process(
    COMMAND "${CLANG_FORMAT}" --style=file --dry-run --Werror "${source}"
    WORKING_DIRECTORY "${ROOT}"
    RESULT_VARIABLE result
    OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    list(APPEND unformatted "${name}")
  endif()
endforeach()
if(unformatted)
  list(JOIN unformatted "\n  " listing)
  message(FATAL_ERROR "not formatted as .clang-format says (run clang-format -i on them):\n  ${listing}")
endif()
message(STATUS "${count} sources formatted as .clang-format says")
