// What pripomen-list tells a person besides a failure (Trouble): a refusal, a note, a part of a
// list left out, a finding. The layer that comes on it hands it up as a value; the commands'
// one reporter (lists/reporter) writes it.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace text {

struct Notice {
  enum class Kind {
    kNote,     // what was done, kept, left behind or changed; standard error
    kRefusal,  // input that is not taken, so that nothing is written; standard error
    kLeftOut,  // a part of a list that what is made of it lacks; standard error
    kFinding,  // what pripomen would miss or misread in a list; standard output
    kDone,     // what a command made, kept or took away, as its output; standard output
  };
  Kind kind = Kind::kNote;
  std::string where;  // "FILE:LINE[:COLUMN]", or "" when what says it or has none
  std::string what;   // one line, in the user's language
};

inline Notice NoteOf(std::string what) { return {Notice::Kind::kNote, "", std::move(what)}; }
inline Notice DoneOf(std::string what) { return {Notice::Kind::kDone, "", std::move(what)}; }
inline Notice RefusalOf(std::string what) { return {Notice::Kind::kRefusal, "", std::move(what)}; }

// "where: what", or what alone.
inline std::string NoticeText(const Notice& notice) {
  return notice.where.empty() ? notice.what : notice.where + ": " + notice.what;
}

// Takes each notice in turn.
using NoticeTaker = std::function<void(const Notice& notice)>;

}  // namespace text
