// The message catalog (platform/catalog.h), as the domain code names it.
#pragma once

#include "platform/catalog.h"

namespace lists {

using platform::Catalog;
using platform::CzechPluralForm;
using platform::kCzechPluralForms;

}  // namespace lists
