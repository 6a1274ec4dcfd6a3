// The write side of one edit of a list, from the list read to the list written: the copy the
// editor changes in a private folder, the digests that tell whether the text and the list
// changed, the user's text kept wherever the edit ends without saving it, and the replace under
// the list's lock, only while the list still holds what was read.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "lists/write/private_folder.h"
#include "lists/write/safe_write.h"
#include "text/content_digest.h"
#include "text/notice.h"

namespace lists {

class EditSession {
 public:
  // Makes the private folder for the list at path (none yet, in a folder that is: a new list)
  // and opens the copy to be written; first names any text an earlier edit of the list could
  // not save. What the session has to say (texts kept, failures it outlives) goes to tell.
  // Throws Trouble.
  EditSession(const std::string& path, text::NoticeTaker tell);
  ~EditSession();
  EditSession(const EditSession&) = delete;
  EditSession& operator=(const EditSession&) = delete;

  bool is_new() const { return is_new_; }
  // The copy, where the editor is to change it.
  std::string copy_path() const { return folder_.PathOf(name_); }

  // Writing the copy: a piece of the list as read, and a piece of the text the user edits.
  void AddRead(std::string_view list_bytes) { read_.Add(list_bytes); }
  void AddText(std::string_view text);
  // Ends the copy; a text that would be empty opens with hint. Throws Trouble.
  void EndCopy(const std::string& hint);

  // Lets the copy go, for the editor to change it (Windows lets nobody write a file held open);
  // from now on what the private folder holds may be the user's.
  void LetGo();
  // Opens the copy as the editor left it, only as the file this process made, and digests it.
  // Throws Trouble.
  void ReadBack();
  // True unless the copy holds the text it was given.
  bool Changed() const;
  // The copy, from its start. Throws Trouble.
  std::FILE* Text();
  // True when a new list with the digest list would hold the bytes read.
  bool SameAsRead(const text::ContentDigest& list) const;

  // Keeps the user's text where the next edit and check find it, and says where; where it
  // cannot go there, the private copy stays and is named instead. message is a sentence with
  // {1} for the list and {2} for where the text is kept.
  void Keep(const std::string& message);
  // "{1} is kept as it was; your text is kept in {2}"
  static std::string KeptAsItWas();
  // The copy as read back holds nothing to keep: it reached the list, or the list it makes is
  // the list as it was. (Keep and Replace say so themselves.)
  void Settled();

  enum class Replaced { kWritten, kChangedMeanwhile, kFailed };
  // Replaces the list with pending under its lock, only while the list holds what was read; a
  // list changed meanwhile is left as it is, the text kept and said. Where the replace fails,
  // that is said and the text kept, unless the new list took the list's place.
  Replaced Replace(PendingList& pending);

 private:
  std::string path_;
  text::NoticeTaker tell_;
  bool is_new_ = false;
  PrivateFolder folder_;
  std::string name_;
  std::FILE* copy_ = nullptr;  // while written, then as edited
  bool copy_failed_ = false;
  text::ContentDigest read_;    // the list as read
  text::ContentDigest text_;    // the text given to edit
  text::ContentDigest edited_;  // the copy as the editor left it
};

}  // namespace lists
