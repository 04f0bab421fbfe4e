#pragma once
// TDataModule_Library: what all forms of the module share: the database Database1 ("Data_Base"),
// through which every query runs, the language dispatcher and the grid pack's localizer.
//
// Created at library start, owned by the module's application object, freed by LibExit. Until
// DBSync hands the host's connection over, Database1 holds the fallback parameters: a query run
// before that makes it connect by itself, with the server alias, user name and password of the
// module's settings, and its connect handler then enables the application role.
#include "plugin/ModuleSettings.h"
#include "platform/grid/StyleRepository.h"
#include "platform/ui/ImageList.h"

#include <QObject>
#include <QString>

#include <memory>

namespace db {
class Database;
}
namespace grid {
class Localizer;
}
namespace lang {
class Dispatcher;
}

class TDataModule_Library : public QObject {
  Q_OBJECT
public:
  explicit TDataModule_Library(QObject* owner = nullptr);
  ~TDataModule_Library() override;

  // Creates the data module as library start does: owned by the application object, the module's
  // settings applied and its creation handler run. A settings file that was refused (the
  // failure's text in settingsError) and a failing creation handler go to the application's
  // exception handling and do not stop the creation.
  static TDataModule_Library* create(const ModuleSettings& settings,
                                     const QString& settingsError = {});

private:
  std::unique_ptr<db::Database> database_;

public:
  db::Database* Database1;
  lang::Dispatcher* siLangDispatcher_Main;
  grid::Localizer& cxLocalizer;
  // Shared pictures and grid styles; no form of this module refers to them.
  ui::ImageList ImageList1{256, 150};
  ui::ImageList ImageList2{256, 150};
  ui::ImageList ImageList3{48, 70};
  grid::StyleRepository cxStyleRepository1;

  virtual void DataModuleCreate(QObject* Sender);
  virtual void Database1AfterConnect(db::Database& Sender);
  // Makes that company the session's current company.
  void SetEmpresa(double codigo_empresa);

  // Reads the module's settings into the fallback parameters of Database1.
  void applySettings(const ModuleSettings& settings);
  // The fallback parameter lines of Database1 for these settings.
  static QStringList fallbackParams(const ModuleSettings& settings);
  // The path DataModuleCreate loads the grid texts from.
  static QString translationFilePath();

private:
  QString rolePassword_;
};

extern TDataModule_Library* DataModule_Library;

// The database name every query of the module runs on: Database1.
inline constexpr const char* Data_Base = "Data_Base";
