// The reminders of 18 June of the samples (examples/): what the tests of both builds expect.
#pragma once

// Their notification's lines, as the tool speaks Czech.
inline constexpr char kJune18Body[] =
    "Milan Dvořák · dnes · svátek\n"
    "Květa Horáková · dnes · 77. narozeniny\n"
    "Pavla Černá · zítra · 34. narozeniny\n"
    "Leoš Kratochvíl · zítra · svátek\n"
    "Květa Horáková · pozítří · svátek\n"
    "Zdeňka Veselá · pozítří · 46. narozeniny\n"
    "Tereza Němcová · za 3 dny · 27. narozeniny\n"
    "Alois Procházka · za 3 dny · svátek\n"
    "Pavla Černá · za 4 dny · svátek\n"
    "Milan Dvořák · za 4 dny · 55. narozeniny\n"
    "Jan Svoboda · za 5 dní · 60. narozeniny\n"
    "Zdeňka Veselá · za 5 dní · svátek\n"
    "Leoš Kratochvíl · za 6 dní · 38. narozeniny\n"
    "Jan Svoboda · za 6 dní · svátek\n"
    "Ivan Kučera · za 7 dní · svátek\n"
    "Alois Procházka · za 7 dní · 88. narozeniny";
