#include "platform/ui/Language.h"

#include <map>

namespace ui {

namespace {
int g_language = 1;
int g_nextId = 1;
std::map<int, std::function<void(int)>>& listeners()
{
    static std::map<int, std::function<void(int)>> map;
    return map;
}
} // namespace

int activeLanguage() { return g_language; }

void setActiveLanguage(int language)
{
    g_language = language >= 1 && language <= 3 ? language : 1;
    const auto copy = listeners();
    for (const auto& [id, listener] : copy)
        listener(g_language);
}

int addLanguageListener(std::function<void(int)> listener)
{
    const int id = g_nextId++;
    listeners().emplace(id, std::move(listener));
    return id;
}

void removeLanguageListener(int id) { listeners().erase(id); }

} // namespace ui
