// The SQL lexer and the dialect's rewriter: any text translates into a program or fails with
// db::Error, in time linear in its length and without exhausting the stack.
#include "platform/db/dialect/Dialect.h"
#include "platform/db/Error.h"

#include <cstdint>
#include <string_view>

namespace {

// Two routines, so that calls of functions and procedures are rewritten too.
struct Routines : db::detail::Catalogue {
    Routines()
    {
        dobro.owner = "KELBO";
        dobro.name = "DOBRO";
        dobro.function = true;
        dobro.params = {"P_N"};
        marca.owner = "KELBO";
        marca.package = "PKG";
        marca.name = "MARCA";
        marca.params = {"P_A", "P_B"};
    }
    int findRoutine(std::string_view owner, std::string_view package, std::string_view name) override
    {
        if (owner == "KELBO" && package.empty() && name == "DOBRO")
            return 0;
        if (owner == "KELBO" && package == "PKG" && name == "MARCA")
            return 1;
        return -1;
    }
    const db::detail::Routine& routine(int index) override { return index == 0 ? dobro : marca; }
    db::detail::Routine dobro, marca;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Routines routines;
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    try {
        db::detail::translate(sql, routines);
    } catch (const db::Error&) {
    }
    try {
        db::detail::translateBody(sql, routines);
    } catch (const db::Error&) {
    }
    return 0;
}
