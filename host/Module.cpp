#include "host/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <stdexcept>

namespace host {

Module::Module(const QString& path) {
  library_ = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!library_)
    throw std::runtime_error("Cannot load the module " + path.toStdString() + ": " + ::dlerror());
  try {
    dbSync_ = reinterpret_cast<decltype(dbSync_)>(symbol("DBSync"));
    show_ = reinterpret_cast<decltype(show_)>(symbol("Ex_F_RExtratoContaCorrenteFlex"));
    libExit_ = reinterpret_cast<decltype(libExit_)>(symbol("LibExit"));
  } catch (...) {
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

void Module::LibExit() { libExit_(); }

void Module::unload() {
  if (!library_) return;
  ::dlclose(library_);
  library_ = nullptr;
  dbSync_ = nullptr;
  show_ = nullptr;
  libExit_ = nullptr;
}

bool Module::isMapped(const QString& path) {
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
