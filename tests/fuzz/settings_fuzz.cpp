// Fuzzing entry for what the tool reads back with --from: the JSON reader and the settings
// loader, on any bytes. Both must refuse what they cannot read with an error, never crash, hang
// or trip a sanitizer. Built with libFuzzer in the fuzzing build, and with replay_main.cpp into
// a program that the normal tests run over the kept inputs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "io/json_reader.h"
#include "io/preset.h"
#include "io/state_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    ParseJson(text, kStateJsonLimits);
  } catch (const JsonError&) {
  }
  Preset preset;
  ReadPreset(text, preset);
  return 0;
}
