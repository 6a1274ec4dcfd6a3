// The built pripomen-list on names as Czech people write them: without accents, by nicknames,
// around punctuation, too long to show; in an address book, a spreadsheet and typed text; and
// check and edit on people whose name-day columns are blank. In English and in Czech.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/list_tool.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace {

// "" for English; the Czech of a user whose locale says Czech.
using Language = std::vector<std::pair<std::string, std::string>>;
const Language kEnglish = {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}};
const Language kCzech = {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "cs_CZ.UTF-8"}};

class ListToolNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two-digit years are read against today's: the tool runs on a fixed date.
    if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
    if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed (Debian package faketime)";
    std::filesystem::create_directory(temporary_);
  }

  ToolOutcome Run(std::vector<std::string> args, const Language& language) {
    ToolLaunch launch;
    launch.args = std::move(args);
    launch.env = {{"TMPDIR", temporary_}, {"XDG_STATE_HOME", dir_.At("state")}};
    launch.env.insert(launch.env.end(), language.begin(), language.end());
    launch.date = "2026-03-12";
    return RunTool(launch);
  }

  // Lines of standard error, each after "pripomen-list: ".
  static std::vector<std::string> Said(const std::string& err) {
    std::vector<std::string> said;
    for (size_t at = 0; at < err.size();) {
      const size_t end = err.find('\n', at);
      std::string line = err.substr(at, end - at);
      if (line.rfind("pripomen-list: ", 0) == 0) line = line.substr(15);
      said.push_back(line);
      at = end == std::string::npos ? err.size() : end + 1;
    }
    return said;
  }

  FixtureDir dir_;
  std::string temporary_ = dir_.At("tmp");
};

// One person a row, in each of the three kinds of input: the name as the list holds it and the
// name day it gets, with what the tool says of it.
struct Person {
  std::string written;   // UTF-8, as the input has it
  std::string name;      // Kamenický, as the list holds it
  std::string name_day;  // "" for none
  std::string note;      // English, after "FILE:LINE: "; "" for none
  const char* why;
};

const Person kPeople[] = {
    {"Jiri Dvorak", "Jiri Dvorak", "24.04.00", "Jiri Dvorak: the name day of Jiří, 24.04",
     "no accents"},
    {"Tomas Cerny", "Tomas Cerny", "07.03.00", "Tomas Cerny: the name day of Tomáš, 07.03",
     "no accents"},
    {"Sarka Mala", "Sarka Mala", "30.06.00", "Sarka Mala: the name day of Šárka, 30.06",
     "no accents, Š"},
    {"Honza Kos", "Honza Kos", "24.06.00", "Honza Kos: the name day of Jan, 24.06", "a nickname"},
    {"Pepa", "Pepa", "19.03.00", "Pepa: the name day of Josef, 19.03", "a nickname alone"},
    {"Kuba Malý", "Kuba Mal\x98", "25.07.00", "Kuba Malý: the name day of Jakub, 25.07", "Kuba"},
    {"Verca Nova", "Verca Nova", "07.02.00", "Verca Nova: the name day of Veronika, 07.02",
     "a nickname without its accents"},
    {"Míša Nová",
     "M\xA1\xA8"
     "a Nov\xA0",
     "",
     "no name day for \"Míša Nová\": Míša is Michal (29.09) or Michaela (19.10) (--name-day "
     "Míša=DD.MM takes one of them for every Míša)",
     "a nickname of two names"},
    {"Láďa Hrubý",
     "L\xA0\x83"
     "a Hrub\x98",
     "",
     "no name day for \"Láďa Hrubý\": Láďa is Ladislav (27.06) or Vladimír (23.05) (--name-day "
     "Láďa=DD.MM takes one of them for every Láďa)",
     "Láďa"},
    {"Kevin Smith", "Kevin Smith", "",
     "no name day for \"Kevin Smith\": \"Kevin\" is not in the calendar", "no name day at all"},
    {"Jana Nováková", "Jana Nov\xA0kov\xA0", "24.05.00", "", "as the calendar writes it"},
    {"Maximilián Koudelka", "Maximili\xA0n K.", "29.05.00",
     "the name \"Maximilián Koudelka\" is shortened to \"Maximilián K.\", the family name to its "
     "initial",
     "too long: shortened where a word ends (Maxmilián is the calendar's spelling)"},
};

// Typed text, an address book and a spreadsheet: every kind of input finds the same name days
// and says the same of them.
TEST_F(ListToolNames, FindsNameDaysAsPeopleWriteNamesInEveryInput) {
  std::string text;
  std::string cards;
  std::string sheet = "Jméno;Narozeniny\r\n";
  std::string list;
  for (const Person& person : kPeople) {
    text += person.written + " - 24.6.1999\n";
    cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + person.written +
             "\r\nBDAY:1999-06-24\r\nEND:VCARD\r\n";
    sheet += person.written + ";24.06.1999\r\n";
    list += (person.name_day.empty() ? PaddedName(person.name) + "24.06.99"
                                     : Anniversary(person.name, "24.06.99", person.name_day)) +
            "\r\n";
  }
  dir_.Write("typed.txt", text);
  dir_.Write("phone.vcf", cards);
  dir_.Write("sheet.csv", sheet);
  struct Input {
    const char* file;
    size_t first_line;  // the first person's
    size_t lines_each;
  };
  for (const Input& input :
       {Input{"typed.txt", 1, 1}, Input{"phone.vcf", 3, 5}, Input{"sheet.csv", 2, 1}}) {
    SCOPED_TRACE(input.file);
    const ToolOutcome imported =
        Run({"import", "--replace", dir_.At(input.file), "-o", dir_.At("vyroci.txt")}, kEnglish);
    ASSERT_EQ(0, imported.status) << imported.err;
    EXPECT_EQ(list, ReadFileBytes(dir_.At("vyroci.txt")));
    const std::vector<std::string> said = Said(imported.err);
    for (size_t i = 0; i < std::size(kPeople); ++i) {
      SCOPED_TRACE(kPeople[i].why);
      if (kPeople[i].note.empty()) continue;
      const std::string place = dir_.At(input.file) + ":" +
                                std::to_string(input.first_line + i * input.lines_each) + ": ";
      EXPECT_NE(said.end(), std::find(said.begin(), said.end(), place + kPeople[i].note))
          << imported.err;
    }
    // The dash after a name is none of it, and "Jana Nováková" is as the calendar writes it.
    EXPECT_EQ(std::string::npos, imported.err.find(" -")) << imported.err;
    EXPECT_EQ(std::string::npos, imported.err.find("Jana Nováková:")) << imported.err;
  }

  // In Czech, the same, and --name-day chooses between a nickname's names.
  const ToolOutcome czech = Run({"import", "--replace", dir_.At("typed.txt"), "--name-day",
                                 "Míša=19.10", "-o", dir_.At("vyroci.txt")},
                                kCzech);
  ASSERT_EQ(0, czech.status) << czech.err;
  const std::vector<std::string> said = Said(czech.err);
  const std::string place = dir_.At("typed.txt") + ":";
  for (const std::string& want :
       {place + "4: Honza Kos: svátek jména Jan, 24.06",
        place + "8: Míša Nová: svátek jména Michaela, 19.10",
        place + "9: bez svátku pro „Láďa Hrubý“: Láďa je Ladislav (27.06) nebo Vladimír (23.05) "
                "(--name-day Láďa=DD.MM vezme jeden z nich pro každé jméno Láďa)",
        place + "12: jméno „Maximilián Koudelka“ je zkráceno na „Maximilián K.“, příjmení na "
                "jeho první písmeno"}) {
    EXPECT_NE(said.end(), std::find(said.begin(), said.end(), want)) << czech.err;
  }
  EXPECT_NE(std::string::npos, ReadFileBytes(dir_.At("vyroci.txt"))
                                   .find(Anniversary("M\xA1\xA8"
                                                     "a Nov\xA0",
                                                     "24.06.99", "19.10.00")));
}

// "Novák, Jan" puts the given name first where the calendar knows it after the comma; a name
// of two given names is left as written.
TEST_F(ListToolNames, TakesTheGivenNameAfterTheFamilyNameAndItsComma) {
  dir_.Write("typed.txt", "Novák, Jan; 5.5.1970;\nJan, Eva 6.6.1971\n");
  const ToolOutcome imported =
      Run({"import", dir_.At("typed.txt"), "-o", dir_.At("vyroci.txt")}, kEnglish);
  ASSERT_EQ(0, imported.status) << imported.err;
  EXPECT_EQ(DosText({Anniversary("Jan Nov\xA0k", "05.05.70", "24.06.00"),
                     Anniversary("Jan, Eva", "06.06.71", "24.06.00")}),
            ReadFileBytes(dir_.At("vyroci.txt")));
  EXPECT_NE(std::string::npos,
            imported.err.find(":1: the name \"Novák, Jan\" is written \"Jan Novák\", the given "
                              "name first\n"))
      << imported.err;
}

// check tells of a person written in the columns without a name day the calendar has, as a
// note: its status stays 0.
TEST_F(ListToolNames, ChecksNotesABlankNameDayAndKeepsItsStatus) {
  dir_.Write("vyroci.txt", DosText({Anniversary("Jana Nov\xA0kov\xA0", "03.04.1985", ""),
                                    Anniversary("Petr Svoboda", "17.03.1970", "22.02.00"),
                                    Anniversary("M\xA1\xA8"
                                                "a",
                                                "01.01.1990", "")}));
  const ToolOutcome english = Run({"check", dir_.At("vyroci.txt")}, kEnglish);
  EXPECT_EQ(0, english.status) << english.out;
  EXPECT_EQ(dir_.At("vyroci.txt") +
                ":1: note: Jana Nováková: the calendar has 24.05 for Jana, but the name-day "
                "columns are blank: pripomen will not tell this name day\n" +
                dir_.At("vyroci.txt") +
                ":3: note: Míša: the name-day columns are blank, and Míša is Michal (29.09) or "
                "Michaela (19.10): pripomen will not tell a name day\n",
            english.out);
  const ToolOutcome czech = Run({"check", dir_.At("vyroci.txt")}, kCzech);
  EXPECT_EQ(0, czech.status) << czech.out;
  EXPECT_EQ(0u, czech.out.find(dir_.At("vyroci.txt") +
                               ":1: poznámka: Jana Nováková: kalendář má pro jméno Jana svátek "
                               "24.05, ale sloupce svátku jsou prázdné: pripomen tento svátek "
                               "nepřipomene\n"))
      << czech.out;
  // A finding besides is a finding still.
  dir_.Write("vyroci.txt", DosText({Anniversary("Jana", "31.02.1985", "")}));
  EXPECT_EQ(1, Run({"check", dir_.At("vyroci.txt")}, kEnglish).status);
}

// edit asks before it saves a person without the name day the calendar has; "f" fills every
// such name day from the calendar, "s" saves the list as written.
TEST_F(ListToolNames, EditFillsBlankNameDaysOnlyWhenAsked) {
  const std::string editor = dir_.At("append.sh");
  dir_.Write("append.sh", "#!/bin/sh\nprintf '" + Typed("Jana Nováková", "03.04.1985") +
                              "\\nHonza Kos 24.6.1999\\n" + Typed("Míša", "01.01.1990") +
                              "\\n' >> \"$1\"\n");
  chmod(editor.c_str(), 0755);
  struct Case {
    Language language;
    const char* typed;
    std::string jana;  // her line as saved
    std::string question;
    const char* why;
  };
  const Case kCases[] = {
      {kEnglish, "f\n", Anniversary("Jana Nov\xA0kov\xA0", "03.04.1985", "24.05.00"),
       "edit again, save anyway, fill the blank name days from the calendar, or quit without "
       "saving? [e/s/f/q] ",
       "filled"},
      {kCzech, "d\n", Anniversary("Jana Nov\xA0kov\xA0", "03.04.1985", "24.05.00"),
       "opravit, přesto uložit, doplnit prázdné svátky z kalendáře, nebo skončit bez uložení? "
       "[o/u/d/k] ",
       "in Czech, answered in Czech"},
      {kEnglish, "s\n", PaddedName("Jana Nov\xA0kov\xA0") + "03.04.1985", "[e/s/f/q] ",
       "saved as written"},
      {kCzech, "f\n", Anniversary("Jana Nov\xA0kov\xA0", "03.04.1985", "24.05.00"), "[o/u/d/k] ",
       "in Czech, answered in English"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove(dir_.At("vyroci.txt"));
    std::filesystem::remove(dir_.At("vyroci.txt~"));
    ToolLaunch launch;
    launch.args = {"edit", dir_.At("vyroci.txt")};
    launch.env = {{"TMPDIR", temporary_}, {"EDITOR", editor}, {"XDG_STATE_HOME", dir_.At("state")}};
    launch.env.insert(launch.env.end(), c.language.begin(), c.language.end());
    launch.terminal = true;
    launch.typed = c.typed;
    const ToolOutcome edited = RunTool(launch);
    EXPECT_EQ(0, edited.status) << edited.err << edited.screen;
    // Honza written the natural way has his name day from the import; Míša none, in any case.
    EXPECT_EQ(DosText({c.jana, Anniversary("Honza Kos", "24.06.99", "24.06.00"),
                       PaddedName("M\xA1\xA8"
                                "a") +
                           "01.01.1990"}),
              ReadFileBytes(dir_.At("vyroci.txt")));
    EXPECT_NE(std::string::npos, edited.screen.find(c.question)) << edited.screen;
    const std::string seen = edited.out + edited.screen;
    // Numbered as the editor shows the text: the four comment lines of a new list count.
    EXPECT_NE(std::string::npos, seen.find(c.language == kCzech ? ":5: poznámka: Jana Nováková"
                                                                : ":5: note: Jana Nováková"))
        << seen;
    if (std::string(c.typed) == "f\n") {
      EXPECT_NE(std::string::npos,
                edited.err.find(c.language == kCzech ? "1 svátek doplněn z kalendáře"
                                                     : "1 name day filled from the calendar"))
          << edited.err;
    }
  }
}

}  // namespace
