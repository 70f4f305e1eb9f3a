// Fuzz target for the record reader: any bytes either read as a record or are refused with a
// reason, and a record that reads writes back to text that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto record = nv::Record::fromJson("fuzz.txt", text, &why);
  if (!record) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  auto written = record->toJson(&why);
  if (!written) std::abort();  // whatever was read can be written
  auto again = nv::Record::fromJson("fuzz.txt", *written, &why);
  if (!again || !(*again == *record)) std::abort();
  return 0;
}
