#include "reminder/usage.h"

#include <cstring>

#include "generated/version.h"
#include "platform/process.h"
#include "runtime/console.h"
#include "runtime/report.h"
#include "textcal/short_text.h"

namespace reminder {

namespace {

// Kamenický bytes, like every text of the program; each line's reading stands above it.
const char* const kUsage[] = {
    // Použití: pripomen [ADRESÁŘ]
    "Pou\x91it\xA1: pripomen [ADRES\x8F\x9E]",
    "         pripomen --help | --version",
    // Vypíše, kdo má dnes nebo v nejbližších dnech narozeniny nebo svátek.
    "Vyp\xA1\xA8" "e, kdo m\xA0 dnes nebo v nejbli\x91\xA8\xA1" "ch dnech narozeniny nebo "
    "sv\xA0tek.",
    "",
    // Čte dva seznamy z ADRESÁŘE (bez něj z aktuálního adresáře):
    "\x80te dva seznamy z ADRES\x8F\x9E" "E (bez n\x88j z aktu\xA0ln\xA1ho adres\xA0\xA9" "e):",
    // vyroci.txt  data narození a svátků lidí, hlásí je 7 dní předem
    "  vyroci.txt  data narozen\xA1 a sv\xA0tk\x96 lid\xA1, hl\xA0s\xA1 je 7 dn\xA1 p\xA9" "edem",
    // svatky.txt  kalendář jmen, hlásí je 2 dny předem
    "  svatky.txt  kalend\xA0\xA9 jmen, hl\xA0s\xA1 je 2 dny p\xA9" "edem",
    // Oba jsou text v kódování Kamenických (KEYBCS2) s konci řádků CR LF.
    "Oba jsou text v k\xA2" "dov\xA0n\xA1 Kamenick\x98" "ch (KEYBCS2) s konci \xA9\xA0" "dk\x96 "
    "CR LF.",
    "",
    // Návratový kód: 0 po úplném běhu, jinak číslo chyby ze zprávy
    "N\xA0vratov\x98 k\xA2" "d: 0 po \xA3pln\x82m b\x88hu, jinak \x87\xA1slo chyby ze zpr\xA0vy",
    // "Runtime error NNN at ...", například 2, když seznam chybí.
    "\"Runtime error NNN at ...\", nap\xA9\xA1klad 2, kdy\x91 seznam chyb\xA1.",
    "",
};

// CMake gives the project's version to this file alone.
const char kVersion[] = "pripomen " PRIPOMEN_VERSION;

void WriteLine(const char* line) {
  runtime::ConsoleWrite(textcal::ShortText(line));
  runtime::CheckIo(runtime::kScreen, runtime::kScreenWrite);
  runtime::ConsoleEndLine();
  runtime::CheckIo(runtime::kScreen, runtime::kScreenWrite);
}

}  // namespace

bool AsksAbout(const char* argument) {
  return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "--version") == 0;
}

void ShowAbout(const char* argument) {
  // Standard output even at a terminal: what was asked for can be paged or kept.
  runtime::ConsoleToStandardOutput();
  if (std::strcmp(argument, "--version") == 0) {
    WriteLine(kVersion);
  } else {
    for (const char* line : kUsage) WriteLine(line);
    WriteLine(platform::ManualLine());
  }
  // The rows are written only now; a failure here is a failed run, not a quiet success.
  runtime::ConsoleFlush();
  runtime::CheckIo(runtime::kScreen, runtime::kScreenWrite);
}

}  // namespace reminder
