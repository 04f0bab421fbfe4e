#pragma once
// TF_Erro: the module's exception handler. Translate shows a failure to the user in a small
// borderless dialog and keeps the raw text as the technical message.
#include "platform/ui/Form.h"

#include <QString>
#include <exception>

namespace ui {
class Memo;
class SpeedButton;
}  // namespace ui

class TF_Erro : public ui::Form {
  Q_OBJECT
public:
  explicit TF_Erro(QWidget* owner = nullptr);

  // The application's exception handler.
  void Translate(QObject* Sender, const std::exception& E);
  virtual void SpeedButton1Click(QObject* Sender);

  QString technicalMessage() const { return sMensagemTecnica; }

  ui::Memo* Memo1;
  ui::SpeedButton* SpeedButton1;

private:
  QString sMensagemTecnica;
};

extern TF_Erro* F_Erro;
