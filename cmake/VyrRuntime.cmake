# Windows builds: the MinGW runtime DLLs go beside the programs so that they run under Wine
# and on a plain Windows machine.
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(VYR_MINGW_RUNTIME_DLLS "")
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
      file(GLOB path /usr/x86_64-w64-mingw32/lib/${dll})
    endif()
    if(EXISTS "${path}")
      file(COPY "${path}" DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
      list(APPEND VYR_MINGW_RUNTIME_DLLS "${path}")
    else()
      message(WARNING "MinGW runtime ${dll} not found")
    endif()
  endforeach()
endif()
