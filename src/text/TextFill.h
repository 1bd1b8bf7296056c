#pragma once
// Texts of the text table with places for values: each "%s" takes the next value, in order.

#include <initializer_list>
#include <string>

// `pattern` with its "%s" places filled from `values`; places beyond the values stay empty, values beyond
// the places are dropped.
std::wstring FillText(const std::wstring& pattern, std::initializer_list<std::wstring> values);
