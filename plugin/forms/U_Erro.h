#pragma once
// TF_Erro: the module's exception handler. Translate asks the database for the user's message of
// a failure and shows it in a small borderless dialog, keeping the raw text as the technical
// message; a failed online accounting posting ("CTB_ONLINE") lists the accounting inconsistencies
// instead, then clears them.
//
//   F_Erro = ui::Application::instance().createForm<TF_Erro>();
//   app.setExceptionHandler([](QObject* s, const std::exception& e) { F_Erro->Translate(s, e); });
//
// Translate has no handling of its own for a failure of its queries: that failure leaves it (the
// application object then shows the original failure in its standard error box).
#include "platform/ui/Form.h"

#include <QString>
#include <exception>

class QLabel;

namespace ui {
class Memo;
class MenuItem;
class PopupMenu;
class SpeedButton;
}  // namespace ui

class TF_Erro : public ui::Form {
  Q_OBJECT
public:
  explicit TF_Erro(QWidget* owner = nullptr);

  // The application's exception handler.
  void Translate(QObject* Sender, const std::exception& E);
  virtual void SpeedButton1Click(QObject* Sender);
  virtual void Copiarinformaestcnicas1Click(QObject* Sender);

  QString technicalMessage() const { return sMensagemTecnica; }

  QLabel* Image1;
  QLabel* Image2;
  ui::Memo* Memo1;
  ui::SpeedButton* SpeedButton1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Copiarinformaestcnicas1;
  ui::MenuItem* Fechar1;

private:
  void ListaInconsistencias();

  QString sMensagemTecnica;
  bool m_translating = false;
};

extern TF_Erro* F_Erro;
