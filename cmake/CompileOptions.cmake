# The project's warning set and Qt's string-safety switches, in one target
# that every library, program, test, benchmark and fuzzer links.
option(LUMIKA_WERROR "Treat compiler warnings as errors" OFF)

add_library(lumika_compile_options INTERFACE)
# Narrow and wide strings never convert behind our back: every QString from
# bytes says which encoding it means.
target_compile_definitions(lumika_compile_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
if(MSVC)
  target_compile_options(lumika_compile_options INTERFACE /W4
    $<$<BOOL:${LUMIKA_WERROR}>:/WX>)
else()
  target_compile_options(lumika_compile_options INTERFACE
    -Wall -Wextra -Wshadow -Wpedantic -Wnon-virtual-dtor -Wold-style-cast
    $<$<BOOL:${LUMIKA_WERROR}>:-Werror>)
endif()
