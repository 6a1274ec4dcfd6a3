// The tool's one error type, as the domain code names it.
#pragma once

#include "platform/trouble.h"

namespace lists {

using platform::Trouble;

}  // namespace lists
