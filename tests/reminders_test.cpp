// The built pripomen-list's reminders that reach the user: notify on a real session bus, ahead
// against pripomen run on every day, export --ics read by real calendar readers, and setup in a
// scratch home.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/june18.h"
#include "tests/list_tool.h"
#include "tests/lists.h"
#include "tests/program.h"

namespace {

const std::string kExamples = PRIPOMEN_SOURCE_DIR "/examples";
const std::string kTests = PRIPOMEN_SOURCE_DIR "/tests";

// A row of ahead: its day and weekday as written, the name in its column, what the day is.
std::string AheadRow(const std::string& day, const std::string& name, const std::string& what) {
  // The weekday has to come in day already padded, 10 characters wide in the Czech rows of these
  // tests and 11 in the English ones ("sobota    ", "Friday     "); only the name is padded here,
  // by NameColumn.
  return day + NameColumn(name) + "  " + what + "\n";
}

// The tool speaking Czech.
const std::vector<std::pair<std::string, std::string>> kCzech = {{"LANGUAGE", "cs"},
                                                                 {"LC_ALL", "cs_CZ.UTF-8"}};

// access() searches no PATH, so callers pass the absolute path that they later run.
bool Have(const char* program) { return access(program, X_OK) == 0; }

// A line end at the end of the text gives no extra empty line, but empty lines inside stay:
// "a\n\nb\n" gives "a", "" and "b". A CR before the LF stays in the line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// pripomen's rows on the day: what it shows, less the empty lines that set them off.
std::string PripomenRows(const std::string& dir, const std::string& date) {
  // The reference that notify and ahead are held against: the program itself, run with its date
  // set by libfaketime and its output to a pipe.
  Launch launch;
  launch.args = {dir};
  launch.date = date;
  const Outcome outcome = RunProgram(launch);
  // EXPECT, not ASSERT, because ASSERT can't leave a function that returns a value. After a failed
  // run the caller still gets the rows that came, and its own comparison follows.
  EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
  std::string rows;
  for (const std::string& line : Lines(outcome.out)) {
    // The empty lines must go, since callers compare the rows with ahead's lines, count them, or
    // match each one against a pattern that an empty line would fail.
    if (!line.empty()) rows += line + "\n";
  }
  return rows;
}

// What the test's notification service was told, call by call: app name, summary, body.
struct Notification {
  std::string app, summary, body;
};

// Reads the record as fields that each end in a NUL byte, three to a call. A record that isn't
// there counts as no calls, and this is how a test sees that nothing was notified.
std::vector<Notification> Recorded(const std::string& record) {
  std::vector<Notification> calls;
  std::error_code error;
  if (!std::filesystem::exists(record, error)) return calls;
  const std::string bytes = ReadFileBytes(record);
  std::vector<std::string> fields;
  size_t start = 0;
  // An empty field is kept, so a call with an empty body still makes three fields:
  // "app\0summary\0\0" gives "app", "summary" and "". Bytes after the last NUL are dropped as an
  // unfinished field.
  for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
    fields.push_back(bytes.substr(start, end - start));
  }
  // The bound i + 2 takes whole calls alone: of 7 fields the first 6 make two calls, and the
  // seventh is left out instead of being read past the end.
  for (size_t i = 0; i + 2 < fields.size(); i += 3)
    calls.push_back({fields[i], fields[i + 1], fields[i + 2]});
  return calls;
}

// The tests lay their lists in lists_, while scripts, sockets, exported files and the service's
// record go to scratch_, so the folder that the tool reads holds nothing but lists. NotifyOnBus,
// NotifyWithoutBus and Tool differ in what surroundings they give the program; each hands its
// launch to RunTool.
class Reminders : public ::testing::Test {
 protected:
  // notify on dir at the date, on a session bus of its own with the test's notification
  // service on it ("markup": one that takes markup in a body); libfaketime goes into the tool
  // alone.
  ToolOutcome NotifyOnBus(const std::string& dir, const std::string& date,
                          const std::string& service_mode = "plain", bool czech = false) {
    // The service starts in the background, and the script waits for its READY file at most 200
    // times 0.05 seconds, so 10 seconds, before the tool speaks on the bus. The tool's status is
    // saved before kill, which would put its own in $?, and is passed on as the script's, so the
    // outcome's status is notify's.
    const std::string script =
        "/usr/bin/python3 \"$SERVICE\" \"$RECORD\" \"$READY\" \"$MODE\" &\n"
        "service=$!\n"
        "i=0; while [ ! -e \"$READY\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
        "LD_PRELOAD=\"$FAKETIME_LIBRARY\" FAKETIME=\"@$DATE 12:00:00\" \"$TOOL\" notify \"$DIR\"\n"
        "status=$?\n"
        "kill $service\n"
        "exit $status\n";
    scratch_.Write("bus.sh", script);
    ToolLaunch launch;
    launch.binary = "/usr/bin/dbus-run-session";
    launch.args = {"--", "/bin/sh", scratch_.At("bus.sh")};
    // Paths and the date reach the script as environment variables that it quotes, so its text is
    // fixed and a folder name with blanks or quotes needs no escaping.
    launch.env = {{"SERVICE", kTests + "/notification_service.py"},
                  {"RECORD", record_},
                  {"READY", scratch_.At("ready")},
                  {"MODE", service_mode},
                  {"FAKETIME_LIBRARY", FaketimeLibrary()},
                  {"DATE", date},
                  {"TOOL", PRIPOMEN_LIST_BINARY},
                  {"DIR", dir},
                  {"TMPDIR", scratch_.path()}};
    if (czech) launch.env.insert(launch.env.end(), kCzech.begin(), kCzech.end());
    // A READY file from an earlier call in the same test would end the script's wait at once,
    // before the new service is on its bus. The record isn't cleared here: a test that notifies
    // more than once removes it between the calls.
    std::filesystem::remove(scratch_.At("ready"));
    return RunTool(launch);
  }

  // notify where no session bus can be reached.
  ToolOutcome NotifyWithoutBus(const std::string& dir, const std::string& date) {
    // The bus address names a socket that nobody made, and the runtime folder is a scratch one, so
    // the bus of the person who runs the tests isn't found there either.
    ToolLaunch launch;
    launch.args = {"notify", dir};
    launch.date = date;
    launch.env = {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + scratch_.At("no-bus")},
                  {"XDG_RUNTIME_DIR", scratch_.path()}};
    return RunTool(launch);
  }

  // Runs the program on the real clock, as no date is set; tests that compare ahead's rows
  // therefore give --from. With binary given, the same helper runs another program, such as khal.
  ToolOutcome Tool(std::vector<std::string> args,
                   std::vector<std::pair<std::string, std::string>> env = {},
                   const std::string& binary = "") {
    ToolLaunch launch;
    launch.args = std::move(args);
    launch.env = std::move(env);
    launch.binary = binary;
    return RunTool(launch);
  }

  // A skip in SetUp keeps the test's body from running, so without libfaketime the whole fixture
  // is skipped, the export tests included.
  void SetUp() override {
    if (!HaveFaketime()) GTEST_SKIP() << "libfaketime is not installed";
  }

  // Members are initialised in the order they stand in, and record_ takes its path from scratch_,
  // so it must stay below it.
  FixtureDir lists_;
  FixtureDir scratch_;
  std::string record_ = scratch_.At("record");
};


// One folder of lists serves three runs that differ in date and language. Each must make exactly
// one call to the service, however many reminders there are, and write nothing on standard output,
// where the rows go when no service answers.
TEST_F(Reminders, NotifyTellsEachReminderOnALineOfItsOwn) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  if (!Have("/usr/bin/dbus-run-session")) GTEST_SKIP() << "dbus-run-session is not installed";
  lists_.Write("vyroci.txt", SampleList());
  std::filesystem::copy(kExamples + "/svatky.txt", lists_.At("svatky.txt"));
  struct Case {
    const char* date;
    bool czech;
    const char* summary;
    const char* body;  // the whole body, or its start where it ends in "..."
    const char* why;
  };
  const Case kCases[] = {
      {"2026-06-18", true, "Připomínky: 19, dnes 3", kJune18Body,
       "the people nearest first; the calendar's three names are the people's name days"},
      {"2026-06-18", false, "Reminders: 19, 3 today",
       "Milan Dvořák · today · name day\nKvěta Horáková · today · turns 77\n"
       "Pavla Černá · tomorrow · turns 34\n...",
       "English"},
      {"2026-12-30", true, "Připomínky: 2, dnes 1", "V kalendáři:\ndnes David\nzítra Silvestr",
       "a year end: the calendar's names under their heading (1 January has none)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // So that what is read after the run comes from this case and not from the one before.
    std::filesystem::remove(record_);
    const ToolOutcome outcome = NotifyOnBus(lists_.path(), c.date, "plain", c.czech);
    EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
    EXPECT_EQ("", outcome.out);
    const std::vector<Notification> calls = Recorded(record_);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("pripomen", calls[0].app);
    EXPECT_EQ(c.summary, calls[0].summary);
    std::string body = c.body;
    // The marker is cut off and the rest compared with as much of the real body. When the real
    // body is shorter, substr gives what there is and the comparison fails as it should.
    if (body.size() > 3 && body.substr(body.size() - 3) == "...") {
      body.resize(body.size() - 3);
      EXPECT_EQ(body, calls[0].body.substr(0, body.size()));
    } else {
      EXPECT_EQ(body, calls[0].body);
    }
  }
}

TEST_F(Reminders, NotifyGivesWhatDoesNotFitToOneLineThatSaysWhereItIs) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  if (!Have("/usr/bin/dbus-run-session")) GTEST_SKIP() << "dbus-run-session is not installed";
  std::string list;
  // 23 people with one birthday, two days after the date of the run, so that they differ in name
  // alone. Each turns 46: 2026 less 1980.
  for (int i = 0; i < 23; ++i) list += DosText({Anniversary("Osoba " + std::to_string(i), "20.06.80", "")});
  lists_.WriteLists(list, "");
  const ToolOutcome outcome = NotifyOnBus(lists_.path(), "2026-06-18", "plain", true);
  EXPECT_EQ(0, outcome.status) << outcome.err;
  const std::vector<Notification> calls = Recorded(record_);
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ("Připomínky: 23, dnes 0", calls[0].summary);
  const std::vector<std::string> body = Lines(calls[0].body);
  // The body stops at 20 lines: 18 rows, the line that counts the rest, and the command that shows
  // them. 18 shown and 5 told of make the 23 of the summary, which counts the reminders and not
  // the rows shown.
  ASSERT_EQ(20u, body.size());
  EXPECT_EQ("Osoba 0 · pozítří · 46. narozeniny", body[0]);
  EXPECT_EQ("a 5 dalších:", body[18]);
  EXPECT_EQ("pripomen-list ahead " + lists_.path() + " --days 7", body[19]);
}

TEST_F(Reminders, NotifyWritesTheNamesInBoldAndMarkupCharactersAsAServiceWithMarkupReadsThem) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  if (!Have("/usr/bin/dbus-run-session")) GTEST_SKIP() << "dbus-run-session is not installed";
  // The name holds the three characters that markup gives a meaning, &, < and >. Passed on raw to
  // a service with markup, "<3>" would be read as a tag.
  lists_.WriteLists(DosText({Anniversary("Tom & Jerry <3>", "18.06.80", "")}), "");
  for (const std::string mode : {"plain", "markup"}) {
    SCOPED_TRACE(mode);
    std::filesystem::remove(record_);
    const ToolOutcome outcome = NotifyOnBus(lists_.path(), "2026-06-18", mode);
    EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
    const std::vector<Notification> calls = Recorded(record_);
    ASSERT_EQ(1u, calls.size());
    // A service that doesn't take markup must get the name as it is, with no tags and no escapes
    // that it would show literally. The expected text for the other has the bold tags outside the
    // escaped name, so they are the only real tags in it.
    const std::string name =
        mode == "plain" ? "Tom & Jerry <3>" : "<b>Tom &amp; Jerry &lt;3&gt;</b>";
    EXPECT_EQ(name + " · today · turns 46", calls[0].body);
  }
}

// The height in pixels of dunst's notification in a screenshot: the rows that are not the
// black of the empty screen down a column through its middle (it is 300 pixels wide, 10 from
// the right edge of a screen 1024 wide).
int NotificationHeight(const std::string& png) {
  // The crop takes a column one pixel wide at x = 864, which is 1024 less the margin of 10 less
  // half the width, 150. The txt: format prints a pixel to a line with its colour in hex, so
  // counting lines counts pixels.
  ToolLaunch launch;
  launch.binary = "/usr/bin/convert";
  launch.args = {png, "-crop", "1x768+864+0", "txt:-"};
  const ToolOutcome outcome = RunTool(launch);
  EXPECT_EQ(0, outcome.status) << outcome.err;
  int height = 0;
  for (const std::string& line : Lines(outcome.out)) {
    // A line counts when it has a hex colour that isn't pure black, so the notification's own
    // background and frame must not be #000000 for its height to come out whole.
    if (line.find('#') != std::string::npos && line.find("#000000") == std::string::npos) ++height;
  }
  return height;
}

TEST_F(Reminders, NotifyShowsEveryRowUnwrappedInDunstAtItsDefaults) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  for (const char* program : {"/usr/bin/dbus-run-session", "/usr/bin/dunst", "/usr/bin/Xvfb",
                              "/usr/bin/dbus-monitor", "/usr/bin/import", "/usr/bin/convert"}) {
    if (!Have(program)) GTEST_SKIP() << program << " is not installed";
  }
  lists_.Write("vyroci.txt", SampleList());
  std::filesystem::copy(kExamples + "/svatky.txt", lists_.At("svatky.txt"));
  // The folder goes both ways: the script finds the number of lines for the reference in it, and
  // the test reads dunst's log, the bus monitor's text and the two screenshots back from it.
  FixtureDir out;
  // The reference notification has as many lines of one letter.
  out.Write("lines", std::to_string(Lines(kJune18Body).size()) + "\n");
  ToolLaunch launch;
  launch.binary = "/usr/bin/dbus-run-session";
  launch.args = {"--", "/bin/sh", kTests + "/dunst_notification.sh"};
  launch.env = {{"OUT", out.path()},          {"FAKETIME_LIBRARY", FaketimeLibrary()},
                {"DATE", "2026-06-18"},       {"TOOL", PRIPOMEN_LIST_BINARY},
                {"DIR", lists_.path()},       {"TMPDIR", scratch_.path()},
                {"XDG_RUNTIME_DIR", out.path()}};
  launch.env.insert(launch.env.end(), kCzech.begin(), kCzech.end());
  const ToolOutcome outcome = RunTool(launch);
  // dunst's log goes into the message because a display or a daemon that failed to start isn't
  // told by the tool's own error output.
  ASSERT_TRUE(outcome.exited && outcome.status == 0)
      << outcome.err << ReadFileBytes(out.At("dunst.log"));
  // The body as the bus carried it to dunst, which takes markup: the names in bold.
  const std::string monitor = ReadFileBytes(out.At("monitor.txt"));
  // The name in a row ends at the first " · ", so "A · b · c" becomes "<b>A</b> · b · c". Each
  // line of kJune18Body must have that separator: without one, name_end is npos and the second
  // substr throws.
  std::string bold;
  for (const std::string& line : Lines(kJune18Body)) {
    const size_t name_end = line.find(" · ");
    bold += (bold.empty() ? "<b>" : "\n<b>") + line.substr(0, name_end) + "</b>" +
            line.substr(name_end);
  }
  EXPECT_NE(std::string::npos, monitor.find("string \"Připomínky: 19, dnes 3\"")) << monitor;
  EXPECT_NE(std::string::npos, monitor.find("string \"" + bold + "\"")) << monitor;
  // No row wrapped: the notification is as high as one of as many lines of one letter, and
  // less than the 300 pixels that dunst shows at most.
  const int shown = NotificationHeight(out.At("tool.png"));
  const int reference = NotificationHeight(out.At("reference.png"));
  // Guards the comparison below: if neither notification had been drawn, both heights could be
  // equal and prove nothing.
  EXPECT_GT(reference, 100);
  EXPECT_EQ(reference, shown);
  EXPECT_LT(shown, 300);
}

TEST_F(Reminders, NotifyTellsAMissingOrUnreadableListAndNothingWhenThereIsNothing) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  if (!Have("/usr/bin/dbus-run-session")) GTEST_SKIP() << "dbus-run-session is not installed";
  struct Case {
    const char* vyroci;  // nullptr: no such file; "/": a folder stands there
    const char* svatky;
    int status;
    const char* summary;  // nullptr: no notification; "@" stands for the folder
    const char* body;
    const char* why;
  };
  // The list holds one byte for á, written here as \xA0, while the notification is expected in
  // UTF-8 as "Jan Novák". The birthday is that of the run's date, so the row says today and 66,
  // 2026 less 1960.
  const std::string kJanToday = DosText({Anniversary("Jan Nov\xA0k", "18.06.60", "")});
  // Trouble with either list gives status 2 and is told in the summary, since at log-in nobody
  // sees standard error. Rows from the list that could be read still fill the body. Two empty
  // lists are no trouble: status 0 and no call.
  const Case kCases[] = {
      {nullptr, "", 2, "pripomen: vyroci.txt is missing in @", "",
       "the anniversary list is missing"},
      {"/", "", 2, "pripomen: @/vyroci.txt: is a directory", "",
       "the anniversary list cannot be read"},
      {"", nullptr, 2, "pripomen: svatky.txt is missing in @", "", "the calendar is missing"},
      {"J", nullptr, 2, "pripomen: svatky.txt is missing in @",
       "Jan Novák · today · turns 66",
       "the rows of the list that was read come with the trouble"},
      {"", "", 0, nullptr, nullptr, "nothing to remind: no notification"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    // "/" and "J" are marks of this table and not contents: "/" puts a folder where the list
    // should be, so that it exists but can't be read as a file, and "J" writes kJanToday. Any
    // other text is written as it stands, so "" gives an empty list, unlike nullptr, which gives
    // none.
    if (c.vyroci != nullptr && std::string(c.vyroci) == "/") {
      std::filesystem::create_directory(dir.At("vyroci.txt"));
    } else if (c.vyroci != nullptr) {
      dir.Write("vyroci.txt", std::string(c.vyroci) == "J" ? kJanToday : c.vyroci);
    }
    if (c.svatky != nullptr) dir.Write("svatky.txt", c.svatky);
    std::filesystem::remove(record_);
    const ToolOutcome outcome = NotifyOnBus(dir.path(), "2026-06-18");
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(c.status, outcome.status) << outcome.err;
    const std::vector<Notification> calls = Recorded(record_);
    // This has to leave the loop's body early: where the summary is nullptr so is the body, and
    // the comparisons below would make strings from null pointers.
    if (c.summary == nullptr) {
      EXPECT_EQ(0u, calls.size());
      continue;
    }
    ASSERT_EQ(1u, calls.size());
    // The folder is made anew for each case, so its path can't stand in the table and is put in
    // for "@" here.
    const std::string summary = std::regex_replace(c.summary, std::regex("@"), dir.path());
    EXPECT_EQ(summary, calls[0].summary);
    EXPECT_EQ(c.body, calls[0].body);
  }
}

// Three outcomes without a bus: rows to show give status 3 and go to standard output, a missing
// list gives 2, and nothing to remind gives 0.
TEST_F(Reminders, NotifyWithoutABusWritesTheRowsAndSaysSo) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  lists_.Write("vyroci.txt", SampleList());
  std::filesystem::copy(kExamples + "/svatky.txt", lists_.At("svatky.txt"));
  const ToolOutcome shown = NotifyWithoutBus(lists_.path(), "2026-06-18");
  EXPECT_TRUE(shown.exited);
  EXPECT_EQ(3, shown.status);
  // The fallback must be the very rows that pripomen shows on that day, so they are taken from a
  // run of it and not written out here.
  EXPECT_EQ(PripomenRows(lists_.path(), "2026-06-18"), shown.out);
  EXPECT_EQ(
      "pripomen-list: no notification service answers; the reminders are on standard "
      "output\n",
      shown.err)
      << "in the user's words, not D-Bus's";

  // Now two things are wrong, no bus and no calendar. The status is 2, not 3, so the missing list
  // outweighs the missing service.
  std::filesystem::remove(lists_.At("svatky.txt"));
  const ToolOutcome missing = NotifyWithoutBus(lists_.path(), "2026-06-18");
  EXPECT_EQ(2, missing.status);
  EXPECT_NE(std::string::npos, missing.err.find("svatky.txt is missing in " + lists_.path()))
      << missing.err;

  // With nothing to remind there is nothing to deliver, so a missing bus isn't mentioned and the
  // run counts as a success.
  FixtureDir empty;
  empty.WriteLists("", "");
  const ToolOutcome nothing = NotifyWithoutBus(empty.path(), "2026-06-18");
  EXPECT_EQ(0, nothing.status) << nothing.err;
  EXPECT_EQ("", nothing.out);
  EXPECT_EQ("", nothing.err);
}

// A day as the tests count it: days since 1 January 1970.
int DayNumber(int year, int month, int day) {
  // January and February are counted with the year before, so that a year runs from March to
  // February and the leap day comes last, where it moves no other day of that year. Dividing by
  // 400 rounds toward zero, so the result holds for years from 1 on.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yoe = y - era * 400;
  // The days from 1 March to the given day. (153 * m + 2) / 5 gives the days before month m
  // counted from March: 0 for March, 31 for April, 61 for May. The day isn't checked, so 31.04
  // gives the same number as 01.05.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  // 146097 is the number of days in 400 years, and 719468 moves the zero from 1 March of year 0 to
  // 1 January 1970. For that date y is 1969, era 4, yoe 369 and doy 306: 584388 + 134685 + 92 - 3
  // + 306 - 719468 = 0.
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// The day as "DD.MM.YYYY", or as libfaketime takes it, "YYYY-MM-DD".
enum class Form { kList, kFaketime };
std::string DateOf(int number, Form form = Form::kList) {
  // Noon in UTC, read back with gmtime_r, so the machine's time zone can't shift the date. The
  // cast comes before the product because in int it would overflow for days from January 2038 on.
  const time_t seconds = static_cast<time_t>(number) * 86400 + 43200;
  tm utc{};
  gmtime_r(&seconds, &utc);
  char text[16];
  if (form == Form::kList) {
    strftime(text, sizeof text, "%d.%m.%Y", &utc);
  } else {
    strftime(text, sizeof text, "%Y-%m-%d", &utc);
  }
  return text;
}

// (day, name, subject) as ahead lists them, from its lines.
using Announced = std::set<std::tuple<int, std::string, std::string>>;

// Checks ahead against pripomen in both directions. First ahead is run from each day of a span and
// its rows are gathered; then pripomen is run on each of those days and its rows must be among
// ahead's; last, what ahead listed must have been shown by pripomen on some day.
TEST_F(Reminders, AheadListsWhatPripomenShowsFromAnyDayOfItsWindow) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  // Year ends, a leap year's February and a common year's, the days around them, and days that
  // never come (31.04, 30.02) or come under another date (00.03).
  lists_.WriteLists(DosText({
                        Anniversary("Silvestr", "31.12.80", "02.01.00"),
                        Anniversary("Novy Rok", "01.01.1990", "30.12.00"),
                        Anniversary("Prestupny", "29.02.96", "28.02.00"),
                        Anniversary("Unorovy", "28.02.2000", "01.03.00"),
                        Anniversary("Brezen", "01.03.01", "00.03.00"),
                        Anniversary("Duben", "31.04.70", "30.02.00"),
                        Anniversary("Bez roku", "05.01.", "  .  .  "),
                        "",
                        Anniversary("Prosinec", "25.12.2030", "26.12.00"),
                    }),
                    DosText({NameDay("\x9Bt\x88p\xA0n", "26.12.00"), NameDay("Ilona", "29.02.00"),
                             NameDay("Jan", "01.01.00"), NameDay("Rok", "31.12.00")}));
  // A leap year's February with the year's end before it, and a common year's, where 29.02 is
  // kept on the 28th.
  const std::pair<int, int> kSpans[] = {{DayNumber(2027, 12, 15), DayNumber(2028, 3, 10)},
                                        {DayNumber(2027, 2, 1), DayNumber(2027, 3, 10)}};
  for (const auto& [first, last] : kSpans) {
    SCOPED_TRACE("from " + DateOf(first) + " to " + DateOf(last));
    std::map<int, Announced> ahead;  // by start
    // Groups 1 to 3 are the date, 4 the name, 5 the subject. The name is matched lazily, so the
    // padding after it stays outside. The calendar mark and the note in brackets are let through
    // but kept out of the compared entry, because kRow takes neither apart from pripomen's rows.
    const std::regex kAheadLine(
        "(\\d\\d)\\.(\\d\\d)\\.(\\d{4})  \\S+ +(.*?) +(\\d+\\. narozeniny|narozeniny|svátek)"
        "( v kalendáři)?(  \\(.*\\))?");
    for (int start = first; start <= last; ++start) {
      const ToolOutcome outcome = Tool({"ahead", lists_.path(), "--from", DateOf(start)}, kCzech);
      ASSERT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
      for (const std::string& line : Lines(outcome.out)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, kAheadLine)) << line;
        const int day = DayNumber(std::stoi(match[3]), std::stoi(match[2]), std::stoi(match[1]));
        EXPECT_GE(day, start) << line;
        EXPECT_LE(day, start + 30) << line << ": today and the 30 days after it";
        // Entries are kept apart by start, so the check below can tell which run of ahead left a
        // row out.
        ahead[start].insert({day, match[4], match[5]});
      }
    }
    const std::regex kRow("(.*?) +má (dnes|zítra|pozítří|za (\\d+) (?:dny|dní)) +(.*)");
    Announced shown_somewhere;
    for (int today = first; today <= last; ++today) {
      SCOPED_TRACE(DateOf(today));
      for (const std::string& row :
           Lines(PripomenRows(lists_.path(), DateOf(today, Form::kFaketime)))) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(row, match, kRow)) << row;
        const std::string phrase = match[2];
        // Turns the countdown into days: "zítra" is 1, "za 5 dní" is 5. Group 3 is empty for the
        // three words, so std::stoi must stay the last choice; on an empty string it throws.
        const int offset = phrase == "dnes"      ? 0
                           : phrase == "zítra"   ? 1
                           : phrase == "pozítří" ? 2
                                                 : std::stoi(match[3]);
        const auto announced =
            std::make_tuple(today + offset, std::string(match[1]), std::string(match[4]));
        shown_somewhere.insert(announced);
        // From any start between the day it is shown and the day it counts down to.
        for (int start = today; start <= today + offset && start <= last; ++start) {
          EXPECT_EQ(1u, ahead[start].count(announced)) << row << " from " << DateOf(start);
        }
      }
    }
    // And nothing that pripomen never counts down to, where its whole window was looked at.
    for (const auto& [start, announced] : ahead) {
      for (const auto& entry : announced) {
        // A day less than 7 days after first had part of its countdown before the span, and one
        // after last may have its countdown later still. For these, not having seen a row in
        // pripomen proves nothing, so they are passed over.
        if (std::get<0>(entry) < first + 7 || std::get<0>(entry) > last) continue;
        EXPECT_EQ(1u, shown_somewhere.count(entry))
            << std::get<1>(entry) << " " << std::get<2>(entry) << " on "
            << DateOf(std::get<0>(entry));
      }
    }
    // Makes sure that the span of the common year really met its special case: the birthday of
    // 29.02.96 comes on 28 February 2027 with 31 years, 27 days after the first start and so
    // within the default window.
    if (first == DayNumber(2027, 2, 1)) {
      EXPECT_EQ(1u, ahead[first].count({DayNumber(2027, 2, 28), "Prestupny", "31. narozeniny"}));
    }
  }
}

TEST_F(Reminders, AheadMarksADayThatNeverComesAndTakesItsOptions) {
  lists_.WriteLists(DosText({Anniversary("Duben", "31.04.70", "  .  .  ")}), "");
  // --days counts the days after the start, so this window runs from 28 April to 2 May. The 31.04
  // of the list comes out on 1 May with 57 years, 2027 less 1970, and the note names the file and
  // the line where the date stands.
  const ToolOutcome outcome = Tool({"ahead", lists_.path(), "--from", "28.04.2027", "--days", "4"});
  EXPECT_EQ(0, outcome.status) << outcome.err;
  EXPECT_EQ("01.05.2027  Saturday   " + NameColumn("Duben") +
                "  turns 57  (vyroci.txt:1: 31.04 is no "
                "day; pripomen shows it on this one)\n",
            outcome.out);
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  // The bad calls must end before any row is written: status 2, nothing on standard output, and
  // the pointer to --help on standard error.
  const Case kCases[] = {
      {{"ahead", lists_.path(), "--days", "0"}, "no days"},
      {{"ahead", lists_.path(), "--days", "367"}, "more than a year and its leap day"},
      {{"ahead", lists_.path(), "--days", "1x"}, "no number"},
      {{"ahead", lists_.path(), "--from", "29.02.2027"}, "no such day"},
      {{"ahead", lists_.path(), "--from", "1.3.2027"}, "not DD.MM.YYYY"},
      {{"ahead", lists_.path(), "--days"}, "no value"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ToolOutcome refused = Tool(c.args);
    EXPECT_EQ(2, refused.status);
    EXPECT_EQ("", refused.out);
    EXPECT_NE(std::string::npos, refused.err.find("Try \"pripomen-list --help\"")) << refused.err;
  }
}

// More of a day's calendar names than are held at once: each stretch of them is looked up
// among the day's people, so a name of the last stretch is said once, with its person, and the
// others are all said.
TEST_F(Reminders, AheadSaysACalendarNameOnceWhateverHowManyTheDayHas) {
  // 16387 names: a stretch of 2 to the 14th and three more, so that the last name falls outside
  // the first 16384. The two people below bear the names N16387 and N2, one from beyond that
  // number and one from its start.
  const size_t names = (1u << 14) + 3;
  std::string calendar;
  for (size_t i = 1; i <= names; ++i) calendar += NameDay("N" + std::to_string(i), "02.03.00") + "\r\n";
  lists_.WriteLists(DosText({Anniversary("N" + std::to_string(names) + " Nov\xA0k", "", "02.03.00"),
                             Anniversary("N2 Star\x98", "", "02.03.00")}),
                    calendar);
  const ToolOutcome outcome =
      Tool({"ahead", lists_.path(), "--days", "1", "--from", "02.03.2027"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  // 2 rows of people and 16387 - 2 names of the calendar make 16387 again, the number of names.
  ASSERT_EQ(names, lines.size()) << "two people, every calendar name but their two";
  // The name padded to the name area's width in characters.
  const auto row = [](const std::string& name, size_t characters, const std::string& subject) {
    // The caller gives the length in characters because name.size() counts bytes, and ý or á takes
    // two in UTF-8: "N2 Starý" is 8 characters but 9 bytes. Padding by bytes would come out one
    // blank short.
    return "02.03.2027  Tuesday    " + name + std::string(reminder::kNameLength - characters, ' ') +
           "  " + subject;
  };
  const std::string last = "N" + std::to_string(names);
  // The 6 is " Novák" with its blank, so N16387 Novák is 12 characters long. People come first in
  // the order of their list, then the calendar's names in theirs, with N2 left out between N1 and
  // N3.
  EXPECT_EQ(row(last + " Novák", last.size() + 6, "name day"), lines[0]);
  EXPECT_EQ(row("N2 Starý", 8, "name day"), lines[1]);
  EXPECT_EQ(row("N1", 2, "name day in the calendar"), lines[2]);
  EXPECT_EQ(row("N3", 2, "name day in the calendar"), lines[3]);
  const std::string before_last = "N" + std::to_string(names - 1);
  EXPECT_EQ(row(before_last, before_last.size(), "name day in the calendar"), lines.back());
}

TEST_F(Reminders, AheadDaysAreTheDaysPripomenCountsDownAndTheCalendarIsToldApart) {
  if (PRIPOMEN_SANITIZED) GTEST_SKIP() << "the sanitizer build runs no program under libfaketime";
  lists_.Write("vyroci.txt", SampleList());
  std::filesystem::copy(kExamples + "/svatky.txt", lists_.At("svatky.txt"));
  // On 18 June every row of pripomen, Ivan Kučera's in 7 days too; its calendar's names are the
  // people's name days, each said once, with the person.
  const ToolOutcome june = Tool({"ahead", lists_.path(), "--days", "7", "--from", "18.06.2026"},
                                kCzech);
  ASSERT_EQ(0, june.status) << june.err;
  // With --days 7 the last day is 25 June, the seventh after the start, so eight dates are listed,
  // two rows to each.
  EXPECT_EQ(AheadRow("18.06.2026  čtvrtek   ", "Milan Dvořák", "svátek") +
                AheadRow("18.06.2026  čtvrtek   ", "Květa Horáková", "77. narozeniny") +
                AheadRow("19.06.2026  pátek     ", "Pavla Černá", "34. narozeniny") +
                AheadRow("19.06.2026  pátek     ", "Leoš Kratochvíl", "svátek") +
                AheadRow("20.06.2026  sobota    ", "Květa Horáková", "svátek") +
                AheadRow("20.06.2026  sobota    ", "Zdeňka Veselá", "46. narozeniny") +
                AheadRow("21.06.2026  neděle    ", "Tereza Němcová", "27. narozeniny") +
                AheadRow("21.06.2026  neděle    ", "Alois Procházka", "svátek") +
                AheadRow("22.06.2026  pondělí   ", "Pavla Černá", "svátek") +
                AheadRow("22.06.2026  pondělí   ", "Milan Dvořák", "55. narozeniny") +
                AheadRow("23.06.2026  úterý     ", "Jan Svoboda", "60. narozeniny") +
                AheadRow("23.06.2026  úterý     ", "Zdeňka Veselá", "svátek") +
                AheadRow("24.06.2026  středa    ", "Leoš Kratochvíl", "38. narozeniny") +
                AheadRow("24.06.2026  středa    ", "Jan Svoboda", "svátek") +
                AheadRow("25.06.2026  čtvrtek   ", "Ivan Kučera", "svátek") +
                AheadRow("25.06.2026  čtvrtek   ", "Alois Procházka", "88. narozeniny"),
            june.out);
  // Ties the 16 rows above to pripomen's 19 for the same day. A calendar name that was said twice,
  // or a row lost, would break the sum.
  EXPECT_EQ(Lines(PripomenRows(lists_.path(), "2026-06-18")).size(), Lines(june.out).size() + 3)
      << "pripomen's rows less the three calendar names said with their people";

  // A year end: the calendar's names marked, in English too; a person's name day and the
  // calendar's other name that day both stay.
  lists_.WriteLists(DosText({Anniversary("Silvestr Nov\x98", "01.01.80", "31.12.00"),
                             Anniversary("Karel Star\x98", "", "31.12.00")}),
                    DosText({NameDay("Silvestr", "31.12.00"), NameDay("Karina", "02.01.00")}));
  const ToolOutcome year_end =
      Tool({"ahead", lists_.path(), "--days", "2", "--from", "31.12.2026"});
  ASSERT_EQ(0, year_end.status) << year_end.err;
  // The calendar's Silvestr isn't said again, because Silvestr Nový has his name day that day.
  // Karel Starý's stays though the calendar has no Karel on that date, and Karina, who matches no
  // person, gets the mark. The birthday falls in the new year, so the age is 2027 less 1980.
  EXPECT_EQ(AheadRow("31.12.2026  Thursday   ", "Silvestr Nový", "name day") +
                AheadRow("31.12.2026  Thursday   ", "Karel Starý", "name day") +
                AheadRow("01.01.2027  Friday     ", "Silvestr Nový", "turns 47") +
                AheadRow("02.01.2027  Saturday   ", "Karina", "name day in the calendar"),
            year_end.out);

  // 29 February: a leap year's day, and a common year's, which is no day.
  lists_.WriteLists(DosText({Anniversary("Prestupny", "29.02.96", "")}),
                    DosText({NameDay("Ilona", "29.02.00")}));
  const ToolOutcome leap = Tool({"ahead", lists_.path(), "--days", "1", "--from", "29.02.2028"},
                                kCzech);
  EXPECT_EQ(AheadRow("29.02.2028  úterý     ", "Prestupny", "32. narozeniny") +
                AheadRow("29.02.2028  úterý     ", "Ilona", "svátek v kalendáři"),
            leap.out)
      << leap.err;
  const ToolOutcome common = Tool({"ahead", lists_.path(), "--days", "1", "--from", "28.02.2027"});
  // In a common year both the birthday and the calendar's name of 29.02 move to the 28th. Unlike
  // 31.04 in the test above, this is no error in the list, so the rows carry no note. The age is
  // 31, 2027 less 1996; a year later, on the real 29 February, it is 32.
  EXPECT_EQ(AheadRow("28.02.2027  Sunday     ", "Prestupny", "turns 31") +
                AheadRow("28.02.2027  Sunday     ", "Ilona", "name day in the calendar"),
            common.out)
      << common.err;
  struct Case {
    std::vector<std::pair<std::string, std::string>> env;
    const char* message;
  };
  // The message says why the date is refused, not merely that it is, and both it and the hint
  // follow the language of the environment.
  const Case kCases[] = {
      {{},
       "pripomen-list: 29.02.2027 does not exist: 2027 is no leap year\n"
       "Try \"pripomen-list --help\".\n"},
      {kCzech,
       "pripomen-list: 29.02.2027 neexistuje: rok 2027 není přestupný\n"
       "Zkuste „pripomen-list --help“.\n"},
  };
  for (const Case& c : kCases) {
    const ToolOutcome refused = Tool({"ahead", lists_.path(), "--from", "29.02.2027"}, c.env);
    EXPECT_EQ(2, refused.status);
    EXPECT_EQ("", refused.out);
    EXPECT_EQ(c.message, refused.err);
  }
}

TEST_F(Reminders, TakeAFolderNamedLikeAnOptionAfterTwoDashes) {
  // "--" ends the options in every command: a folder "-x" is then a folder, not an option.
  std::filesystem::create_directory(lists_.At("-x"));
  lists_.Write("-x/vyroci.txt", DosText({Anniversary("Jan", "01.05.60", "")}));
  lists_.Write("-x/svatky.txt", "");
  struct Case { std::vector<std::string> args; int status; const char* why; };
  // In the first case "--from" and its date come after "--" and count as further names, of which
  // ahead takes none, so it is refused. The same words with the options first are accepted.
  const Case kCases[] = {
      {{"ahead", "--", "-x", "--from", "30.04.2027"}, 2, "ahead: after --, no more options"},
      {{"ahead", "--from", "30.04.2027", "--", "-x"}, 0, "ahead: options, then the folder"},
      {{"ahead", "-x"}, 2, "ahead: without --, an option it lacks"},
      {{"notify", "-x"}, 2, "notify: without --, an option it lacks"},
      {{"setup", "-x"}, 2, "setup: without --, an option it lacks"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    ToolLaunch launch;
    launch.args = c.args;
    launch.cwd = lists_.path();
    const ToolOutcome outcome = RunTool(launch);
    EXPECT_EQ(c.status, outcome.status) << outcome.err;
    if (c.status == 0) {
      EXPECT_NE(std::string::npos, outcome.out.find("Jan")) << outcome.out;
    }
  }
  // setup makes "-x" where it is given after --.
  ToolLaunch setup;
  setup.args = {"setup", "--", "-y"};
  setup.cwd = lists_.path();
  // setup writes to the home and the configuration folder, so both point into scratch_ to leave
  // those of the person running the tests alone.
  setup.env = {{"HOME", scratch_.path()}, {"XDG_CONFIG_HOME", scratch_.At("config")}};
  const ToolOutcome set_up = RunTool(setup);
  EXPECT_EQ(0, set_up.status) << set_up.err;
  EXPECT_TRUE(std::filesystem::exists(lists_.At("-y/vyroci.txt")));
  // notify of "-x" after --, where no bus is: the rows on standard output, status 3 (a date is
  // needed, which the sanitizer build's programs take no libfaketime for).
  if (PRIPOMEN_SANITIZED) return;
  // 30 April is the day before Jan's birthday, so there is a row to deliver and status 3 shows
  // that the folder was read. With no row the status would be 0.
  ToolLaunch notify;
  notify.args = {"notify", "--", "-x"};
  notify.cwd = lists_.path();
  notify.date = "2027-04-30";
  notify.env = {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + scratch_.At("no-bus")},
                {"XDG_RUNTIME_DIR", scratch_.path()}};
  const ToolOutcome notified = RunTool(notify);
  EXPECT_EQ(3, notified.status) << notified.err;
  EXPECT_NE(std::string::npos, notified.out.find("Jan")) << notified.out;
}

// The events as Python's icalendar reads them: UID, summary, start, "date", rule, description.
std::vector<std::vector<std::string>> IcsEvents(const std::string& file) {
  // A lambda, so that the outcome can be const and the launch doesn't outlive its one use.
  const ToolOutcome outcome = [&] {
    ToolLaunch launch;
    launch.binary = "/usr/bin/python3";
    launch.args = {kTests + "/ics_events.py", file};
    return RunTool(launch);
  }();
  EXPECT_EQ(0, outcome.status) << outcome.err;
  std::vector<std::vector<std::string>> events;
  for (const std::string& line : Lines(outcome.out)) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // getline gives no field after a last tab, so an event with an empty description yields five
    // fields. Filling up to six lets callers use the indexes 0 to 5 without a check, also for a
    // line cut short.
    fields.resize(6);
    events.push_back(fields);
  }
  return events;
}

const std::string kEveryKind = DosText({
    Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00"),
    Anniversary("Eva, Adam; a spol.", "29.02.1996", "24.12.00"),
    Anniversary("Bez roku", "15.08.", "  .  .  "),
    Anniversary("Duben", "31.04.70", "30.02.00"),
    "",
    "jen text bez data",
    Anniversary("Jan Nov\xA0k", "02.05.61", ""),
    Anniversary("V\x88ra Dlouh\x82 Jm\x82no Xyzw", "07.11.2001", "08.11.00"),
});

TEST_F(Reminders, ExportIcsIsACalendarThatReadersTakeWithStableUids) {
  if (!Have("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
  const std::string list = kEveryKind;
  lists_.Write("vyroci.txt", list);
  const ToolOutcome first = Tool({"export", "--ics", lists_.At("vyroci.txt")});
  EXPECT_EQ(0, first.status) << first.err;
  // Dates that are no day leave their events out and are told one by one with file and line, but
  // they don't fail the export: the status stays 0 and the other events are written.
  EXPECT_EQ("pripomen-list: " + lists_.At("vyroci.txt") +
                ":4: birth date 31.04 is no day; no event for it\n" + "pripomen-list: " +
                lists_.At("vyroci.txt") + ":4: name day 30.02 is no day; no event for it\n",
            first.err);
  // CR LF after every line, none longer than 75 octets.
  ASSERT_GE(first.out.size(), 2u);
  EXPECT_EQ("\r\n", first.out.substr(first.out.size() - 2));
  // Walks from one CR LF to the next. 75 octets without the line end is the limit that iCalendar
  // sets, counted in bytes, so long names with accents must be folded. A bare LF inside a line
  // would be a line end of the wrong kind.
  for (size_t start = 0, end; (end = first.out.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    EXPECT_LE(end - start, 75u) << first.out.substr(start, end - start);
    EXPECT_EQ(std::string::npos, first.out.substr(start, end - start).find('\n'));
  }
  scratch_.Write("first.ics", first.out);
  const auto events = IcsEvents(scratch_.At("first.ics"));
  struct Want {
    const char* summary;
    const char* start;
    const char* rule;
    const char* description;
  };
  // Events without a year, name days among them, start in 2000. A birthday on 29 February gets the
  // rule "last day of February", which has a day in each year; a plain yearly rule would have none
  // in common years. The year of birth goes into the description where the list has it.
  const Want kWant[] = {
      {"Jan Novák – narozeniny", "1960-05-01", "FREQ=YEARLY", "Rok narození: 1960"},
      {"Jan Novák – svátek", "2000-06-24", "FREQ=YEARLY", ""},
      {"Eva, Adam; a spol. – narozeniny", "1996-02-29", "FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2",
       "Rok narození: 1996"},
      {"Eva, Adam; a spol. – svátek", "2000-12-24", "FREQ=YEARLY", ""},
      {"Bez roku – narozeniny", "2000-08-15", "FREQ=YEARLY", ""},
      {"Jan Novák – narozeniny", "1961-05-02", "FREQ=YEARLY", "Rok narození: 1961"},
      {"Věra Dlouhé Jméno Xyzw – narozeniny", "2001-11-07", "FREQ=YEARLY", "Rok narození: 2001"},
      {"Věra Dlouhé Jméno Xyzw – svátek", "2000-11-08", "FREQ=YEARLY", ""},
  };
  // ASSERT, because the loop below indexes kWant by the number of events that were read.
  ASSERT_EQ(std::size(kWant), events.size());
  std::set<std::string> uids;
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(kWant[i].summary);
    EXPECT_EQ(kWant[i].summary, events[i][1]);
    EXPECT_EQ(kWant[i].start, events[i][2]);
    EXPECT_EQ("date", events[i][3]);
    EXPECT_EQ(kWant[i].rule, events[i][4]);
    EXPECT_EQ(kWant[i].description, events[i][5]);
    uids.insert(events[i][0]);
  }
  EXPECT_EQ(events.size(), uids.size()) << "every event has a UID of its own";

  // A mended date: the same UIDs, so that a second import updates the events.
  std::string mended = list;
  // The new date is as long as the old one, so the columns of the list don't shift. The first
  // match is in the first line, Jan's, whose event is the one checked at the end.
  mended.replace(mended.find("01.05.60"), 8, "03.05.60");
  lists_.Write("vyroci.txt", mended);
  const ToolOutcome second = Tool({"export", "--ics", lists_.At("vyroci.txt")});
  scratch_.Write("second.ics", second.out);
  const auto again = IcsEvents(scratch_.At("second.ics"));
  ASSERT_EQ(events.size(), again.size());
  // Compared place by place: the order of events must hold as well, which it does since the list's
  // lines didn't move.
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i][0], again[i][0]);
  EXPECT_EQ("1960-05-03", again[0][2]);
}

// Takes the export through a real calendar program, import and listing, so that the yearly rules
// are worked out by a reader and not by the tool that wrote them.
TEST_F(Reminders, ExportIcsPutsTheEventsOnTheirDaysInAScratchCalendar) {
  if (!Have("/usr/bin/khal")) GTEST_SKIP() << "khal is not installed";
  FixtureDir khal;
  std::filesystem::create_directory(khal.At("calendar"));
  khal.Write("config", "[calendars]\n[[lists]]\npath = " + khal.At("calendar") +
                           "\n[sqlite]\npath = " + khal.At("khal.db") +
                           "\n[locale]\ndateformat = %d.%m.%Y\nlongdateformat = %d.%m.%Y\n"
                           "datetimeformat = %d.%m.%Y %H:%M\nlongdatetimeformat = %d.%m.%Y %H:%M\n"
                           "timeformat = %H:%M\n");
  // khal keeps its configuration, data and cache under these, so the test's calendar stays apart
  // from the one of the person who runs it.
  const std::vector<std::pair<std::string, std::string>> env = {{"HOME", khal.path()},
                                                                {"XDG_CONFIG_HOME", khal.path()},
                                                                {"XDG_DATA_HOME", khal.path()},
                                                                {"XDG_CACHE_HOME", khal.path()}};
  lists_.Write("vyroci.txt", DosText({Anniversary("Prestupny", "29.02.96", "24.06.00"),
                                      Anniversary("Silvestr", "31.12.", "")}));
  lists_.Write("svatky.txt", DosText({NameDay("Jan", "24.06.00"), NameDay("Ilona", "29.02.00")}));
  for (const char* list : {"vyroci.txt", "svatky.txt"}) {
    const ToolOutcome exported = Tool({"export", "--ics", lists_.At(list)});
    ASSERT_EQ(0, exported.status) << exported.err;
    scratch_.Write(std::string(list) + ".ics", exported.out);
    // --batch keeps khal from asking about each event, which would need somebody at a terminal.
    const ToolOutcome imported = Tool({"-c", khal.At("config"), "import", "--batch", "-a", "lists",
                                       scratch_.At(std::string(list) + ".ics")},
                                      env, "/usr/bin/khal");
    ASSERT_EQ(0, imported.status) << imported.err;
  }
  // Two years, one common and one leap, so that the events of 29 February are seen on the 28th as
  // well as on their own day.
  const ToolOutcome listed =
      Tool({"-c", khal.At("config"), "list", "--format", "{start-date} {title}", "--day-format", "",
            "01.01.2027", "31.12.2028"},
           env, "/usr/bin/khal");
  ASSERT_EQ(0, listed.status) << listed.err;
  // khal orders the events of a day its own way.
  std::vector<std::string> days;
  // Turns "28.02.2027 Ilona" into "20270228 Ilona", which sorts by date and, within a day, by
  // title. That gives a fixed order to compare. khal can print empty lines, and those are too
  // short to be cut up.
  for (const std::string& line : Lines(listed.out)) {
    if (!line.empty())
      days.push_back(line.substr(6, 4) + line.substr(3, 2) + line.substr(0, 2) + line.substr(10));
  }
  std::sort(days.begin(), days.end());
  // Five yearly events, three from the anniversaries and two from the calendar, each once in both
  // years: ten rows.
  const std::vector<std::string> kWant = {
      "20270228 Ilona – svátek",         "20270228 Prestupny – narozeniny",
      "20270624 Jan – svátek",           "20270624 Prestupny – svátek",
      "20271231 Silvestr – narozeniny",  "20280229 Ilona – svátek",
      "20280229 Prestupny – narozeniny", "20280624 Jan – svátek",
      "20280624 Prestupny – svátek",     "20281231 Silvestr – narozeniny",
  };
  EXPECT_EQ(kWant, days);
}

TEST_F(Reminders, ExportIcsAlarmGoesOffAtNineTheDaysBeforeInTheReaders) {
  for (const char* program : {"/usr/bin/python3", "/usr/bin/khal"}) {
    if (!Have(program)) GTEST_SKIP() << program << " is not installed";
  }
  lists_.Write("vyroci.txt", DosText({Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00"),
                                      Anniversary("Prestupny", "29.02.96", "")}));
  struct Case {
    const char* days;
    const char* jan_birthday;  // when the alarm of Jan's first birthday goes off
    const char* why;
  };
  // The alarm is at nine in the morning that many days before the event, also across a month's
  // end: three days before 1 May is 28 April. 0 is a value of its own, the day itself, and doesn't
  // mean no alarm.
  const Case kCases[] = {
      {"3", "1960-04-28T09:00:00", "three days before"},
      {"0", "1960-05-01T09:00:00", "on the day"},
      {"1", "1960-04-30T09:00:00", "the day before"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ToolOutcome exported = Tool({"export", "--ics", "--alarm", c.days, lists_.At("vyroci.txt")});
    ASSERT_EQ(0, exported.status) << exported.err;
    scratch_.Write("alarm.ics", exported.out);
    ToolLaunch launch;
    launch.binary = "/usr/bin/python3";
    launch.args = {kTests + "/ics_alarms.py", scratch_.At("alarm.ics")};
    const ToolOutcome read = RunTool(launch);
    ASSERT_EQ(0, read.status) << read.err;
    const std::vector<std::string> alarms = Lines(read.out);
    ASSERT_EQ(3u, alarms.size()) << read.out;
    EXPECT_EQ(std::string("Jan Novák – narozeniny\tDISPLAY\tJan Novák – narozeniny\t") +
                  c.jan_birthday,
              alarms[0]);
    // The day is left open because it changes with the case: 24 June gives the 21st, the 24th and
    // the 23rd.
    EXPECT_EQ(0u, alarms[1].find("Jan Novák – svátek\tDISPLAY\tJan Novák – svátek\t2000-06-"));
    EXPECT_EQ(0u, alarms[2].find("Prestupny – narozeniny\tDISPLAY\t")) << alarms[2];
  }
  // The value may also follow an equals sign. The trigger counts back from the midnight on which
  // the day begins: 2 days and 15 hours before 1 May 00:00 is 28 April 09:00, three days before at
  // nine.
  EXPECT_NE(std::string::npos,
            Tool({"export", "--ics", "--alarm=3", lists_.At("vyroci.txt")}).out.find(
                "TRIGGER:-P2DT15H\r\n"));
  struct Refused {
    std::vector<std::string> args;
    const char* message;
  };
  // 366 and -1 lie just outside the range. -1 must be read as the value of --alarm and not as an
  // option of its own, or the message would be another one. An alarm makes sense in a calendar
  // alone, so it is refused without --ics.
  const Refused kRefused[] = {
      {{"export", "--ics", "--alarm", "366", lists_.At("vyroci.txt")},
       "--alarm takes a number of days from 0 to 365"},
      {{"export", "--ics", "--alarm", "-1", lists_.At("vyroci.txt")},
       "--alarm takes a number of days from 0 to 365"},
      {{"export", "--ics", "--alarm"}, "--alarm needs a value"},
      {{"export", "--alarm", "3", lists_.At("vyroci.txt")}, "--alarm is an option of export --ics"},
  };
  for (const Refused& r : kRefused) {
    const ToolOutcome refused = Tool(r.args);
    EXPECT_EQ(2, refused.status);
    EXPECT_EQ("", refused.out);
    EXPECT_EQ(std::string("pripomen-list: ") + r.message + "\nTry \"pripomen-list --help\".\n",
              refused.err);
  }

  // khal takes the alarms and marks the events with them.
  FixtureDir khal;
  std::filesystem::create_directory(khal.At("calendar"));
  khal.Write("config", "[calendars]\n[[lists]]\npath = " + khal.At("calendar") +
                           "\n[sqlite]\npath = " + khal.At("khal.db") +
                           "\n[locale]\ndateformat = %d.%m.%Y\nlongdateformat = %d.%m.%Y\n"
                           "datetimeformat = %d.%m.%Y %H:%M\nlongdatetimeformat = %d.%m.%Y %H:%M\n"
                           "timeformat = %H:%M\n");
  const std::vector<std::pair<std::string, std::string>> env = {{"HOME", khal.path()},
                                                                {"XDG_CONFIG_HOME", khal.path()},
                                                                {"XDG_DATA_HOME", khal.path()},
                                                                {"XDG_CACHE_HOME", khal.path()}};
  // The same list is imported without an alarm and with one, so the symbol in khal's listing can
  // come from nothing but the alarm.
  for (const char* days : {"", "3"}) {
    std::vector<std::string> args = {"export", "--ics", lists_.At("vyroci.txt")};
    if (*days != '\0') args = {"export", "--ics", "--alarm", days, lists_.At("vyroci.txt")};
    const ToolOutcome exported = Tool(args);
    const std::string file = scratch_.At(std::string("khal") + days + ".ics");
    scratch_.Write(std::string("khal") + days + ".ics", exported.out);
    // The events have the same UIDs in both exports, so those of the first import must go, and
    // khal's database of them too. Otherwise the second listing could show what the first one
    // left.
    std::filesystem::remove_all(khal.At("calendar"));
    std::filesystem::create_directory(khal.At("calendar"));
    std::filesystem::remove(khal.At("khal.db"));
    const ToolOutcome imported =
        Tool({"-c", khal.At("config"), "import", "--batch", "-a", "lists", file}, env,
             "/usr/bin/khal");
    ASSERT_EQ(0, imported.status) << imported.err;
    const ToolOutcome listed =
        Tool({"-c", khal.At("config"), "list", "--format", "{title}|{alarm-symbol}|",
              "--day-format", "", "01.05.2027", "01.05.2027"},
             env, "/usr/bin/khal");
    ASSERT_EQ(0, listed.status) << listed.err;
    EXPECT_EQ(*days != '\0' ? "Jan Novák – narozeniny| ⏰|\n" : "Jan Novák – narozeniny||\n",
              listed.out);
  }
}

// A scratch home with the tool installed in it: PREFIX/bin beside PREFIX/share/pripomen.
class Setup : public ::testing::Test {
 protected:
  // setup looks for the calendar and for pripomen beside itself, so the built programs are copied
  // into a small installed tree. The paths in its messages and hooks then lie in the scratch home
  // and can be compared in full.
  void SetUp() override {
    std::filesystem::create_directories(home_.At("prefix/bin"));
    std::filesystem::create_directories(home_.At("prefix/share/pripomen"));
    std::filesystem::copy(PRIPOMEN_LIST_BINARY, tool_);
    std::filesystem::copy(PRIPOMEN_BINARY, home_.At("prefix/bin/pripomen"));
    std::filesystem::copy(kExamples + "/svatky.txt", home_.At("prefix/share/pripomen/svatky.txt"));
  }

  ToolOutcome Run(std::vector<std::string> args,
                  std::vector<std::pair<std::string, std::string>> env = {}) {
    ToolLaunch launch;
    launch.binary = tool_;
    launch.args = {"setup"};
    launch.args.insert(launch.args.end(), args.begin(), args.end());
    // The defaults come first and the caller's variables are added after them. As the
    // configuration folder is given, the autostart entry is looked for in config/autostart and not
    // in .config.
    launch.env = {{"HOME", home_.path()}, {"XDG_CONFIG_HOME", home_.At("config")}};
    launch.env.insert(launch.env.end(), env.begin(), env.end());
    return RunTool(launch);
  }

  // pripomen replaced, after setup named it, by a script that says it ran and on what.
  void StandInPripomen() {
    const std::string stand_in = home_.At("prefix/bin/pripomen");
    // The copied program is removed first, so the script is written to a new file. The stream is a
    // temporary and closes at the end of its statement, before anybody runs the script; a file
    // still open for writing can't be executed.
    std::filesystem::remove(stand_in);
    std::ofstream(stand_in) << "#!/bin/sh\nprintf 'pripomen on %s\\n' \"$1\"\n";
    chmod(stand_in.c_str(), 0755);
  }

  // Every file under the home but the installed tool, with its mode and bytes.
  std::map<std::string, std::string> Files() {
    // A snapshot to compare before and after a run: path under the home, then mode and bytes in
    // one string. A change of mode alone shows too. The mode is written in decimal, so a folder
    // with 0700 is "448:".
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_.path())) {
      const std::string path = entry.path().string().substr(home_.path().size() + 1);
      if (path.rfind("prefix", 0) == 0) continue;
      struct stat status {};
      // lstat, so that a symbolic link is told by itself and not by what it leads to. The mask
      // drops the file type and keeps the permission bits.
      lstat(entry.path().c_str(), &status);
      files[path] = std::to_string(status.st_mode & 07777) + ":" +
                    (entry.is_regular_file() ? ReadFileBytes(entry.path().string()) : "");
    }
    return files;
  }

  // The three paths below are built from home_, so it must stay the first of them.
  FixtureDir home_;
  std::string tool_ = home_.At("prefix/bin/pripomen-list");
  std::string folder_ = home_.At(".pripomen");
  std::string entry_ = home_.At("config/autostart/pripomen.desktop");
};

TEST_F(Setup, MakesTheFolderAndTheHooksOnceAndTakesTheHooksAway) {
  const ToolOutcome made = Run({"--at-login", "--shell"});
  ASSERT_EQ(0, made.status) << made.err;
  EXPECT_EQ("made " + folder_ + "\n" + "made " + folder_ +
                "/svatky.txt (the name-day calendar, from " +
                home_.At("prefix/share/pripomen/svatky.txt") + ")\n" + "made " + folder_ +
                "/vyroci.txt (empty: pripomen-list edit " + folder_ + " fills it in)\n" + "made " +
                entry_ + " (pripomen-list notify " + folder_ + " at log-in)\n" +
                "added the line of pripomen in " + home_.At(".profile") + "\n",
            made.out);
  struct stat status {};
  ASSERT_EQ(0, stat(folder_.c_str(), &status));
  EXPECT_EQ(0700u, status.st_mode & 07777);
  EXPECT_EQ(ReadFileBytes(kExamples + "/svatky.txt"), ReadFileBytes(folder_ + "/svatky.txt"));
  EXPECT_EQ("", ReadFileBytes(folder_ + "/vyroci.txt"));
  const std::string entry = ReadFileBytes(entry_);
  // The entry must name the tool by its full path, since the search path of a desktop session
  // needn't include the prefix.
  EXPECT_NE(std::string::npos, entry.find("\nExec=" + tool_ + " notify " + folder_ + "\n"))
      << entry;
  // The validator is an extra: where it isn't installed this check alone is left out, not the
  // test. It must say nothing at all, because warnings don't change its status.
  if (Have("/usr/bin/desktop-file-validate")) {
    const ToolOutcome valid = [&] {
      ToolLaunch launch;
      launch.binary = "/usr/bin/desktop-file-validate";
      launch.args = {entry_};
      return RunTool(launch);
    }();
    EXPECT_EQ(0, valid.status) << valid.out << valid.err;
    EXPECT_EQ("", valid.out + valid.err);
  }

  // Taken before the second run and used twice: that run must leave it as it is, and --remove may
  // take from it only what is erased from the copy below.
  const auto after_first = Files();
  const ToolOutcome again = Run({"--at-login", "--shell"});
  EXPECT_EQ(0, again.status) << again.err;
  EXPECT_EQ("kept " + folder_ + "\nkept " + folder_ + "/svatky.txt\nkept " + folder_ +
                "/vyroci.txt\nkept " + entry_ + "\nkept " + home_.At(".profile") + "\n",
            again.out);
  EXPECT_EQ(after_first, Files()) << "a second run changes nothing";

  const ToolOutcome removed = Run({"--remove"});
  EXPECT_EQ(0, removed.status) << removed.err;
  EXPECT_EQ("removed " + entry_ + "\nremoved " + home_.At("config/autostart") + "\nremoved " +
                home_.At(".profile") + " (it held only the line of pripomen)\n",
            removed.out);
  auto left = Files();
  auto kept = after_first;
  // .profile goes because it didn't exist before setup and holds nothing else. The lists stay,
  // being the user's data, and so does the config folder, though it is empty now.
  kept.erase(".profile");
  kept.erase("config/autostart/pripomen.desktop");
  kept.erase("config/autostart");  // setup made it, and nothing else is in it
  EXPECT_EQ(kept, left);
  // With nothing left to remove, the call is still a success and says nothing, so it can be
  // repeated without harm.
  const ToolOutcome removed_again = Run({"--remove"});
  EXPECT_EQ(0, removed_again.status);
  EXPECT_EQ("", removed_again.out);
}

TEST_F(Setup, KeepsWhatIsThereAndOnlyItsOwnLine) {
  // Everything that setup would make is already there, with contents and a mode that differ from
  // its own, so an overwrite or a changed mode shows.
  std::filesystem::create_directory(folder_);
  chmod(folder_.c_str(), 0750);
  const std::string calendar = DosText({NameDay("Můj vlastní", "01.01.00")});
  const std::string list = DosText({Anniversary("Jan", "01.05.60", "")});
  std::ofstream(folder_ + "/svatky.txt", std::ios::binary) << calendar;
  std::ofstream(folder_ + "/vyroci.txt", std::ios::binary) << list;
  const std::string profile = "export PATH=$HOME/bin:$PATH\numask 022";  // no line end at the end
  std::ofstream(home_.At(".profile"), std::ios::binary) << profile;
  std::filesystem::create_directories(home_.At("config/autostart"));
  const std::string foreign = "[Desktop Entry]\nType=Application\nName=mine\nExec=true\n";
  std::ofstream(entry_, std::ios::binary) << foreign;

  const ToolOutcome outcome = Run({"--at-login", "--shell"});
  EXPECT_EQ(0, outcome.status) << outcome.err;
  EXPECT_EQ(calendar, ReadFileBytes(folder_ + "/svatky.txt"));
  EXPECT_EQ(list, ReadFileBytes(folder_ + "/vyroci.txt"));
  EXPECT_EQ(foreign, ReadFileBytes(entry_)) << "an entry setup did not make is not its own";
  struct stat status {};
  stat(folder_.c_str(), &status);
  EXPECT_EQ(0750u, status.st_mode & 07777) << "a folder that was there keeps its mode";
  const std::string with_line = ReadFileBytes(home_.At(".profile"));
  // The profile lacks a line end, so setup must add one before its own line; otherwise the line
  // would be joined to "umask 022" and break both.
  ASSERT_EQ(profile + "\n", with_line.substr(0, profile.size() + 1));
  const std::string line = with_line.substr(profile.size() + 1);
  // The whole line is compared because two things rest on it: [ -t 1 ] keeps pripomen quiet where
  // output isn't a terminal, as in scripts that read the profile, and the comment at its end tells
  // the user how to be rid of it.
  EXPECT_EQ("if [ -t 1 ]; then " + home_.At("prefix/bin/pripomen") + " " + folder_ +
                "; fi # pripomen at log-in; pripomen-list setup --remove takes it away\n",
            line);

  // The line runs pripomen at a terminal only: a stand-in says it ran, and on what.
  StandInPripomen();
  for (const bool terminal : {false, true}) {
    ToolLaunch launch;
    launch.binary = "/bin/sh";
    // Reads the profile as a log-in shell would, without the files of the system that a real
    // log-in reads as well.
    launch.args = {"-c", ". \"$HOME/.profile\""};
    launch.env = {{"HOME", home_.path()}};
    launch.terminal = terminal;
    launch.output_to_terminal = terminal;
    const ToolOutcome shell = RunTool(launch);
    EXPECT_EQ(0, shell.status) << shell.err;
    if (terminal) {
      // The terminal turns the script's LF into CR LF. Without a terminal the same profile must
      // write nothing, on either stream.
      EXPECT_EQ("pripomen on " + folder_ + "\r\n", shell.screen);
    } else {
      EXPECT_EQ("", shell.out + shell.err);
    }
  }

  const ToolOutcome removed = Run({"--remove"});
  EXPECT_EQ(0, removed.status) << removed.err;
  // The line end that setup added goes with its line, so the file is the same byte for byte as
  // before.
  EXPECT_EQ(profile, ReadFileBytes(home_.At(".profile"))) << "as it was, without the line end";
  EXPECT_FALSE(std::filesystem::exists(home_.At(".profile~")))
      << "the copy setup kept of a profile that is again as it was goes";
  EXPECT_EQ("kept " + entry_ +
                " (not made by setup; left as it is)\nremoved the line of pripomen "
                "from " +
                home_.At(".profile") + ", which is again as setup found it\n",
            removed.out);
  EXPECT_EQ(foreign, ReadFileBytes(entry_));
  EXPECT_EQ(list, ReadFileBytes(folder_ + "/vyroci.txt"));
}

TEST_F(Setup, RemoveTakesAwayOnlyWhatSetupMadeAndNothingChangedSince) {
  // The autostart folder was there; the profile gains a line of someone else's after setup's.
  std::filesystem::create_directories(home_.At("config/autostart"));
  std::filesystem::create_directories(home_.At("state/pripomen"));  // an edit's, emptied
  std::ofstream(home_.At(".profile"), std::ios::binary) << "umask 022\n";
  ASSERT_EQ(0, Run({"--at-login", "--shell"}).status);
  // Shows that the copy was made at all, so that finding it after --remove means that it was kept.
  EXPECT_TRUE(std::filesystem::exists(home_.At(".profile~")));
  // From here on the profile isn't what setup wrote, so --remove can't put the old copy back
  // without losing this line. It must take out its own line and leave the rest.
  std::ofstream(home_.At(".profile"), std::ios::binary | std::ios::app) << "export A=1\n";
  const ToolOutcome removed = Run({"--remove"}, {{"XDG_STATE_HOME", home_.At("state")}});
  EXPECT_EQ(0, removed.status) << removed.err;
  EXPECT_EQ("removed " + entry_ + "\nremoved the line of pripomen from " + home_.At(".profile") +
                " (the old one is " + home_.At(".profile~") + ")\nremoved " +
                home_.At("state/pripomen") + "\n",
            removed.out);
  EXPECT_TRUE(std::filesystem::is_directory(home_.At("config/autostart")))
      << "a folder setup did not make stays";
  EXPECT_EQ("umask 022\nexport A=1\n", ReadFileBytes(home_.At(".profile")));
  EXPECT_TRUE(std::filesystem::exists(home_.At(".profile~")))
      << "a profile changed since keeps its copy";
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/vyroci.txt")) << "the lists stay";
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/svatky.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(home_.At("state")))
      << "only the tool's own state folder goes";
}

TEST_F(Setup, QuotesAFolderWithBlanksForTheDesktopAndTheShell) {
  // Blanks, $, double quotes and % each mean something to the shell, to the desktop entry or to
  // both, so leaving out any one of the escapes changes the path.
  const std::string folder = home_.At("Moje seznamy $HOME \"100%\"");
  const ToolOutcome outcome = Run({folder, "--at-login", "--shell"});
  ASSERT_EQ(0, outcome.status) << outcome.err;
  const std::string entry = ReadFileBytes(entry_);
  EXPECT_NE(std::string::npos,
            entry.find("\nExec=" + tool_ + " notify \"" +
                       home_.At("Moje seznamy \\\\$HOME \\\\\"100%%\\\\\"") + "\"\n"))
      << entry;
  if (Have("/usr/bin/desktop-file-validate")) {
    ToolLaunch launch;
    launch.binary = "/usr/bin/desktop-file-validate";
    launch.args = {entry_};
    const ToolOutcome valid = RunTool(launch);
    EXPECT_EQ(0, valid.status) << valid.out << valid.err;
  }
  StandInPripomen();
  ToolLaunch launch;
  launch.binary = "/bin/sh";
  launch.args = {"-c", ". \"$HOME/.profile\""};
  launch.env = {{"HOME", home_.path()}};
  launch.terminal = true;
  launch.output_to_terminal = true;
  const ToolOutcome shell = RunTool(launch);
  EXPECT_EQ(0, shell.status) << shell.err;
  EXPECT_EQ("pripomen on " + folder + "\r\n", shell.screen);
}

}  // namespace
