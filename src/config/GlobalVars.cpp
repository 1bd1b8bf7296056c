/*
 * Defines gVar and clears it bytewise, which the static_assert keeps valid.
 */
#include "config/GlobalVars.h"

#include <cstring>
#include <type_traits>

GlobalVars gVar;

static_assert(std::is_trivially_copyable_v<GlobalVars>, "gVar is cleared with memset");

void ClearGlobalVars() { std::memset(&gVar, 0, sizeof gVar); }
