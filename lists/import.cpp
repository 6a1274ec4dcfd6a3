#include "lists/import.h"

#include <cstddef>
#include <string>

#include "lists/commands.h"
#include "lists/output.h"
#include "lists/text_import.h"
#include "lists/trouble.h"

namespace lists {

namespace {

// Refusals shown before the rest are only counted: a file that is no text at all would give one
// for every line.
constexpr size_t kShownRefusals = 50;

void ShowRefusals(const std::vector<std::string>& refusals) {
  for (size_t i = 0; i < refusals.size() && i < kShownRefusals; ++i) SayError(refusals[i]);
  if (refusals.size() > kShownRefusals) {
    SayError("and " + std::to_string(refusals.size() - kShownRefusals) + " more");
  }
}

}  // namespace

int ImportCommand(const ImportOptions& options) {
  std::vector<std::string> files = options.files;
  if (files.empty()) files.push_back("-");
  std::string list;
  std::vector<std::string> refusals;
  for (const std::string& file : files) {
    const std::string bytes = ReadInput(file);
    const std::string shown = file == "-" ? "standard input" : file;
    TextImport text = ImportText(bytes, shown);
    list += text.list;
    refusals.insert(refusals.end(), text.refusals.begin(), text.refusals.end());
  }
  if (!refusals.empty()) {
    ShowRefusals(refusals);
    SayError("nothing written");
    return kFindings;
  }
  WriteOut(list);
  FinishOut();
  return kClean;
}

}  // namespace lists
