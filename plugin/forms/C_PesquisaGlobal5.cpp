#include "plugin/forms/C_PesquisaGlobal5.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : ui::Form(owner) {
  setObjectName(QStringLiteral("F_PesquisaGlobal5"));
  setWindowTitle(QStringLiteral("Pesquisa "));
  setClientSize(540, 438);
}
