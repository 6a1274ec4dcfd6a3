// A digest of a file's bytes, taken as they stream past, to tell later whether the file still
// holds exactly what was read.
#pragma once

#include <cstdint>
#include <string_view>

namespace text {

// FNV-1a over 64 bits: it guards against another writer's change, not against a forger (who
// could write the list itself), so a small, fast sum does. Each step is one-to-one, so one
// changed byte always gives another value; a text of another size is told by its size; other
// changes go unseen about once in 2^64.
class ContentDigest {
 public:
  void Add(std::string_view bytes);
  uint64_t value() const { return value_; }
  uint64_t size() const { return size_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325ULL;
  uint64_t size_ = 0;
};

// What was read of a file: its bytes' digest and size, and when it was last changed.
struct ReadStamp {
  bool exists = false;
  uint64_t size = 0;
  uint64_t digest = 0;
  int64_t modified_ns = 0;  // nanoseconds since 1970, as the file system keeps them
};

// True when the file read later holds the same bytes as the one read first. The time alone is
// not compared: a file written again with the same bytes lost nothing.
bool SameContent(const ReadStamp& first, const ReadStamp& later);

}  // namespace text
