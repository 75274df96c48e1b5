# Runs the game binary and checks its exit status and output.
#   -DPLUMVALE=<binary> -DARGS=<arguments, comma-separated> -DSTATUS=<accepted statuses,
#   comma-separated> [-DOUTPUT=<regular expression the output must match>]
cmake_minimum_required(VERSION 3.16)
string(REPLACE "," ";" args "${ARGS}")
string(REPLACE "," ";" accepted "${STATUS}")
execute_process(COMMAND "${PLUMVALE}" ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 60)
message("plumvale ${args}\n${out}${err}exit status ${status}")
if(NOT status IN_LIST accepted)
  message(FATAL_ERROR "exit status ${status}, expected one of ${accepted}")
endif()
if(DEFINED OUTPUT AND NOT "${out}${err}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output does not match ${OUTPUT}")
endif()
