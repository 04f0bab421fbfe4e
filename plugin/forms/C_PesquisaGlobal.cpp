#include "plugin/forms/C_PesquisaGlobal.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : ui::Form(owner) {
  setObjectName(QStringLiteral("F_PesquisaGlobal"));
  setWindowTitle(QStringLiteral("Pesquisa "));
  setClientSize(426, 336);
  centerOnScreen();
}
