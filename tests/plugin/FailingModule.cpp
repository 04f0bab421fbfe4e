// A module whose statement export fails: the host must still call LibExit before it unloads it.
#include <cstdio>
#include <stdexcept>

namespace {
__attribute__((destructor)) void unloading() { std::fputs("failing module: unloaded\n", stderr); }
}  // namespace

extern "C" {
__attribute__((visibility("default"))) void DBSync(void*, void*, void*) {}
__attribute__((visibility("default"))) void Ex_F_RExtratoContaCorrenteFlex(void*, unsigned char) {
  throw std::runtime_error("the statement form failed");
}
__attribute__((visibility("default"))) void LibExit() { std::fputs("failing module: LibExit\n", stderr); }
}
