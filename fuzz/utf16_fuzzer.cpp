// libFuzzer target: Windows' UTF-16 arguments and paths as UTF-8 and back, on arbitrary input
// taken both as UTF-8 bytes and as UTF-16 units. Each buffer is exactly as long as the
// conversion promises, so that AddressSanitizer sees any write past it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "text/utf16.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);

  // Bytes as UTF-8: never more units than bytes; what comes out, written as UTF-8 again, reads
  // back as the same units.
  std::unique_ptr<char16_t[]> units(new char16_t[size]);
  const size_t unit_count = text::Utf8ToUtf16(bytes, size, units.get());
  Check(unit_count <= size);
  std::unique_ptr<char[]> utf8(new char[text::Utf8Room(unit_count)]);
  const size_t utf8_length = text::Utf16ToUtf8(units.get(), unit_count, utf8.get());
  Check(utf8_length <= text::Utf8Room(unit_count));
  std::unique_ptr<char16_t[]> again(new char16_t[utf8_length]);
  Check(text::Utf8ToUtf16(utf8.get(), utf8_length, again.get()) == unit_count);
  Check(std::memcmp(again.get(), units.get(), unit_count * sizeof(char16_t)) == 0);

  // Pairs of bytes as UTF-16 units, lone surrogates and all: UTF-8 and back loses none.
  const size_t count = size / 2;
  std::unique_ptr<char16_t[]> input(new char16_t[count]);
  for (size_t i = 0; i < count; ++i) {
    input[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  std::unique_ptr<char[]> encoded(new char[text::Utf8Room(count)]);
  const size_t encoded_length = text::Utf16ToUtf8(input.get(), count, encoded.get());
  std::unique_ptr<char16_t[]> decoded(new char16_t[encoded_length]);
  Check(text::Utf8ToUtf16(encoded.get(), encoded_length, decoded.get()) == count);
  Check(std::memcmp(decoded.get(), input.get(), count * sizeof(char16_t)) == 0);
  return 0;
}
