#include "plugin/reports/U_RExtratoContaCorrenteFlex.h"

TF_RExtratoContaCorrenteFlex::TF_RExtratoContaCorrenteFlex(QWidget* owner) : ui::Form(owner) {
  setObjectName(QStringLiteral("F_RExtratoContaCorrenteFlex"));
  setWindowTitle(QStringLiteral("VEN107 - Extrato Conta Corrente Flex"));
  setClientSize(481, 199);
  centerOnScreen();
}
