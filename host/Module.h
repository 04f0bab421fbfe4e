#pragma once
// The host's side of a report module: loads the library, finds its three exports and calls them.
//
//   host::Module m(path);          // dlopen; throws std::runtime_error when it cannot be loaded
//   m.DBSync(handle);              // the host's open database handle
//   m.show(true);                  // VEN107, modal; show(false) returns at once
//   m.LibExit();
//   m.unload();                    // dlclose (also done by the destructor)
//
// Failures inside the exports reach the caller as the module's C++ exceptions.
#include <QString>

namespace host {

class Module {
public:
  explicit Module(const QString& path);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  void DBSync(void* handle);
  void show(bool modal);
  void LibExit();
  void unload();
  bool loaded() const { return library_ != nullptr; }

  // Whether a library of that path is still mapped in the process.
  static bool isMapped(const QString& path);

private:
  void* symbol(const char* name);

  void* library_ = nullptr;
  void (*dbSync_)(void*, void*, void*) = nullptr;
  void (*show_)(void*, unsigned char) = nullptr;
  void (*libExit_)() = nullptr;
};

// The module built beside this program: <program folder>/../lib/libkelbo_ven107.so.
QString defaultModulePath();

}  // namespace host
