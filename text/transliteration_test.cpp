/*
 * Checks how names in Cyrillic and Greek come out in Czech letters. A table of names goes through
 * InCzechTranscription, each row with the spelling rule it stands for. The second test follows the
 * same names through InNameCharacters, where the transcription must happen before characters are
 * left out. Results and expectations are compared as UTF-8, so that a failure can show the names
 * as text.
 */
#include "text/transliteration.h"

#include <gtest/gtest.h>

#include <string>

#include "text/nearest_letter.h"
#include "text/unicode.h"

namespace text {
namespace {

TEST(InCzechTranscription, WritesCyrillicAndGreekAsCzechDoes) {
  struct Case {
    std::u32string text;
    std::u32string want;
    const char* why;
  };
  // Several rules depend on the neighbouring letters, so rows come in contrasts: ё gives o in
  // Хрущёв → Chruščov but jo in Фёдор → Fjodor. A change to one rule should keep both sides of its
  // contrast.
  const Case kCases[] = {
      {U"Иван Петров", U"Ivan Petrov", "letter for letter"},
      {U"Жанна Щукина", U"Žanna Ščukina", "Ž and Šč, Czech forms, not ISO 9's Ŝ"},
      {U"ЖАННА ЩУКИНА", U"ŽANNA ŠČUKINA", "a word in capitals stays in capitals"},
      {U"Щ. Юрий", U"Šč. Jurij", "a capital alone is a word's first letter"},
      {U"Хрущёв Горбачёв", U"Chruščov Gorbačov", "Х is Ch; ё after ш, ч is o"},
      {U"Фёдор Пётр", U"Fjodor Pjotr", "ё after another consonant is jo"},
      {U"Евгений Андреев", U"Jevgenij Andrejev", "е is je at a word's start and after a vowel"},
      {U"Медведев Денис", U"Medveděv Děnis", "е after д, т, н is ě"},
      {U"Татьяна Наталья Ильич", U"Taťjana Natalja Iljič", "ть is ť; ь before я, и is j"},
      {U"Цой Яна Юля", U"Coj Jana Julja", "Ц is C, Й is J, Я is Ja, Ю is Ju"},
      {U"Ваня Дядя", U"Vaňa Ďaďa", "я after н, д softens it"},
      {U"Олександр Їжак Євген", U"Oleksandr Jižak Jevgen", "Ukrainian letters"},
      {U"Ђоковић Љиљана", U"Djokovič Ljiljana", "Serbian letters"},
      {U"Ελένη", U"Eleni", "Greek, its accent not written"},
      {U"Γιώργος Παπαδόπουλος", U"Jorgos Papadopulos", "γι before a vowel is j, ου is u"},
      {U"Κωνσταντίνος Ευάγγελος", U"Konstandinos Evangelos", "ντ inside a word, ευ, γγ"},
      {U"Μπάμπης Ευστάθιος", U"Bambis Efstathios", "μπ at a word's start is b; ευ before σ"},
      {U"Αικατερίνη", U"Ekaterini", "αι is e"},
      {U"ε\u0301λενη", U"eleni", "a combining accent goes with its Greek letter"},
      {U"Иван Petrov", U"Ivan Petrov", "Latin stays"},
      {U"Jan Novák 🎂", U"Jan Novák 🎂", "nothing to transcribe"},
      {U"Ь", U"", "a soft sign alone is written as nothing"},
      {U"", U"", "nothing"},
  };
  for (const Case& c : kCases) {
    // Names the rule in a failure; EXPECT_EQ then lets the remaining rows run.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(EncodeUtf8(c.want), EncodeUtf8(InCzechTranscription(c.text)));
  }
}

TEST(InNameCharacters, TranscribesBeforeItLeavesAnythingOut) {
  EXPECT_EQ("Ivan Petrov", EncodeUtf8(InNameCharacters(U"Иван Петров")));
  EXPECT_EQ("Ivan Petrov", EncodeUtf8(InNameCharacters(U"Иван Petrov")));
  // The heart has no transcription and is left out, and the blank before it does not stay at the
  // end.
  EXPECT_EQ("Eleni", EncodeUtf8(InNameCharacters(U"Ελένη ❤")));
  // Nothing of this name can be written, so the result is empty rather than an error.
  EXPECT_EQ("", EncodeUtf8(InNameCharacters(U"王芳")));
}

}  // namespace
}  // namespace text
