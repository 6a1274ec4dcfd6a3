// The built pripomen-list in English and in Czech: its main messages in both languages, Czech
// plurals, and the locale variables that choose the language, none of them installed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/list_tool.h"
#include "tests/lists.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Run adds a case's settings after it has emptied the locale variables, so with either of these
// LANG alone picks the language.
const Settings kEnglish = {{"LANG", "en_US.UTF-8"}};
const Settings kCzech = {{"LANG", "cs_CZ.UTF-8"}};

// An empty birthday leaves the BDAY line out, which is how the tests make a contact that import
// skips. A card is five lines long with a birthday and four without; the line numbers in the
// expected messages are counted from that, so another line here would shift them.
std::string Card(const std::string& name, const std::string& birthday) {
  std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\n";
  if (!birthday.empty()) card += "BDAY:" + birthday + "\r\n";
  return card + "END:VCARD\r\n";
}

// The same card is repeated, and the plural cases expect import to count each copy: Cards(5) gives
// "5 contacts taken", not one. A count of 0 gives an empty string.
std::string Cards(int count) {
  std::string cards;
  for (int i = 0; i < count; ++i) cards += Card("Jana Nováková", "1980-04-25");
  return cards;
}

// GoogleTest builds a new fixture object for each test, so the files one test writes are not seen
// by the next. Within one test, all runs of the tool share dir_.
class ListToolLanguage : public ::testing::Test {
 protected:
  // Runs the tool once in the fixture's folder and returns its status and output. Because the
  // folder is the working directory, cases can name files as plain "vyroci.txt", and the messages
  // repeat that short name instead of a path that changes from run to run. EDITOR is "false", a
  // command that does nothing and exits with status 1, which the edit case expects to read in its
  // message.
  ToolOutcome Run(const Settings& settings, std::vector<std::string> args, std::string input = "") {
    ToolLaunch launch;
    launch.args = std::move(args);
    launch.input = std::move(input);
    launch.cwd = dir_.path();
    // Only what the case gives decides, whatever the test's own environment holds.
    launch.env = {
        {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}, {"EDITOR", "false"}};
    // The settings go in last: a case's LANG follows the empty LANG above, and the cases count on
    // the later entry winning. Put in front, they would be overridden by the empty values, and the
    // Czech runs would answer in English.
    launch.env.insert(launch.env.end(), settings.begin(), settings.end());
    return RunTool(launch);
  }

  // Holds the input files and is the tool's working directory. Some tests also put the home,
  // configuration or temporary folder in it, so that what the tool writes stays inside.
  FixtureDir dir_;
};

// Writes one input file for each kind of trouble, then runs every row of the table in both
// languages over those same files. The whole text is compared, so a change to the wording of a
// message in the tool has to be made here too.
TEST_F(ListToolLanguage, SaysItsMainMessagesInEnglishAndInCzech) {
  // The byte 0xA0 stands for á in these lists, which are not UTF-8, while the tool's messages are.
  // A hex escape in C++ takes in all the hex digits that follow, so it works here only because k
  // is not one; before a letter from a to f the literal would have to be split.
  dir_.Write("vyroci.txt", Anniversary("Jan Nov\xA0k", "31.02.60", "24.06.00"));
  // The name has 23 characters: 10 in "Maximilián", a blank and 12 in "Hohenzollern". The phrase
  // starts in column 20, so 19 characters stay visible: the first 11 and then "Hohenzol", as the
  // expected message says.
  dir_.Write("dlouhy.txt", Anniversary("Maximili\xA0n Hohenzollern", "01.05.60", "24.06.00"));
  dir_.Write("lf.txt", "Jan Nov\xA0k              01.05.60\nEva                    12.03.80\n");
  // A workbook as LibreOffice begins one: a ZIP whose parts are Office Open XML's.
  dir_.Write("sesit.xlsx", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10) + std::string(16, '\0') +
                               std::string("\x13\0\0\0", 4) +
                               "[Content_Types].xml....PK\x03\x04xl/workbook.xml");
  dir_.Write("1250.txt", "Jan Nov\xE1k 25.12.1987\nEva \x8Aust 1.1.1990\nPetr \x9A 2.2.1970\n");
  // NUL bytes here and there, as no UTF-16 has them: the encodings' detector leaves them.
  dir_.Write("nul.txt", std::string("Jan\0Nov\xC3\xA1k 1.1.1990\nEva\0\0 2.2.1990\n", 35));
  // The folder stays empty, so check reports both lists it looks for there, vyroci.txt and
  // svatky.txt, in one run.
  std::filesystem::create_directories(dir_.At("prazdny"));
  struct Case {
    // The command line without the program's name. Names in it are relative to the fixture's
    // folder, and "-" makes import read the input below.
    std::vector<std::string> args;
    std::string input;
    std::string english;  // standard error, else standard output
    std::string czech;
    // Shown by SCOPED_TRACE when a check fails, to tell which row it was.
    const char* why;
  };
  // Positions in the messages are line and column, counted in characters from 1. In "Jan Novák
  // 31.02.1987" the name and the blank after it take 10 characters, so the date is at 1:11;
  // counted in bytes it would be 12, as á takes two in UTF-8. The "2 or 3 March" for 31.02 comes
  // from February's length: the 31st is two days past the 29th in a leap year and three past the
  // 28th otherwise.
  const Case kCases[] = {
      {{"bla"},
       "",
       "pripomen-list: no command bla\nTry \"pripomen-list --help\".\n",
       "pripomen-list: příkaz bla neexistuje\nZkuste „pripomen-list --help“.\n",
       "a usage error and the pointer to the help"},
      {{"check", "/nonexistent/vyroci.txt"},
       "",
       "pripomen-list: /nonexistent/vyroci.txt: no such directory\n",
       "pripomen-list: /nonexistent/vyroci.txt: adresář neexistuje\n",
       "a list that cannot be read, the reason too"},
      {{"check", "vyroci.txt"},
       "",
       "vyroci.txt:1: birth date \"31.02\": February has no day 31; shown as 2 or 3 March, "
       "never on the day itself\n",
       "vyroci.txt:1: datum narození „31.02“: únor nemá den 31; ukáže se jako 2. nebo "
       "3. března, nikdy přímo v ten den\n",
       "a finding: the month's name, the days joined, the month bent after a day"},
      {{"check", "dlouhy.txt"},
       "",
       "dlouhy.txt:1: the name \"Maximilián Hohenzollern\" has 23 characters: the phrase in "
       "column 20 covers it from the 20th on, so it shows as \"Maximilián Hohenzol\"\n",
       "dlouhy.txt:1: jméno „Maximilián Hohenzollern“ má 23 znaků: text ve sloupci 20 ho od "
       "20. znaku překryje, takže se ukáže jako „Maximilián Hohenzol“\n",
       "a finding with a number written twice"},
      {{"check", "lf.txt"},
       "",
       "lf.txt:1: the lines end in LF alone, not CR LF: pripomen reads the file as one line and "
       "never reads the line after the first; end every line in CR LF (unix2dos lf.txt does "
       "that)\n",
       "lf.txt:1: řádky končí jen LF, ne CR LF: pripomen čte soubor jako jeden řádek a nikdy "
       "nepřečte řádek za prvním; ukončete každý řádek CR LF (udělá to unix2dos lf.txt)\n",
       "advice naming the system's tool, the command kept as it is"},
      {{"edit", "vyroci.txt"},
       "",
       "pripomen-list: the editor exited with status 1; vyroci.txt is kept as it was\n",
       "pripomen-list: editor skončil s kódem 1; vyroci.txt zůstává, jak byl\n",
       "edit's message"},
      {{"import", "-"},
       "Jan Novák 31.02.1987\n",
       "pripomen-list: standard input:1:11: date of birth \"31.02.1987\": February 1987 has no "
       "day 31; a date is written 25.12.1987, 25. 12. 1987, 25.12.87, 25.12., 1987-12-25 or "
       "--12-25\npripomen-list: nothing written\n",
       "pripomen-list: standardní vstup:1:11: datum narození „31.02.1987“: únor 1987 nemá den "
       "31; datum se píše 25.12.1987, 25. 12. 1987, 25.12.87, 25.12., 1987-12-25 nebo "
       "--12-25\npripomen-list: nic nezapsáno\n",
       "an import refused"},
      {{"import", "sesit.xlsx"},
       "",
       "pripomen-list: sesit.xlsx: an Excel workbook (.xlsx), not text; save it as CSV and "
       "import that: in Excel with Save As, type \"CSV (Comma delimited)\", in LibreOffice "
       "Calc with File, Save As, type \"Text CSV (.csv)\"\n",
       "pripomen-list: sesit.xlsx: sešit Excelu (.xlsx), ne text; uložte ho jako CSV a "
       "importujte to: v Excelu příkazem Uložit jako, typ „CSV (oddělený středníkem)“, v "
       "LibreOffice Calc příkazem Soubor, Uložit jako, typ „Text CSV (.csv)“\n",
       "a workbook, told by its bytes"},
      {{"import", "1250.txt"},
       "",
       "pripomen-list: 1250.txt:1:8: not UTF-8 (a byte 0xE1), and so are 2 more lines: 1250.txt "
       "is no UTF-8 text; save it as UTF-8\npripomen-list: nothing written\n",
       "pripomen-list: 1250.txt:1:8: není to UTF-8 (bajt 0xE1), a také 2 další řádky: 1250.txt "
       "není text v UTF-8; uložte ho jako UTF-8\npripomen-list: nic nezapsáno\n",
       "a file in another character set: one line, not one a line"},
      {{"import", "nul.txt"},
       "",
       "pripomen-list: nul.txt:1:4: a control character (U+0000), and 1 more line holds one: "
       "nul.txt holds NUL bytes, as text in UTF-16 without its byte-order mark does; save it "
       "as UTF-8\npripomen-list: nothing written\n",
       "pripomen-list: nul.txt:1:4: řídicí znak (U+0000), a obsahuje ho i 1 další řádek: "
       "nul.txt obsahuje bajty NUL jako text v UTF-16 bez znaku pořadí bajtů (BOM); uložte ho "
       "jako UTF-8\npripomen-list: nic nezapsáno\n",
       "NUL bytes the detector cannot read as UTF-16: one line for the file"},
      {{"ahead", "-x"},
       "",
       "pripomen-list: ahead takes one directory and the options --days and --from\nTry "
       "\"pripomen-list --help\".\n",
       "pripomen-list: ahead přijímá jeden adresář a volby --days a --from\nZkuste "
       "„pripomen-list --help“.\n",
       "a usage error in the words mended"},
      {{"ahead", "--days"},
       "",
       "pripomen-list: --days needs a value\nTry \"pripomen-list --help\".\n",
       "pripomen-list: --days potřebuje hodnotu\nZkuste „pripomen-list --help“.\n",
       "ahead's missing value, which was English alone"},
      {{"ahead", "--days", "0"},
       "",
       "pripomen-list: --days takes a number of days from 1 to 366\nTry \"pripomen-list "
       "--help\".\n",
       "pripomen-list: --days čeká počet dní od 1 do 366\nZkuste „pripomen-list --help“.\n",
       "an option's value out of its range"},
      {{"export", "a", "b"},
       "",
       "pripomen-list: export takes one list\nTry \"pripomen-list --help\".\n",
       "pripomen-list: export přijímá jeden seznam\nZkuste „pripomen-list --help“.\n",
       "export given two lists"},
      {{"setup", "--remove", "--shell"},
       "",
       "pripomen-list: setup --remove takes every hook away; it takes no --at-login or --shell\n"
       "Try \"pripomen-list --help\".\n",
       "pripomen-list: setup --remove odebere všechna spouštění; s --at-login ani --shell nejde "
       "dohromady\nZkuste „pripomen-list --help“.\n",
       "setup's options that do not go together"},
      {{"check", "prazdny"},
       "",
       "pripomen-list: prazdny/vyroci.txt: no such file\npripomen-list: prazdny/svatky.txt: no "
       "such file\n",
       "pripomen-list: prazdny/vyroci.txt: soubor neexistuje\npripomen-list: prazdny/svatky.txt: "
       "soubor neexistuje\n",
       "a folder named: the path names it"},
      {{"import", "-"},
       "王芳 01.01.1990\n",
       "pripomen-list: standard input:1:1: no letter of the name \"王芳\" can be written in a "
       "list, nor in Czech transcription; write it in Latin letters\npripomen-list: nothing "
       "written\n",
       "pripomen-list: standardní vstup:1:1: žádné písmeno jména „王芳“ nelze zapsat do "
       "seznamu, ani v české transkripci; napište je latinkou\npripomen-list: nic nezapsáno\n",
       "a typed name of which nothing can be written"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // The Czech run follows the English one on the same files, so a row must not change its input.
    // The edit row keeps to this because its editor fails and the list stays as it was.
    for (const bool czech : {false, true}) {
      SCOPED_TRACE(czech ? "Czech" : "English");
      const ToolOutcome outcome = Run(czech ? kCzech : kEnglish, c.args, c.input);
      // Only failure is asked for here, as the rows mix usage errors, findings and refused
      // imports. The exact status of a usage error is checked in the next test.
      EXPECT_NE(0, outcome.status);
      // Standard output is compared only when standard error is empty. A row therefore does not
      // fix which stream carries its message, and when both hold text, what stands on standard
      // output is not looked at.
      EXPECT_EQ(czech ? c.czech : c.english, outcome.err.empty() ? outcome.out : outcome.err);
    }
  }
}

TEST_F(ListToolLanguage, SaysEveryUsageErrorWithThePointerToTheHelp) {
  // Every command line the tool cannot take goes one way: the message, the pointer to the help,
  // status 2, nothing on standard output and nothing done.
  struct Case {
    // An empty list is a case too: the tool started with no command at all.
    std::vector<std::string> args;
    // Just the message: the "pripomen-list: " in front and the pointer to the help behind are
    // added where the output is compared, since they are the same for all rows.
    std::string english;
    std::string czech;
  };
  // The --days rows stand just outside the range at both ends, 0 and 367 for 1 to 366, and between
  // them use both ways to give a value, "--days 0" and "--days=367". The setup row with an empty
  // string shows that an empty directory name is refused as a usage error, not taken as the
  // current folder.
  const Case kCases[] = {
      {{}, "no command given", "chybí příkaz"},
      {{"bla"}, "no command bla", "příkaz bla neexistuje"},
      {{"check", "a", "b"},
       "check takes one directory or list",
       "check přijímá jeden adresář nebo seznam"},
      {{"export", "a", "b"}, "export takes one list", "export přijímá jeden seznam"},
      {{"export", "--ics"}, "export --ics takes one list", "export --ics přijímá jeden seznam"},
      {{"import", "--frob"}, "import has no option --frob", "import nemá volbu --frob"},
      {{"import", "--out", "x"}, "import has no option --out", "import nemá volbu --out"},
      {{"import", "--cut=no"}, "import has no option --cut=no", "import nemá volbu --cut=no"},
      {{"import", "-o"}, "-o needs a value", "-o potřebuje hodnotu"},
      {{"import", "--output"}, "--output needs a value", "--output potřebuje hodnotu"},
      {{"import", "--calendar"}, "--calendar needs a value", "--calendar potřebuje hodnotu"},
      {{"import", "--name-day"}, "--name-day needs a value", "--name-day potřebuje hodnotu"},
      {{"import", "--name-day", "Petr"},
       "--name-day takes NAME=DD.MM, as Petr=29.06, not \"Petr\"",
       "--name-day čeká JMÉNO=DD.MM, třeba Petr=29.06, ne „Petr“"},
      {{"edit", "a", "b"},
       "edit takes one directory or list",
       "edit přijímá jeden adresář nebo seznam"},
      {{"ahead", "--days"}, "--days needs a value", "--days potřebuje hodnotu"},
      {{"ahead", "--from"}, "--from needs a value", "--from potřebuje hodnotu"},
      {{"ahead", "--days", "0"},
       "--days takes a number of days from 1 to 366",
       "--days čeká počet dní od 1 do 366"},
      {{"ahead", "--days=367"},
       "--days takes a number of days from 1 to 366",
       "--days čeká počet dní od 1 do 366"},
      {{"ahead", "--from", "1.3.2027"},
       "--from takes a day as DD.MM.YYYY",
       "--from čeká den ve tvaru DD.MM.RRRR"},
      {{"ahead", "--week"},
       "ahead takes one directory and the options --days and --from",
       "ahead přijímá jeden adresář a volby --days a --from"},
      {{"ahead", "a", "b"},
       "ahead takes one directory and the options --days and --from",
       "ahead přijímá jeden adresář a volby --days a --from"},
      {{"setup", "--login"},
       "setup takes one directory and the options --at-login, --shell and --remove",
       "setup přijímá jeden adresář a volby --at-login, --shell a --remove"},
      {{"setup", "a", "b"},
       "setup takes one directory and the options --at-login, --shell and --remove",
       "setup přijímá jeden adresář a volby --at-login, --shell a --remove"},
      {{"setup", ""},
       "setup takes one directory and the options --at-login, --shell and --remove",
       "setup přijímá jeden adresář a volby --at-login, --shell a --remove"},
      {{"setup", "--remove", "--shell"},
       "setup --remove takes every hook away; it takes no --at-login or --shell",
       "setup --remove odebere všechna spouštění; s --at-login ani --shell nejde dohromady"},
      {{"notify", "-x"}, "notify takes one directory", "notify přijímá jeden adresář"},
      {{"notify", "a", "b"}, "notify takes one directory", "notify přijímá jeden adresář"},
  };
  for (const Case& c : kCases) {
    // The first row has no arguments, so args[0] may be read only after the empty check, and
    // args[1] only after the size check. The trace gives the first two words, which is enough to
    // find the row.
    SCOPED_TRACE(c.args.empty() ? std::string("(none)")
                                : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    for (const bool czech : {false, true}) {
      SCOPED_TRACE(czech ? "Czech" : "English");
      // LANGUAGE too, as a desktop sets it: it must not split the two lines between languages.
      Settings settings = czech ? kCzech : kEnglish;
      // Run adds these settings after its own empty LANGUAGE, so this value stands.
      settings.push_back({"LANGUAGE", czech ? "cs" : "en"});
      // Were a case to run its command after all, setup and notify find their folders here.
      settings.push_back({"HOME", dir_.path()});
      // This only names a path inside the fixture's folder. The folder is not created, and the
      // check for emptiness after the two runs relies on that.
      settings.push_back({"XDG_CONFIG_HOME", dir_.At("config")});
      const ToolOutcome outcome = Run(settings, c.args);
      EXPECT_EQ(2, outcome.status);
      EXPECT_EQ("", outcome.out);
      // The whole of standard error is compared, so a further line, a missing pointer to the help
      // or a pointer in the other language fails the case.
      EXPECT_EQ(czech ? "pripomen-list: " + c.czech + "\nZkuste „pripomen-list --help“.\n"
                      : "pripomen-list: " + c.english + "\nTry \"pripomen-list --help\".\n",
                outcome.err);
    }
    // This test writes no files of its own, so the folder starts empty and must still be so after
    // both languages have run. HOME, the configuration folder and the working directory all lie in
    // it, so a hook or a list made by mistake would show up here.
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path())) << "nothing made";
  }
}

// One input brings out three notes at once: a card without an end, a name put into Latin letters
// and a change of encoding midway. None of them stops the import, so the status stays 0.
TEST_F(ListToolLanguage, TellsOfCardsPartsAndTranscriptionInBothLanguages) {
  // A card that never ends, then one in UTF-16 without a mark, its name in Cyrillic.
  std::string utf16;
  // Puts a NUL after each byte, which gives UTF-16 with the low byte first. That holds for ASCII
  // only: a letter of two bytes in UTF-8 would come out as two wrong characters.
  for (const char c : std::string("BEGIN:VCARD\r\nFN:Ivan\r\nBDAY:1990-02-01\r\nEND:VCARD\r\n")) {
    // The braces matter: they make a string of the two characters listed. With parentheses it
    // would be a string of NULs, as many as the value of c.
    utf16 += std::string{c, '\0'};
  }
  const std::string input =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Жанна\r\nBDAY:1980-01-01\r\nBEGIN:VCARD\r\n"
      "FN:Petr\r\nBDAY:1970-06-29\r\nEND:VCARD\r\n" + utf16;
  const ToolOutcome english = Run(kEnglish, {"import", "-"}, input);
  EXPECT_EQ(0, english.status);
  // Each message is looked for anywhere in standard error, so neither their order nor any other
  // lines printed are fixed here.
  for (const char* said :
       {"standard input:1: the card has no END:VCARD; it ends where the next card begins, at "
        "line 5\n",
        "standard input:3: the name \"Жанна\" is written \"Žanna\", in Czech transcription\n",
        "standard input:9: a card in UTF-16 after cards in UTF-8; each part is read in its "
        "own\n"}) {
    EXPECT_NE(std::string::npos, english.err.find(said)) << said << "\n" << english.err;
  }
  const ToolOutcome czech = Run(kCzech, {"import", "-"}, input);
  EXPECT_EQ(0, czech.status);
  for (const char* said :
       {"standardní vstup:1: karta nemá END:VCARD; končí tam, kde začíná další karta, na řádku "
        "5\n",
        "standardní vstup:3: jméno „Жанна“ je zapsáno jako „Žanna“, v české transkripci\n",
        "standardní vstup:9: karta v UTF-16 po kartách v UTF-8; každá část se čte ve svém "
        "kódování\n"}) {
    EXPECT_NE(std::string::npos, czech.err.find(said)) << said << "\n" << czech.err;
  }
  // The language is for messages only: the list written out must be the same, byte for byte.
  EXPECT_EQ(english.out, czech.out);
}

// Goes through edit twice with a scripted editor that first makes a mistake and then mends it. The
// first run quits at the question and must keep the list; the second corrects the tab, is asked
// again about a missing date and saves anyway.
TEST_F(ListToolLanguage, AsksAndTellsInCzechWhileEditing) {
  const std::string list = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");
  dir_.Write("vyroci.txt", list + "\r\n");
  // A tab the first time, taken out the second.
  dir_.Write("twice.sh",
             "#!/bin/sh\nif [ -e \"$0.ran\" ]; then sed -i 's/\\t/ /' \"$1\"; else\n"
             "  printf 'Eva\\tNov\\n' >> \"$1\"; touch \"$0.ran\"; fi\n");
  // The script is started as a program, so it has to be executable. It remembers its first call by
  // a marker file beside it, "twice.sh.ran": without the marker it appends a line with a tab and
  // makes the marker, and with it it turns the tab into a blank.
  chmod(dir_.At("twice.sh").c_str(), 0755);
  // Filled in by hand and not through Run, because this test needs a terminal, typed answers and
  // its own editor, and because the same launch is used again for the second run.
  ToolLaunch launch;
  launch.args = {"edit", "vyroci.txt"};
  launch.cwd = dir_.path();
  launch.env = {{"LANGUAGE", ""},
                {"LC_ALL", ""},
                {"LC_MESSAGES", ""},
                {"LANG", "cs_CZ.UTF-8"},
                {"EDITOR", dir_.At("twice.sh")},
                {"TMPDIR", dir_.path()}};
  launch.terminal = true;
  launch.typed = "q\n";  // the English letters are taken too
  const ToolOutcome quit = RunTool(launch);
  EXPECT_EQ(1, quit.status);
  // The text quit with is kept, in the run's own state folder, and the message names it.
  const std::string kept_in =
      "pripomen-list: vyroci.txt:2:4: tabulátor: sloupce počítají znaky, použijte tedy "
      "mezery\npripomen-list: vyroci.txt zůstává, jak byl; váš text zůstává v ";
  // An ASSERT, not an EXPECT: the next step cuts the text off at this length, and substr throws if
  // standard error is shorter than that.
  ASSERT_EQ(kept_in, quit.err.substr(0, kept_in.size())) << quit.err;
  const std::string kept = quit.err.substr(kept_in.size());
  // The ending ".txt\n" is five characters long. With fewer in kept, size() - 5 below would wrap
  // round to a huge position.
  ASSERT_GT(kept.size(), 5u) << quit.err;
  EXPECT_EQ('/', kept.front()) << kept;
  // Only the fixed part of the name is checked. What follows the hyphen, up to the ending, is left
  // open.
  EXPECT_NE(std::string::npos, kept.find("/pripomen/vyroci.txt-")) << kept;
  EXPECT_EQ(".txt\n", kept.substr(kept.size() - 5)) << kept;
  EXPECT_NE(std::string::npos,
            quit.screen.find("pripomen-list: opravit, nebo skončit bez uložení? [o/k] "))
      << quit.screen;
  // Without this the script would find its marker and go straight to mending: no tab would be
  // added, and the first question would never come. The list itself needs no reset, as quitting
  // left it unchanged.
  std::remove(dir_.At("twice.sh.ran").c_str());
  // The line mended holds no date: the second question, answered "save anyway", in Czech.
  launch.typed = "o\nu\n";
  // The first answer, o, opens the editor again, which turns the tab into a blank. "Eva Nov" then
  // has no date, which may be saved, so the second question offers u as well, and that is the
  // answer given.
  const ToolOutcome again = RunTool(launch);
  EXPECT_EQ(0, again.status);
  // The tab is reported once, from before the mending. The missing date is not in this text; it is
  // looked for further down.
  EXPECT_EQ(
      "pripomen-list: vyroci.txt:2:4: tabulátor: sloupce počítají znaky, použijte tedy "
      "mezery\npripomen-list: zapsáno: vyroci.txt; starý seznam je vyroci.txt~\n",
      again.err);
  EXPECT_NE(std::string::npos, again.screen.find("pripomen-list: opravit, přesto uložit, "
                                                 "nebo skončit bez uložení? [o/u/k] "))
      << again.screen;
  // The finding may be on standard output or on the terminal, so both are searched together.
  EXPECT_NE(std::string::npos,
            (again.out + again.screen)
                .find("vyroci.txt:2: chybí datum: pripomen pro tento řádek nic neukáže"))
      << again.out << again.screen;
}

TEST_F(ListToolLanguage, GivesItsHelpInBothLanguagesLaidOutAlike) {
  const ToolOutcome english = Run(kEnglish, {"--help"});
  const ToolOutcome czech = Run(kCzech, {"--help"});
  ASSERT_EQ(0, english.status);
  ASSERT_EQ(0, czech.status);
  // A position of 0 means that the help begins with this line.
  EXPECT_EQ(0u, english.out.find("Usage: pripomen-list COMMAND [ARGUMENT...]\n"));
  EXPECT_EQ(0u, czech.out.find("Použití: pripomen-list PŘÍKAZ [ARGUMENT...]\n"));
  // Every command and option is in both, each description from the same column.
  for (const char* word : {"  check [", "  export ", "  import [", "      -o ", "      --name-day ",
                           "      --calendar ", "  edit [", "  --help  ", "  --version  "}) {
    SCOPED_TRACE(word);
    // The newline in front ties the word to the start of a line, so a mention inside a description
    // does not count. A command on the very first line would not be found this way, but that line
    // is the usage.
    const size_t english_at = english.out.find(std::string("\n") + word);
    const size_t czech_at = czech.out.find(std::string("\n") + word);
    ASSERT_NE(std::string::npos, english_at);
    ASSERT_NE(std::string::npos, czech_at);
  }
  for (const std::string& text : {english.out, czech.out}) {
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end - start);
      start = end + 1;
      // A description's continuation starts after 29 blanks, in both languages.
      if (line.rfind("   ", 0) == 0 && line.find_first_not_of(' ') > 6) {
        // The position of the first character that is no blank equals the number of blanks before
        // it. Option lines such as "      -o " have six and are passed over by the condition
        // above; whatever is indented further must have exactly 29.
        EXPECT_EQ(29u, line.find_first_not_of(' ')) << line;
      }
    }
  }
  EXPECT_EQ(std::string::npos, czech.out.find("Usage")) << "English left in the Czech help";
}

// Czech has three forms after a number: one for 1, one for 2 to 4, and one for 5 and more, which 0
// takes too. The taken, the skipped and those without a name day are counted separately, so one
// message can hold several forms.
TEST_F(ListToolLanguage, CountsContactsByCzechPlurals) {
  struct Case {
    int taken;
    const char* english;
    const char* czech;
    const char* why;
  };
  // The numbers sit at the edges of the forms: 1, then 2 and 4 as the first and last of the few,
  // then 5.
  const Case kCases[] = {
      {1, "pripomen-list: 1 contact taken, 0 skipped\n",
       "pripomen-list: 1 kontakt převzat, 0 vynecháno\n", "one"},
      {2, "pripomen-list: 2 contacts taken, 0 skipped\n",
       "pripomen-list: 2 kontakty převzaty, 0 vynecháno\n", "two to four"},
      {4, "pripomen-list: 4 contacts taken, 0 skipped\n",
       "pripomen-list: 4 kontakty převzaty, 0 vynecháno\n", "four, the last of the few"},
      {5, "pripomen-list: 5 contacts taken, 0 skipped\n",
       "pripomen-list: 5 kontaktů převzato, 0 vynecháno\n", "five and on"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ToolOutcome english = Run(kEnglish, {"import", "-"}, Cards(c.taken));
    const ToolOutcome czech = Run(kCzech, {"import", "-"}, Cards(c.taken));
    EXPECT_EQ(0, english.status);
    EXPECT_EQ(0, czech.status);
    EXPECT_EQ(c.english, english.err);
    EXPECT_EQ(c.czech, czech.err);
    EXPECT_EQ(english.out, czech.out) << "the list itself is the same in both languages";
  }
  // None taken: the address book is refused, the count still in its plural.
  const std::string none = Card("Jana", "") + Card("Eva", "");
  EXPECT_EQ(
      "pripomen-list: no contact has a birthday: 0 contacts taken, 2 skipped (no "
      "birthday)\npripomen-list: nothing written\n",
      Run(kEnglish, {"import", "-"}, none).err);
  EXPECT_EQ(
      "pripomen-list: žádný kontakt nemá narozeniny: 0 kontaktů převzato, 2 vynechány "
      "(bez narozenin)\npripomen-list: nic nezapsáno\n",
      Run(kCzech, {"import", "-"}, none).err);
  // One skipped of a few, one without a name day: the forms of 1 after one of 2-4.
  const std::string mixed = Cards(2) + Card("Xaver Novák", "1990-01-02") + Card("Eva", "");
  EXPECT_EQ(
      "pripomen-list: standard input:13: no name day for \"Xaver Novák\": \"Xaver\" is not "
      "in the calendar\npripomen-list: 3 contacts taken, 1 skipped (no birthday); 1 got no name "
      "day\n",
      Run(kEnglish, {"import", "-"}, mixed).err);
  EXPECT_EQ(
      "pripomen-list: standardní vstup:13: „Xaver Novák“ nemá svátek: „Xaver“ v "
      "kalendáři není\npripomen-list: 3 kontakty převzaty, 1 vynechán (bez narozenin); 1 "
      "nedostal svátek\n",
      Run(kCzech, {"import", "-"}, mixed).err);
  // Lines written the natural way: the year read, the calendar's second day, the count.
  const std::string natural = "Jan Novák 25.12.1987 24.06.\nPetr Nový 05.05.05\n";
  EXPECT_EQ(
      "pripomen-list: standard input:2: 05.05.05: the year 05 is taken as 2005; for 1905 "
      "write 1905\npripomen-list: standard input:2: Petr Nový: name day 22.02, in the "
      "calendar also 29.06 (--name-day Petr=29.06 takes that for every Petr)\n"
      "pripomen-list: 2 lines written the natural way taken, 0 skipped; 1 name day from the "
      "calendar\n",
      Run(kEnglish, {"import", "-"}, natural).err);
  EXPECT_EQ(
      "pripomen-list: standardní vstup:2: 05.05.05: rok 05 se čte jako 2005; pro 1905 "
      "napište 1905\npripomen-list: standardní vstup:2: Petr Nový: svátek 22.02, v "
      "kalendáři též 29.06 (--name-day Petr=29.06 ho vezme pro každé jméno Petr)\n"
      "pripomen-list: 2 volně psané řádky převzaty, 0 vynecháno; 1 svátek z kalendáře\n",
      Run(kCzech, {"import", "-"}, natural).err);
}

// Most rows set two variables that disagree, so the answer shows which one was heeded. Those a row
// does not name are empty through Run, which is why LANGUAGE alone counts as having no locale.
TEST_F(ListToolLanguage, ChoosesTheLanguageAsGettextOrdersTheVariables) {
  struct Case {
    Settings settings;
    bool czech;
    const char* why;
  };
  const Case kCases[] = {
      {{{"LANG", "cs_CZ.UTF-8"}}, true, "LANG alone"},
      {{{"LANG", "cs_CZ"}}, true, "a locale named without its set"},
      {{{"LC_ALL", "cs_CZ.UTF-8"}, {"LANG", "en_US.UTF-8"}}, true, "LC_ALL before LANG"},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "cs_CZ.UTF-8"}},
       false,
       "LC_ALL before LC_MESSAGES"},
      {{{"LC_MESSAGES", "cs_CZ.UTF-8"}, {"LANG", "en_US.UTF-8"}}, true, "LC_MESSAGES before LANG"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "cs"}}, true, "LANGUAGE before the locale"},
      {{{"LANG", "cs_CZ.UTF-8"}, {"LANGUAGE", "en:cs"}},
       false,
       "LANGUAGE's first language that has messages: English"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:cs_CZ"}},
       true,
       "a language without messages is passed over"},
      {{{"LC_ALL", "C"}, {"LANGUAGE", "cs"}}, false, "the C locale: LANGUAGE counts for nothing"},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "cs_CZ.UTF-8"}}, false, "C.UTF-8 is the C locale too"},
      {{{"LANGUAGE", "cs"}}, false, "no locale at all"},
      {{{"LANG", "sk_SK.UTF-8"}}, false, "Slovak is not Czech"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // No test file is written, so check fails at once with a single short line, enough to tell the
    // language by.
    const ToolOutcome outcome = Run(c.settings, {"check", "nic.txt"});
    EXPECT_EQ(2, outcome.status);
    EXPECT_EQ(c.czech ? "pripomen-list: nic.txt: soubor neexistuje\n"
                      : "pripomen-list: nic.txt: no such file\n",
              outcome.err);
  }
}

}  // namespace
