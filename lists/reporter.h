// The one reporter of pripomen-list: every notice (text/notice.h) and every failure a person
// reads is written here, and nowhere else. Main makes it and hands it to each command; the
// layers below hand it values and never print.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "text/notice.h"
#include "text/trouble.h"

namespace lists {

class Reporter {
 public:
  // A finding on standard output, "where: what", and what a command did ("made DIR") alone on
  // its line there; anything else on standard error as
  // "pripomen-list: where: what". Characters that could steer the terminal are shown as <U+...>.
  void Tell(const text::Notice& notice);
  void Tell(const std::vector<text::Notice>& notices);
  // A note with no place: "wrote vyroci.txt".
  void Note(const std::string& what) { Tell(text::NoteOf(what)); }
  void Notes(const std::vector<std::string>& notes);
  // What a command did, as its output: "made DIR".
  void Done(const std::string& what) { Tell(text::DoneOf(what)); }
  // A reporter's Tell, for the layers that hand their notices one by one.
  text::NoticeTaker Taker() {
    return [this](const text::Notice& notice) { Tell(notice); };
  }

  // A failure's text on standard error; a usage error's with the pointer to --help after it.
  void Fail(const text::Trouble& failure);
  void OutOfMemory();

  // How many findings were told.
  size_t findings() const { return findings_; }

 private:
  size_t findings_ = 0;
};

}  // namespace lists
