#pragma once
// The families of SQL functions registered beside Functions.cpp's, a file each. Internal to the
// engine.
#include "platform/db/dialect/Dialect.h"

#include <sqlite3.h>

namespace db::detail {

// LPAD, RPAD, TRIM, LTRIM, RTRIM, INITCAP, TRANSLATE, CHR, ASCII (StringFunctions.cpp).
void registerStringFunctions(sqlite3* db, FunctionHost* host);

// NVL2, GREATEST, LEAST (ChoiceFunctions.cpp).
void registerChoiceFunctions(sqlite3* db, FunctionHost* host);
// TO_NUMBER (NumberConversion.cpp).
void registerNumberConversion(sqlite3* db);
// BITAND, REMAINDER (NumericFunctions.cpp).
void registerNumericFunctions(sqlite3* db);

// REGEXP_LIKE, REGEXP_COUNT, REGEXP_INSTR, REGEXP_SUBSTR, REGEXP_REPLACE (RegexpFunctions.cpp).
void registerRegexpFunctions(sqlite3* db, FunctionHost* host);
// How many regular expressions the process has compiled, for the benchmark that shows a pattern
// compiled once per statement.
long long regexpCompilations();

// TO_DATE(text[, mask]) (DateReading.cpp); its user data is the FunctionHost.
void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// TO_TIMESTAMP (DateReading.cpp).
void registerDateReading(sqlite3* db, FunctionHost* host);
// A function's date argument into out (the date shape, NUL-terminated): a date as it is, a text
// read in the session's default format, a number refused (ORA-00932). The error text, or nullptr;
// isNull for NULL and ''. ctx's user data is the FunctionHost.
const char* dateOfArg(sqlite3_context* ctx, sqlite3_value* v, char (&out)[20], bool& isNull);

// ROUND(date[, format]) and TRUNC(date[, format]) (DateFunctions.cpp): argv[0] is a date value.
void dateToUnit(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round);
// ADD_MONTHS, MONTHS_BETWEEN, LAST_DAY, NEXT_DAY (DateFunctions.cpp).
void registerDateFunctions(sqlite3* db, FunctionHost* host);

} // namespace db::detail
