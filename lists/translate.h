// The one door of every message a person reads (platform/translate.h), as the domain code
// names it.
#pragma once

#include "platform/translate.h"

namespace lists {

using platform::BuiltInCatalogText;
using platform::CurrentLanguage;
using platform::Fill;
using platform::Tr;
using platform::TrIn;
using platform::TrN;
using platform::UseLanguage;

}  // namespace lists
