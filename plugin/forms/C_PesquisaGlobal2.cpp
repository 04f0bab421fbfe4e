#include "plugin/forms/C_PesquisaGlobal2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : ui::Form(owner) {
  setObjectName(QStringLiteral("F_PesquisaGlobal2"));
  setWindowTitle(QStringLiteral("Pesquisa "));
  setClientSize(705, 440);
  setKeyPreview(true);
  centerOnScreen();
}
