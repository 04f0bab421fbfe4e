#include "platform/ui/Language.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <locale.h>
#include <map>

#include <sys/resource.h>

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

QString say(const char* pt, const char* es, const char* en)
{
    return QString::fromUtf8(g_language == 2 ? es : g_language == 3 ? en : pt);
}

int addLanguageListener(std::function<void(int)> listener)
{
    const int id = g_nextId++;
    listeners().emplace(id, std::move(listener));
    return id;
}

void removeLanguageListener(int id) { listeners().erase(id); }

namespace {
// The first of `names` that the machine has, as a messages locale; null when it has none.
locale_t firstLocale(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (locale_t l = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, locale_t(nullptr)))
            return l;
    return locale_t(nullptr);
}

// The messages locale of each language, made at its first need (a run in one language makes
// that one only) and kept for the process's life; null when the machine has none of its names.
locale_t messagesLocale(int language)
{
    switch (language) {
    case 2: {
        static const locale_t spanish = firstLocale({"es_ES.UTF-8", "es_ES.utf8", "es_MX.UTF-8"});
        return spanish;
    }
    case 3: {
        static const locale_t english = firstLocale({"C.UTF-8"});
        return english;
    }
    default: {
        static const locale_t portuguese = firstLocale({"pt_BR.UTF-8", "pt_BR.utf8", "pt_PT.UTF-8"});
        return portuguese;
    }
    }
}
} // namespace

QString systemErrorText(int error)
{
    // A write past the process's file size limit (ulimit -f) fails with EFBIG, whose text ("File
    // too large") blames a file that may be small: the limit is the reason.
    rlimit limit{};
    if (error == EFBIG && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        static const char* const texts[3] = {
            "Arquivo maior que o limite de tamanho de arquivo do processo (ulimit -f: %1 bytes)",
            "Archivo mayor que el límite de tamaño de archivo del proceso (ulimit -f: %1 bytes)",
            "File larger than the process's file size limit (ulimit -f: %1 bytes)",
        };
        const int language = activeLanguage();
        return QString::fromUtf8(texts[(language >= 1 && language <= 3 ? language : 1) - 1])
            .arg(QString::number(qulonglong(limit.rlim_cur)));
    }
    if (const locale_t l = messagesLocale(activeLanguage()))
        return QString::fromUtf8(strerror_l(error, l));
    char buffer[256];
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer)); // GNU: returns the text
}

} // namespace ui
