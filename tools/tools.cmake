# Asset tools. Included by the root CMakeLists after moonstep_engine and moonstep_lib are defined.

# The synthesiser engine lives in src/platform/audio/synth (so the game library and its tests
# have it too); the tool gets its own small build of it that needs nothing but the standard
# library and nlohmann-json, so rendering the sounds never waits on the rest of the game.
file(GLOB MOONSTEP_SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/audio/synth/*.cpp)
# No fused multiply-add: it rounds differently from a separate multiply and add, and the
# rendered bytes must be the same on every machine. Always optimised, even in Debug: every
# build renders every sound, and unoptimised per-sample maths makes that ten times slower
# (optimisation without -ffast-math leaves each IEEE result, and so each byte, as it is).
# Applies to both builds of these files.
set_source_files_properties(${MOONSTEP_SYNTH_SOURCES} PROPERTIES COMPILE_OPTIONS "-ffp-contract=off;-O2")
# Recipes are read by the game's one JSON file reader, which needs nothing more.
add_library(moonstep_synth_lib STATIC ${MOONSTEP_SYNTH_SOURCES} ${CMAKE_SOURCE_DIR}/src/platform/data/JsonFile.cpp)
target_include_directories(moonstep_synth_lib PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(moonstep_synth_lib PUBLIC nlohmann_json::nlohmann_json PRIVATE moonstep_warnings)

add_executable(moonstep-synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
target_link_libraries(moonstep-synth PRIVATE moonstep_synth_lib moonstep_warnings)

# Where the game finds what the build generates (the rendered sounds under sound/).
target_compile_definitions(moonstep_engine PUBLIC MOONSTEP_GENERATED_DIR="${CMAKE_BINARY_DIR}/generated")

# Every recipe data/sound/<path>.json becomes generated/sound/<path>.wav. Each WAV depends on
# its recipe and on the tool, so an edited recipe re-renders alone and a changed engine
# re-renders everything.
file(GLOB_RECURSE MOONSTEP_SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/sound/*.json)
set(MOONSTEP_SOUND_OUTPUTS)
foreach(recipe ${MOONSTEP_SOUND_RECIPES})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/data/sound ${recipe})
  string(REGEX REPLACE "\\.json$" ".wav" relative_wav ${relative})
  set(wav ${CMAKE_BINARY_DIR}/generated/sound/${relative_wav})
  add_custom_command(
    OUTPUT ${wav}
    COMMAND moonstep-synth ${recipe} ${wav}
    DEPENDS ${recipe} moonstep-synth
    COMMENT "Synthesising sound/${relative_wav}"
    VERBATIM)
  list(APPEND MOONSTEP_SOUND_OUTPUTS ${wav})
endforeach()
add_custom_target(moonstep_sounds ALL DEPENDS ${MOONSTEP_SOUND_OUTPUTS})
