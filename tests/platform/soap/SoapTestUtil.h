#pragma once
// Generic helpers over declared contracts: fill every member, compare two trees.
#include <string>

#include "platform/soap/Contract.h"

namespace soaptest {

// Sets every member of c (nested contracts created through the registry, `depth` levels
// deep) with values that test the wire forms: Int64 beyond 2^31, doubles at full precision,
// long decimals, date-times with offsets, enumerations past their first value, arrays of
// `items` elements. Members whose type is not registered are left alone.
void FillAll(soap::Contract& c, int seed, size_t items, int depth = 2);

// Deep comparison, specified flags included; on a difference returns false with its path.
bool DeepEqual(const soap::Contract& a, const soap::Contract& b, std::string* where);

}  // namespace soaptest
