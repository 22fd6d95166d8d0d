#pragma once

#include <span>

#include "realcheck/arguments.h"

namespace realcheck {

// Records the check's declarations (StartChecker) and forgets any argument
// taken before; more than kMaxDeclaredArguments is a checker error.
void DeclareCheckArguments(std::span<const ArgumentDeclaration> declarations);

}  // namespace realcheck
