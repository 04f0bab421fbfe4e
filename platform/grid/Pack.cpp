#include "platform/grid/Pack.h"

#include "platform/grid/Localizer.h"

#include <cstdio>

namespace grid {
namespace {

bool g_initialized = false;

// Runs when the library holding the pack unloads (or the program ends).
struct UnloadCheck {
  ~UnloadCheck() {
    if (!g_initialized) return;
    std::fputs(unfinalizedMessage().toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }
} g_unloadCheck;

}  // namespace

QString unfinalizedMessage() { return QStringLiteral("Need call dxFinalize before free library!"); }

void initialize() {
  if (g_initialized) return;
  g_initialized = true;
  Localizer::instance().reset();
}

void finalize() {
  if (!g_initialized) return;
  Localizer::instance().reset();
  g_initialized = false;
}

bool initialized() { return g_initialized; }

}  // namespace grid
