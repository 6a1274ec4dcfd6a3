/*
 * Sums bytes into a running 64-bit value, and compares two stamps by existence, size and digest,
 * leaving their times aside.
 */
#include "text/content_digest.h"

namespace text {

namespace {

constexpr uint64_t kPrime = 0x100000001B3ULL;

}  // namespace

void ContentDigest::Add(std::string_view bytes) {
  uint64_t value = value_;
  for (const char c : bytes) {
    // The cast keeps a byte above 0x7F from being sign-extended into the upper bits where char is
    // signed.
    value ^= static_cast<uint8_t>(c);
    value *= kPrime;
  }
  value_ = value;
  size_ += bytes.size();
}

bool SameContent(const ReadStamp& first, const ReadStamp& later) {
  if (first.exists != later.exists) return false;
  // Two missing files count as the same, whatever their other fields hold.
  if (!first.exists) return true;
  return first.size == later.size && first.digest == later.digest;
}

}  // namespace text
