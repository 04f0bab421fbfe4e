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

#include <memory>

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
  bool exited() const { return exited_; }  // LibExit was called (once it has, it is not again)

  // Whether a library of that path is still mapped in the process.
  static bool isMapped(const QString& path);

private:
  void* symbol(const char* name);

  void* library_ = nullptr;
  void (*dbSync_)(void*, void*, void*) = nullptr;
  void (*show_)(void*, unsigned char) = nullptr;
  void (*libExit_)() = nullptr;
  bool exited_ = false;
};

// LibExit before the module is unloaded, on every way out of the scope that holds it, a failure
// included; a failing LibExit is named on standard error.
//   auto module = std::make_unique<host::Module>(path);
//   const host::ExitBeforeUnload guard(module);
class ExitBeforeUnload {
public:
  explicit ExitBeforeUnload(std::unique_ptr<Module>& module) : module_(module) {}
  ~ExitBeforeUnload();
  ExitBeforeUnload(const ExitBeforeUnload&) = delete;
  ExitBeforeUnload& operator=(const ExitBeforeUnload&) = delete;

private:
  std::unique_ptr<Module>& module_;
};

// The module built beside this program: <program folder>/../lib/libkelbo_ven107.so.
QString defaultModulePath();

}  // namespace host
