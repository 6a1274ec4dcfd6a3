// The character sets the tests show the screen in (tests/make_locales.sh makes their locales),
// and what each shows for a few Kamenický texts.
#pragma once

#include <clocale>
#include <string>

struct Set {
  const char* locale;
  bool c1_controls;  // where bytes 0x80-0x9F stand alone: C1 controls to a terminal in 8-bit mode
  bool ascii_only;   // where nothing beyond printable ASCII can show
  const char* why;
};

const Set kSets[] = {
    {"ru_RU.KOI8-R", true, false, "32 glyphs on 0x80-0x9F, box drawing among them"},
    {"cs_CZ.ISO-8859-2", true, false, "the Czech letters, all above 0x9F"},
    {"cs_CZ.CP1250", true, false, "s, t and z with caron and the bullet on 0x80-0x9F"},
    {"de_DE.ISO-8859-1", true, false, "nothing on 0x80-0x9F"},
    {"en_US.ascii", true, true, "ASCII by name, not the plain C locale"},
    {"cs_CZ.LATIN2-COPY", true, true, "a set iconv does not know"},
    {"zh_HK.BIG5-HKSCS", false, false, "multibyte: leads in 0x80-0x9F, glyphs of two columns"},
    {"vi_VN.TCVN", true, false, "single bytes on C0 and C1 places, though MB_CUR_MAX is 2"},
    {"cs_CZ.UTF-8", false, false, "every glyph"},
};

struct Example {
  const char* locale;
  const char* kamenicky;  // what a list holds
  const char* shown;      // what reaches the screen
  const char* why;
};

const Example kExamples[] = {
    {"ru_RU.KOI8-R", "\xF5" "2J\xFD" "0;PWNED\xF8", "?2J?0;PWNED?",
     "the set puts these on 0x9B CSI, 0x9D OSC and 0x9C ST"},
    {"ru_RU.KOI8-R", "\xC4\xCD\xBA Nov\xA0k", "?\xA0\xA1 Nov?k",
     "box drawing on 0x80 hidden, above 0x9F shown; a letter the set lacks"},
    {"cs_CZ.ISO-8859-2",
     "\xA0\x87\x83\x82\x88\xA1\xA4\xA2\xA9\xA8\x9F\xA3\x96\x98\x91",
     "\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\xB9\xBB\xFA\xF9\xFD\xBE", "the small Czech letters"},
    {"cs_CZ.ISO-8859-2",
     "\x8F\x80\x85\x90\x89\x8B\xA5\x95\x9E\x9B\x86\x97\xA6\x9D\x92",
     "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\xA9\xAB\xDA\xD9\xDD\xAE", "the capital Czech letters"},
    {"cs_CZ.ISO-8859-2", "\x1B[2J\x07\x9B", "?[2J?\xA9",
     "PC glyphs the set lacks; a Kamenicky byte in 0x80-0x9F is a letter here"},
    {"cs_CZ.CP1250", "\xA8\x9F\x91\x9B\x86\x92\x07 \xA0\x87\xA9", "??????? \xE1\xE8\xF8",
     "s, t, z with caron and the bullet lie on 0x80-0x9F; the other letters show"},
    {"de_DE.ISO-8859-1", "\xA0\x82\xF8\xFF\x87", "\xE1\xE9\xB0\xA0?",
     "a, e with acute, the degree sign and the no-break space; Latin-1 lacks c with caron"},
    {"en_US.ascii", "Nov\xA0k\x1B\xFF", "Nov?k??", "named ASCII"},
    {"cs_CZ.LATIN2-COPY", "Nov\xA0k\x1B", "Nov?k?", "iconv does not know the set: ASCII"},
    {"zh_HK.BIG5-HKSCS", "\xA0\x89 \x07", "\x88\x68\x88\x5C ?",
     "two-byte characters of one column kept; the bullet is two columns wide"},
    {"vi_VN.TCVN", "\x97\x8B\x8A\xA0", "??L\xB3\xB8",
     "U and I with acute lie on 0x01 and 0x90 DCS; L with acute takes a combining mark"},
    {"cs_CZ.UTF-8", "\xA0\x07\x1B\x9B", "\xC3\xA1\xE2\x80\xA2\xE2\x86\x90\xC5\xA0", "UTF-8"},
    {"C", "\xA0\x1B", "\xC3\xA1\xE2\x86\x90", "the plain C locale is taken as UTF-8"},
    {"POSIX", "\xA0\x1B", "\xC3\xA1\xE2\x86\x90", "and so is POSIX"},
};

// What in bytes shown on the screen a terminal would take for a control: "" for nothing.
inline std::string Unsafe(const std::string& bytes, bool c1_controls) {
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x20 || value == 0x7F) return "a C0 control or DEL";
    if (c1_controls && value >= 0x80 && value <= 0x9F) return "a C1 control";
  }
  return "";
}

// Takes the locale's character set for the life of the object, then the plain C locale again.
class InLocale {
 public:
  explicit InLocale(const char* locale) : taken_(std::setlocale(LC_CTYPE, locale) != nullptr) {}
  ~InLocale() { std::setlocale(LC_CTYPE, "C"); }
  InLocale(const InLocale&) = delete;
  InLocale& operator=(const InLocale&) = delete;
  bool taken() const { return taken_; }

 private:
  bool taken_;
};
