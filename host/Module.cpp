/*
 * Loads a report module with dlopen and resolves its three exports into typed function pointers.
 * Each call is forwarded with null in the leading argument. ExitBeforeUnload's destructor calls
 * LibExit once, unless the module is already unloaded or exited, and reports any failure on stderr
 * instead of throwing.
 */
#include "host/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <cstdio>
#include <stdexcept>

namespace host {

Module::Module(const QString& path) {
  // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here.
  library_ = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!library_)
    throw std::runtime_error("Cannot load the module " + path.toStdString() + ": " + ::dlerror());
  try {
    dbSync_ = reinterpret_cast<decltype(dbSync_)>(symbol("DBSync"));
    show_ = reinterpret_cast<decltype(show_)>(symbol("Ex_F_RExtratoContaCorrenteFlex"));
    libExit_ = reinterpret_cast<decltype(libExit_)>(symbol("LibExit"));
  } catch (...) {
    // The destructor does not run when a constructor throws, so the library is closed here.
    unload();
    throw;
  }
}

Module::~Module() { unload(); }

void* Module::symbol(const char* name) {
  void* s = ::dlsym(library_, name);
  if (!s) throw std::runtime_error(std::string("The module has no export ") + name);
  return s;
}

void Module::DBSync(void* handle) { dbSync_(nullptr, handle, nullptr); }

void Module::show(bool modal) { show_(nullptr, modal ? 1 : 0); }

void Module::LibExit() {
  // exited_ is set first, so a LibExit that throws is still treated as done.
  exited_ = true;
  libExit_();
}

ExitBeforeUnload::~ExitBeforeUnload() {
  if (!module_ || !module_->loaded() || module_->exited()) return;
  try {
    module_->LibExit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelbo_host: LibExit failed: %s\n", e.what());
  } catch (...) {
    std::fputs("kelbo_host: LibExit failed\n", stderr);
  }
}

void Module::unload() {
  if (!library_) return;
  ::dlclose(library_);
  library_ = nullptr;
  dbSync_ = nullptr;
  show_ = nullptr;
  libExit_ = nullptr;
  exited_ = false;
}

bool Module::isMapped(const QString& path) {
  // RTLD_NOLOAD gives a handle only for a library already mapped, and dlclose releases the
  // reference this call adds.
  void* h = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
  if (!h) return false;
  ::dlclose(h);
  return true;
}

QString defaultModulePath() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../lib/libkelbo_ven107.so"));
}

}  // namespace host
