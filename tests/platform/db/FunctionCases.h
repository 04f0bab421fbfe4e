#pragma once
// Tables of SQL function cases run through the engine: each expression is selected from dual and
// its value compared as text; "!ORA-nnnnn" expects a failure with that code, whose text names no
// function of the translation's own.
#include "tests/platform/db/DbFixture.h"

#include <string>
#include <utility>
#include <vector>

class FunctionCases : public DbFixture {
protected:
    struct Case {
        const char* expr;
        const char* want;  // the value as text, "<null>", or "!ORA-nnnnn"
    };

    // The first column of the first row as text; "!" and the message for a failure.
    std::string result(const std::string& sql)
    {
        try {
            const QVariant v = scalar(QString::fromStdString(sql));
            return v.isNull() ? "<null>" : v.toString().toStdString();
        } catch (const db::Error& e) {
            return "!" + e.message().toStdString();
        }
    }

    void check(const std::vector<Case>& cases, const std::string& from = "dual")
    {
        for (const Case& c : cases) {
            std::string sql = "select ";
            sql.append(c.expr).append(" from ").append(from);
            const std::string got = result(sql);
            const std::string want = c.want;
            if (!want.empty() && want[0] == '!') {
                EXPECT_EQ(got.substr(0, want.size()), want) << c.expr << " gave " << got;
                // the translation's own functions are not named to the user
                EXPECT_EQ(got.find("ORA_"), std::string::npos) << c.expr << " gave " << got;
            }
            else
                EXPECT_EQ(got, want) << c.expr;
        }
    }
};
