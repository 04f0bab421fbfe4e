#include "plugin/forms/U_Erro.h"

#include "platform/ui/Controls.h"

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget* owner) : ui::Form(owner) {
  setObjectName(QStringLiteral("F_Erro"));
  setWindowTitle(QStringLiteral("Mensagem"));
  setWindowFlag(Qt::FramelessWindowHint);
  setClientSize(479, 208);
  Memo1 = new ui::Memo(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setGeometry(110, 40, 305, 90);
  SpeedButton1 = new ui::SpeedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), {});
  SpeedButton1->setGeometry(190, 160, 100, 25);
  SpeedButton1->onClick = ui::bind(this, &TF_Erro::SpeedButton1Click);
  centerOnScreen();
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
  sMensagemTecnica = QString::fromUtf8(E.what());
  Memo1->setPlainText(sMensagemTecnica);
  showModal();
}

void TF_Erro::SpeedButton1Click(QObject*) { setModalResult(ui::mrOk); }
